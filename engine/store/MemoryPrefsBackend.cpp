/*
 * Keeps the committed entries in an ordered map; LoadAll and Apply both copy, so a change set's
 * pointers need to stay valid only during the call.
 */
#include "engine/store/MemoryPrefsBackend.h"

namespace engine {

std::vector<PrefsEntry> MemoryPrefsBackend::LoadAll() {
    std::vector<PrefsEntry> out;
    out.reserve(mCommitted.size());
    for (const auto& [key, value] : mCommitted) out.push_back({key, value});
    return out;
}

bool MemoryPrefsBackend::Apply(const PrefsChangeSet& changes, std::string& /*error*/) {
    if (changes.clearAll) mCommitted.clear();
    for (const PrefsChange& c : changes.changes) {
        auto it = mCommitted.find(c.key);
        if (!c.value) {
            // A key set and deleted between two commits arrives here without ever having been
            // stored.
            if (it != mCommitted.end()) mCommitted.erase(it);
        } else if (it != mCommitted.end()) {
            it->second = *c.value;
        } else {
            mCommitted.emplace(std::string(c.key), *c.value);
        }
    }
    return true;
}

}  // namespace engine
