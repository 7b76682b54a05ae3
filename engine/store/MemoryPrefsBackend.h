#pragma once
// A back end that keeps committed entries in the process only: for tests, and the fallback when
// no store file can be used.
#include "engine/store/PrefsBackend.h"

#include <map>

namespace engine {

class MemoryPrefsBackend final : public PrefsBackend {
public:
    std::vector<PrefsEntry> LoadAll() override;
    bool Apply(const PrefsChangeSet& changes, std::string& error) override;
    std::string Describe() const override { return "memory"; }

    /// What the last commits left behind, for tests that check what reached the back end.
    const std::map<std::string, PrefsValue, std::less<>>& Committed() const { return mCommitted; }

private:
    std::map<std::string, PrefsValue, std::less<>> mCommitted;
};

}  // namespace engine
