#pragma once
// A screenshot of the frame at a given game time, written as PNG just before the frame is
// presented; the run then ends. The platform that presents frames calls CaptureIfDue.
#include "engine/render/Renderer.h"

#include <string>

namespace engine {

class Screenshot {
public:
    enum class State { None, Pending, Written, Failed };

    /// Asks for the first frame whose game time is at least `atSeconds`.
    static void Request(std::string path, double atSeconds);
    static State state() { return sRequest->state; }
    static const std::string& path() { return sRequest->path; }
    static double atSeconds() { return sRequest->at; }
    /// When a request is due: reads the frame, writes the file, logs the outcome and asks the
    /// app to quit. True when it captured (or failed to) this frame.
    static bool CaptureIfDue(Renderer& renderer);
    /// No request, for a new engine context.
    static std::unique_ptr<ModuleState> NewContextState() { return sRequest.InstallFresh(); }

private:
    struct Order {
        State state = State::None;
        std::string path;
        double at = 0;
    };
    static inline StateSlot<Order> sRequest;
};

}  // namespace engine
