#include "engine/platform/HeadlessPlatform.h"

#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

HeadlessPlatform::HeadlessPlatform(double frameDelta, std::vector<FocusChange> script)
    : mDelta(frameDelta), mScript(std::move(script)) {
    std::stable_sort(mScript.begin(), mScript.end(),
                     [](const FocusChange& a, const FocusChange& b) { return a.atSeconds < b.atSeconds; });
}

void HeadlessPlatform::PollEvents(PlatformEvents& events) {
    // One change per frame at most, so a loss and a regain scripted close together are still
    // seen as two separate notifications.
    if (mNext < mScript.size() && Time::unscaledTime() + 1e-9 >= mScript[mNext].atSeconds) {
        events.focus = mScript[mNext].focused;
        ++mNext;
    }
}

}  // namespace engine
