#pragma once
// A platform without a window: a fixed frame delta and an optional script of focus changes at
// given unscaled times, so offline time and save-on-focus-loss can be exercised reproducibly.
#include "engine/platform/Platform.h"

#include <vector>

namespace engine {

class HeadlessPlatform final : public Platform {
public:
    struct FocusChange {
        double atSeconds;
        bool focused;
    };

    explicit HeadlessPlatform(double frameDelta = 1.0 / 60.0, std::vector<FocusChange> script = {});
    bool Init(std::string* error) override { return true; }
    void PollEvents(PlatformEvents& events) override;
    double NextFrameDelta() override { return mDelta; }
    bool IsHeadless() const override { return true; }

private:
    double mDelta;
    std::vector<FocusChange> mScript;  // sorted by time
    size_t mNext = 0;
};

}  // namespace engine
