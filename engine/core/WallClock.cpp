/*
 * Reads the time from the system clock, or from a held value once Set has been called, and splits
 * seconds into calendar fields. Every reading passes through NowUnix, which adds the shared offset
 * in both modes, and the local-time functions build on it.
 */
#include "engine/core/WallClock.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>

namespace engine {

CivilTime WallClock::Civil(double seconds) {
    using namespace std::chrono;
    // Floor rather than truncation keeps times before 1970 right: -0.5 becomes -1, which reads as
    // 1969-12-31 23:59:59.
    const std::chrono::seconds secs{static_cast<int64_t>(std::floor(seconds))};
    const sys_days day = floor<days>(sys_seconds{secs});
    const year_month_day ymd{day};
    const hh_mm_ss<std::chrono::seconds> hms{secs - day.time_since_epoch()};
    return {static_cast<int>(ymd.year()),
            static_cast<unsigned>(ymd.month()),
            static_cast<unsigned>(ymd.day()),
            static_cast<int>(hms.hours().count()),
            static_cast<int>(hms.minutes().count()),
            static_cast<int>(hms.seconds().count())};
}

std::string CivilTime::Stamp() const {
    return fmt::format("{:04}{:02}{:02}-{:02}{:02}{:02}", year, month, day, hour, minute, second);
}

double WallClock::NowUnix() {
    if (sState->isSet) return sState->setValue + sState->offset;
    using namespace std::chrono;
    auto now = duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
    return static_cast<double>(now) / 1e6 + sState->offset;
}

double WallClock::LocalUtcOffset() {
    // Leaving early also keeps NaN and huge readings away from the time_t cast below, where they
    // would be undefined.
    if (!IsKnown()) return 0;
    std::time_t t = static_cast<std::time_t>(std::floor(NowUnix()));
    std::tm local{};
    localtime_r(&t, &local);
    return static_cast<double>(local.tm_gmtoff);
}

double WallClock::LocalNowClamped() {
    // A time zone moves a reading by less than a day, far less than the range's margins.
    return std::clamp(NowUnix(), kEarliest, kLatest) + LocalUtcOffset();
}

void WallClock::Set(double unixSeconds) {
    sState->isSet = true;
    sState->setValue = unixSeconds;
}

void WallClock::Advance(double seconds) {
    // Does nothing while the system clock is in use; zero, negative and NaN steps are dropped.
    if (sState->isSet && seconds > 0) sState->setValue += seconds;
}

}  // namespace engine
