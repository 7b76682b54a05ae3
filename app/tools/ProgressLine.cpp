/*
 * Prints a running status of the game to stderr from a hook at the end of each frame. The hook
 * counts frames and calls Report once the wall-clock deadline has passed or game time has reached
 * the total. Report moves the deadline, has Text build the line, then restarts the frame count and
 * timer that Text averages over.
 */
#include "app/tools/ProgressLine.h"

#include "engine/core/Time.h"
#include "engine/platform/App.h"
#include "engine/scene/SceneManager.h"
#include "framework/core/Util.h"
#include "game/economy/DataMgr.h"
#include "game/economy/FactoryInfo.h"
#include "game/economy/FactoryMgr.h"

#include <unistd.h>

namespace tools {

ProgressLine::ProgressLine(double totalSeconds, double wallSeconds)
    : mTotal(totalSeconds),
      mEvery(wallSeconds),
      mTerminal(::isatty(STDERR_FILENO) == 1),
      mNext(std::chrono::steady_clock::now()),
      mLast(mNext) {
    mHook = engine::App::AddHook(engine::FramePhase::EndOfFrame, [this] {
        ++mFrames;
        // The tiny margin lets the end count as reached when rounding in the summed frame times
        // leaves the clock just short of it.
        const bool end = mTotal > 0 && engine::Time::timeAsDouble() + 1e-9 >= mTotal;
        if (end || std::chrono::steady_clock::now() >= mNext) Report();
    });
}

ProgressLine::~ProgressLine() {
    if (mTerminal) std::fputc('\n', stderr);
}

std::string ProgressLine::Text() const {
    const double now = engine::Time::timeAsDouble();
    std::string text = "game " + Util::GetTimeDesc(static_cast<float>(now), true);
    if (mTotal > 0) {
        // Truncation alone would show 28.9999999999 s of 100 s as 28%; the small addend makes it
        // 29. The min holds the share at 100 once the run passes its total.
        int share = static_cast<int>(100.0 * std::min(now, mTotal) / mTotal + 1e-6);
        text += " of " + Util::GetTimeDesc(static_cast<float>(mTotal), true) + " (" +
                std::to_string(share) + "%)";
    }
    // Drawn from the first frame, before the game session has started.
    DataMgr* data = DataMgr::Instance();
    if (data && data->IsInited())
        text += ", coins " + Util::ShortStr(data->KeyCoinProp->Val()) + ", diamonds " +
                Util::ShortStr(data->KeyDiamondProp->Val());
    FactoryMgr& factories = FactoryMgr::Instance();
    if (FactoryInfo* f = factories.CurFactoryInfo())
        text += ", factory " + std::to_string(factories.CurFactoryID()) + " floors " +
                std::to_string(f->UnlockedFloorNum());
    // What a soak watches memory against: the scene grows with the factory, then should not.
    text += ", objects " + std::to_string(engine::SceneManager::ObjectCount());
    // What a frame costs, against which a long run shows whether the game slows down.
    if (mFrames > 0) {
        // 500 frames in one second of wall time give 2000.0 us.
        const double us =
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - mLast)
                .count() /
            static_cast<double>(mFrames);
        char cost[48];
        std::snprintf(cost, sizeof cost, ", frame %.1f us", us);
        text += cost;
    }
    return text;
}

void ProgressLine::Report() {
    // Counted from now rather than from the old deadline, so a stall of several intervals yields
    // one line, not a burst.
    mNext = std::chrono::steady_clock::now() +
            std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                std::chrono::duration<double>(mEvery));
    const std::string text = Text();
    // Must follow Text, which divides by this count.
    mFrames = 0;
    mLast = std::chrono::steady_clock::now();
    // The escape clears the row, so a shorter text leaves no tail of the longer one before it.
    if (mTerminal)
        std::fprintf(stderr, "\r\033[K%s", text.c_str());
    else
        std::fprintf(stderr, "%s\n", text.c_str());
    std::fflush(stderr);
}

}  // namespace tools
