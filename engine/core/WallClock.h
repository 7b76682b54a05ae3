#pragma once
// The one wall clock behind every timer that survives a restart (offline time, buffs, floor
// timers). It reads the system clock unless set: a set clock starts at the given time and then
// advances only with the frames the app loop reports, so headless runs are reproducible.

#include "engine/core/EngineState.h"

#include <string>

namespace engine {

/// A moment as a calendar shows it (proleptic Gregorian, no time zone of its own).
struct CivilTime {
    int year = 1970;
    unsigned month = 1, day = 1;
    int hour = 0, minute = 0, second = 0;
    /// "20270104-013000", for file names.
    std::string Stamp() const;
};

class WallClock {
public:
    /// The calendar date and time of `seconds` counted from 1970-01-01 00:00:00 (Unix seconds for
    /// UTC, LocalNowClamped for local time); fractions are dropped.
    static CivilTime Civil(double seconds);

    /// The readings the game trusts: 2000-01-01 00:00:00 to 9999-12-31 23:59:59 UTC. A device
    /// clock outside them is broken or tampered with, and every timer that would turn it into
    /// time away or time left treats it as unknown.
    static constexpr double kEarliest = 946684800.0;
    static constexpr double kLatest = 253402300799.0;
    static bool InRange(double unixSeconds) {
        return unixSeconds >= kEarliest && unixSeconds <= kLatest;  // false for NaN
    }

    /// Seconds since 1970-01-01 UTC.
    static double NowUnix();
    /// Whether the current reading is in the trusted range.
    static bool IsKnown() { return InRange(NowUnix()); }
    /// Offset of local time from UTC at the current moment, in seconds (time zone and DST);
    /// 0 while the clock is unknown.
    static double LocalUtcOffset();
    /// Local time in seconds since 1970-01-01, held inside the trusted range so that any
    /// arithmetic on it stays far from overflow even when the clock is unknown.
    static double LocalNowClamped();

    /// Freezes the clock at the given time; from then on it moves only through Advance.
    static void Set(double unixSeconds);
    /// Shifts every reading by the given seconds (positive = later).
    static void SetOffset(double seconds) { sState->offset = seconds; }
    static void AddOffset(double seconds) { sState->offset += seconds; }
    /// Moves a set clock forward (the app loop calls it with each frame's unscaled delta).
    static void Advance(double seconds);
    static bool IsSet() { return sState->isSet; }
    /// The system clock without offset, for a new engine context.
    static std::unique_ptr<ModuleState> NewContextState() { return InstallFreshState(sState); }

private:
    struct State {
        bool isSet = false;
        double setValue = 0;
        double offset = 0;
    };
    static State sDefault;
    static inline State* sState = &sDefault;
};

inline constinit WallClock::State WallClock::sDefault;

}  // namespace engine
