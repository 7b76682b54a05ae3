/*
 * Holds one capture order per engine context and, once game time reaches it, writes the renderer's
 * pixels to a PNG and quits the app. Request arms the order; CaptureIfDue moves it to Written or
 * Failed, so each order is tried once.
 */
#include "engine/render/Screenshot.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/PngFile.h"

namespace engine {

void Screenshot::Request(std::string path, double atSeconds) {
    sRequest->path = std::move(path);
    sRequest->at = atSeconds;
    sRequest->state = State::Pending;
}

bool Screenshot::CaptureIfDue(Renderer& renderer) {
    // The small margin absorbs rounding in summed frame times: an order for 0.5 s is already due
    // at 0.4999999995 s.
    if (sRequest->state != State::Pending || Time::timeAsDouble() + 1e-9 < sRequest->at)
        return false;
    Image image = renderer.ReadPixels();
    std::string error;
    if (image.Empty()) {
        error = "the frame cannot be read";
    } else if (WritePng(sRequest->path, image, &error)) {
        sRequest->state = State::Written;
        LogInfo("Screenshot {} written ({}x{}) at game time {:.3f} s, frame {}", sRequest->path,
                image.width, image.height, Time::timeAsDouble(), Time::frameCount());
        Application::Quit();
        return true;
    }
    sRequest->state = State::Failed;
    LogError("Screenshot {} not written: {}", sRequest->path, error);
    Application::Quit();
    return true;
}

}  // namespace engine
