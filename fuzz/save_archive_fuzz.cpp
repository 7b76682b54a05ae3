// Feeds arbitrary bytes to the save backup reader, as a pasted text or an imported file would
// bring them: whatever it accepts must write itself out again, in both forms, and read back to
// the same entries.
#include "engine/store/SaveArchive.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

bool SameEntries(const engine::SaveArchive& a, const engine::SaveArchive& b) {
    if (a.entries.size() != b.entries.size()) return false;
    for (size_t i = 0; i < a.entries.size(); ++i) {
        if (a.entries[i].key != b.entries[i].key) return false;
        const auto* fa = std::get_if<float>(&a.entries[i].value);
        const auto* fb = std::get_if<float>(&b.entries[i].value);
        // NaN is stored as null and comes back as NaN, which is not equal to itself.
        if (fa && fb && *fa != *fa && *fb != *fb) continue;
        if (a.entries[i].value != b.entries[i].value) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    engine::SaveArchive archive;
    std::string why;
    if (!engine::SaveArchive::Read(input, "Gearstack", archive, why)) {
        if (why.empty() || why.find('\n') != std::string::npos) std::abort();
        return 0;
    }
    for (const std::string& form : {archive.ToFile(), archive.ToText()}) {
        engine::SaveArchive again;
        if (!engine::SaveArchive::Read(form, "Gearstack", again, why)) std::abort();
        if (!SameEntries(archive, again)) std::abort();
    }
    return 0;
}
