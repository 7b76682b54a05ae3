#pragma once
// Where the preference store's entries go when it commits. The store keeps every entry in memory
// and hands a back end only what changed since the last commit, as one atomic change set.
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

/// One typed entry value: a 32-bit integer, a 32-bit float or a text.
using PrefsValue = std::variant<int32_t, float, std::string>;

struct PrefsEntry {
    std::string key;
    PrefsValue value;
};

/// One changed key; a null value means the key was deleted.
struct PrefsChange {
    std::string_view key;
    const PrefsValue* value = nullptr;
};

/// Everything that changed since the last commit. `clearAll` empties the stored table before
/// the changes are applied (a delete-all followed by new entries in the same frame).
struct PrefsChangeSet {
    bool clearAll = false;
    std::vector<PrefsChange> changes;
};

class PrefsBackend {
public:
    virtual ~PrefsBackend() = default;
    /// The stored entries at the time the back end was opened; called once, right after.
    virtual std::vector<PrefsEntry> LoadAll() = 0;
    /// Applies the whole change set or nothing. On failure returns false with the reason in
    /// `error`; the stored table is then as it was before the call.
    virtual bool Apply(const PrefsChangeSet& changes, std::string& error) = 0;
    /// True when the last failed Apply failed only because another process holds the stored
    /// file's lock: nothing is wrong with the storage, and the same changes will go through once
    /// it lets go.
    virtual bool LastFailureWasBusy() const { return false; }
    /// How long the next Apply calls may wait for such a lock, in milliseconds. A frame must not
    /// wait at all; a quit may.
    virtual void SetLockWait(int /*milliseconds*/) {}
    /// Where the entries live, for log lines.
    virtual std::string Describe() const = 0;
};

}  // namespace engine
