#include "engine/render/Screenshot.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/PngFile.h"

namespace engine {

void Screenshot::Request(std::string path, double atSeconds) {
    sPath = std::move(path);
    sAt = atSeconds;
    sState = State::Pending;
}

bool Screenshot::CaptureIfDue(Renderer& renderer) {
    if (sState != State::Pending || Time::timeAsDouble() + 1e-9 < sAt) return false;
    Image image = renderer.ReadPixels();
    std::string error;
    if (image.Empty()) {
        error = "the frame cannot be read";
    } else if (WritePng(sPath, image, &error)) {
        sState = State::Written;
        LogInfo("Screenshot {} written ({}x{}) at game time {:.3f} s, frame {}", sPath, image.width,
                image.height, Time::timeAsDouble(), Time::frameCount());
        Application::Quit();
        return true;
    }
    sState = State::Failed;
    LogError("Screenshot {} not written: {}", sPath, error);
    Application::Quit();
    return true;
}

void Screenshot::Reset() {
    sState = State::None;
    sPath.clear();
    sAt = 0;
}

}  // namespace engine
