/*
 * Turns numbers, durations and byte counts into display text, and gives times as seconds counted
 * from year 1. ShortStr and BytesToReadableValue first pick a group or unit, then scale the value
 * to it and leave the digits to NumberFormat. The clock functions add the same epoch offset to
 * local time, so their results can be compared.
 */
#include "framework/core/Util.h"

#include "engine/core/Log.h"
#include "engine/core/NumberFormat.h"
#include "engine/core/Random.h"
#include "engine/core/WallClock.h"

#include <array>
#include <climits>
#include <cmath>
#include <string>

namespace {

using engine::NumberFormat;

// Seconds from 0001-01-01 to 1970-01-01 (the proleptic Gregorian calendar).
constexpr int64_t kUnixEpochSeconds = 62135596800LL;

const std::array<const char*, 6> kByteSuffixes = {" B", " KB", " MB", " GB", " TB", " PB"};

// Group suffixes by decimal exponent / 3: "", K, M, B, T, then two letters from "aa"; the first
// letter skips "e".
const std::array<std::string, 161>& Symbols() {
    static const std::array<std::string, 161> symbols = [] {
        std::array<std::string, 161> s;
        s[1] = "K";
        s[2] = "M";
        s[3] = "B";
        s[4] = "T";
        const char firsts[] = {'a', 'b', 'c', 'd', 'f', 'g'};
        size_t i = 5;
        // Six first letters times 26 second letters give 156 entries, which with the five before
        // them fill the 161 slots exactly; another letter needs a larger array, or s[i++] writes
        // past the end.
        for (char first : firsts)
            for (char second = 'a'; second <= 'z'; ++second) s[i++] = std::string{first, second};
        return s;
    }();
    return symbols;
}

// Rounds to `decimals` places, ties to even; values too large to carry a fraction stay as they
// are.
double RoundToEven(double value, int decimals) {
    if (std::fabs(value) >= 1e16) return value;
    double power = std::pow(10.0, decimals);
    if (!std::isfinite(power) || !std::isfinite(value * power)) return value;
    return std::nearbyint(value * power) / power;
}

}  // namespace

std::string Util::ShortStr(double number, bool showDecimal) {
    if (std::isinf(number)) return "inf";
    if (std::isnan(number)) return NumberFormat::General(number, 15);
    if (number < 1000) {
        double shown = showDecimal ? std::nearbyint(number * 10) / 10 : std::ceil(number);
        return NumberFormat::General(shown, 15);
    }
    int e = static_cast<int>(std::log10(number));
    // Keeps the group at 1 or more even if log10 lands just below 3.
    if (e < 3) e = 3;
    int group = e / 3;
    const auto& symbols = Symbols();
    if (group >= static_cast<int>(symbols.size())) return NumberFormat::General(number, 15);
    double scaled = number / std::pow(10.0, 3 * group);
    // For 12345, e is 4, so 12.345 keeps 2 - 1 = 1 decimal and the text is 12.3K.
    scaled = RoundToEven(scaled, 2 - e % 3);
    return NumberFormat::General(scaled, 15) + symbols[static_cast<size_t>(group)];
}

std::string Util::ShortStr(float number, bool showDecimal) {
    return ShortStr(static_cast<double>(number), showDecimal);
}

std::string Util::GetTimeDesc(float seconds, bool containZero) {
    if (seconds == 0 && !containZero) return "--:--";
    // A timer that ran past its end reads as zero rather than as a negative clock.
    int64_t s = 0;
    // NaN fails the first comparison and stays 0; the upper bound is tested before the cast
    // because converting a float outside the int64_t range is undefined.
    if (seconds > 0) s = seconds >= 9.2e18f ? INT64_MAX : static_cast<int64_t>(seconds);
    std::string mm = NumberFormat::ZeroPadded(static_cast<double>(s % 3600 / 60), 2);
    std::string ss = NumberFormat::ZeroPadded(static_cast<double>(s % 60), 2);
    if (s < 3600) return mm + ":" + ss;
    return NumberFormat::General(static_cast<double>(s / 3600), 15) + ":" + mm + ":" + ss;
}

double Util::CurrentSecondsOfDouble() {
    return engine::WallClock::LocalNowClamped() + static_cast<double>(kUnixEpochSeconds);
}

int64_t Util::CurrentSeconds() {
    return static_cast<int64_t>(std::floor(engine::WallClock::LocalNowClamped())) +
           kUnixEpochSeconds;
}

int64_t Util::ToCurrentSeconds(double unixSeconds) {
    // Rounds down before 1970 too, where a plain cast would take a negative fractional count
    // towards zero, one second late.
    return static_cast<int64_t>(std::floor(unixSeconds + engine::WallClock::LocalUtcOffset())) +
           kUnixEpochSeconds;
}

bool Util::IsClockKnown() {
    return engine::WallClock::IsKnown();
}

std::string Util::BytesToReadableValue(int64_t bytes) {
    double value = static_cast<double>(bytes);
    for (size_t i = 0; i < kByteSuffixes.size(); ++i) {
        double unit = std::pow(1024.0, static_cast<double>(i));
        // 1536 fails at i = 0 (1.5) and passes at i = 1, giving 1.50 KB; negative counts pass at
        // once and stay in bytes.
        if (value / (unit * 1024.0) < 1)
            return NumberFormat::Grouped(value / unit, 2) + kByteSuffixes[i];
    }
    return NumberFormat::Integer(bytes);
}

bool Util::TryDoubleParse(std::string_view text, double& result) {
    if (NumberFormat::TryParseDouble(text, result)) return true;
    result = 0;
    engine::LogError("{0} Error:Input string was not in a correct format.", text);
    return false;
}

double Util::Retain(double d, int n) {
    if (d == 0 || !std::isfinite(d)) return d;
    double magnitude = std::fabs(d);
    // k is the number of decimals to keep, negative when digits left of the point must go.
    // Retain(1234.5, 3) gets k = 3 - 3 - 1 = -1, so step is 10 and the result 1230;
    // Retain(0.01234, 2) gets k = 2 + 1 = 3 and gives 0.012.
    int k = magnitude > 1 ? n - static_cast<int>(std::log10(magnitude)) - 1
                          : n + static_cast<int>(std::log10(1 / magnitude));
    if (k >= 0) return RoundToEven(d, k);
    double step = std::pow(10.0, -k);
    return std::trunc(d / step) * step;
}

int Util::RangeWithMax(int min, int max) {
    if (max < INT_MAX) return engine::Random::Range(min, max + 1);
    // The exclusive bound would overflow: draw from [min - 1, max) and shift up.
    if (min > INT_MIN) return engine::Random::Range(min - 1, max) + 1;
    // Here the range is all of int, so any 32-bit pattern is a valid result.
    return static_cast<int>(engine::Random::NextUInt());
}
