#pragma once
// The one wall clock behind every timer that survives a restart (offline time, buffs, floor
// timers). It reads the system clock unless set: a set clock starts at the given time and then
// advances only with the frames the app loop reports, so headless runs are reproducible.

namespace engine {

class WallClock {
public:
    /// Seconds since 1970-01-01 UTC.
    static double NowUnix();
    /// Offset of local time from UTC at the current moment, in seconds (time zone and DST).
    static double LocalUtcOffset();

    /// Freezes the clock at the given time; from then on it moves only through Advance.
    static void Set(double unixSeconds);
    /// Shifts every reading by the given seconds (positive = later).
    static void SetOffset(double seconds) { sOffset = seconds; }
    static void AddOffset(double seconds) { sOffset += seconds; }
    /// Moves a set clock forward (the app loop calls it with each frame's unscaled delta).
    static void Advance(double seconds);
    static bool IsSet() { return sIsSet; }
    /// Back to the system clock without offset.
    static void Reset();

private:
    static inline bool sIsSet = false;
    static inline double sSetValue = 0;
    static inline double sOffset = 0;
};

}  // namespace engine
