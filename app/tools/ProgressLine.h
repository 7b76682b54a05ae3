#pragma once
// A one-line status of a long headless run on stderr (--progress): game time, coins, the
// current factory and its unlocked floors, the scene's objects and the wall time a frame took
// on average since the previous line. Rewritten in place on a terminal, one line per report
// otherwise, so a log file of a run stays readable.
#include "engine/core/Subscription.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>

namespace tools {

class ProgressLine {
public:
    /// Reports every `wallSeconds` of real time; `totalSeconds` > 0 adds a share done.
    explicit ProgressLine(double totalSeconds, double wallSeconds = 1.0);
    ~ProgressLine();
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    /// The text of the line for the game as it stands now.
    std::string Text() const;

private:
    void Report();

    double mTotal;
    double mEvery;
    bool mTerminal;
    std::chrono::steady_clock::time_point mNext;
    // Frames and wall time since the previous line, for its cost a frame. Declared after mNext,
    // which it starts from.
    int64_t mFrames = 0;
    std::chrono::steady_clock::time_point mLast;
    engine::Subscription mHook;
};

}  // namespace tools
