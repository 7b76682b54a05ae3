/*
 * Pins down the text and number helpers of Util with tables of inputs and expected results. It
 * covers shortened amounts, durations, byte sizes, parsing, rounding to significant digits and
 * inclusive random ranges. The clock test fixes both the wall clock and the process time zone,
 * because its result is in local time; the random test fixes the seed.
 */
#include "framework/core/Util.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/WallClock.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <ostream>
#include <set>
#include <string>

namespace {

struct ShortCase {
    double number;
    bool showDecimal;
    const char* text;
};

// GoogleTest finds this function by name and uses it to print the parameter, so a case is shown by
// its expected text.
void PrintTo(const ShortCase& c, std::ostream* os) {
    *os << c.text;
}

class ShortStr : public ::testing::TestWithParam<ShortCase> {};

TEST_P(ShortStr, GivesThreeSignificantDigitsAndTheGroupSuffix) {
    EXPECT_EQ(Util::ShortStr(GetParam().number, GetParam().showDecimal), GetParam().text)
        << "for " << GetParam().number;
}

const double kInf = std::numeric_limits<double>::infinity();

// Without decimals, amounts below 1000 are rounded up: 0.4 gives 1, 12.1 gives 13 and -5.5 gives
// -5. With decimals 12.25 gives 12.2, the even digit. The group is chosen before rounding, so
// 999999 becomes 1000K, not 1M. After T come letter pairs, one per factor of 1000 from 1e15 on:
// 1e96 is (96 - 15) / 3 = 27 steps past aa, and as 26 steps lead to ba, it is bb. Negative numbers
// get no suffix, and both infinities read "inf".
INSTANTIATE_TEST_SUITE_P(
    Table, ShortStr,
    ::testing::Values(ShortCase{0, false, "0"}, ShortCase{0.4, false, "1"},
                      ShortCase{12.1, false, "13"}, ShortCase{12.34, true, "12.3"},
                      ShortCase{12.25, true, "12.2"}, ShortCase{999.4, false, "1000"},
                      ShortCase{999.96, true, "1000"}, ShortCase{1000, false, "1K"},
                      ShortCase{1234, false, "1.23K"}, ShortCase{12345, false, "12.3K"},
                      ShortCase{12345, true, "12.3K"}, ShortCase{123456, false, "123K"},
                      ShortCase{999999, false, "1000K"}, ShortCase{1.5e9, false, "1.5B"},
                      ShortCase{2.5e12, false, "2.5T"}, ShortCase{1e15, false, "1aa"},
                      ShortCase{1e96, false, "1bb"}, ShortCase{4.56e303, false, "4.56ds"},
                      ShortCase{1.7e308, false, "170dt"}, ShortCase{-5.5, false, "-5"},
                      ShortCase{-5000, false, "-5000"}, ShortCase{kInf, false, "inf"},
                      ShortCase{-kInf, true, "inf"}));

TEST(ShortStrOverloads, FloatsAndIntegersGoThroughTheDoubleForm) {
    EXPECT_EQ(Util::ShortStr(0.4f), "1");
    EXPECT_EQ(Util::ShortStr(1234.0f), "1.23K");
    // 12.25 is exact in float as well, so the tie falls the same way as in the double table.
    EXPECT_EQ(Util::ShortStr(12.25f, true), "12.2");
    EXPECT_EQ(Util::ShortStr(5000), "5K");
    EXPECT_EQ(Util::ShortStr(int64_t{3'000'000'000}), "3B");
}

TEST(GetTimeDesc, WritesMinutesAndSecondsAndHoursFromAnHourOn) {
    // Fractions are cut off, so 59.9 stays at 59 seconds. Hours appear from 3600 on and have no
    // leading zero: 7322 is 2 × 3600 + 2 × 60 + 2. The flag matters for zero alone, choosing
    // between dashes and 00:00, while a negative time reads 00:00.
    struct {
        float seconds;
        bool containZero;
        const char* text;
    } cases[] = {
        {0, false, "--:--"},      {0, true, "00:00"},       {59.9f, false, "00:59"},
        {61, false, "01:01"},     {3599, false, "59:59"},   {3600, false, "1:00:00"},
        {3661, false, "1:01:01"}, {7322, false, "2:02:02"}, {36000, false, "10:00:00"},
        {-5, false, "00:00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Util::GetTimeDesc(c.seconds, c.containZero), c.text) << c.seconds;
}

// Switches the process time zone for one test (POSIX rules need no zone database).
class TimeZone {
public:
    explicit TimeZone(const char* tz) {
        // The text is copied because the pointer from getenv may not survive the setenv below. The
        // flag keeps a variable that was unset apart from one that was empty.
        if (const char* old = std::getenv("TZ")) mOld = old, mHadOld = true;
        setenv("TZ", tz, 1);
        // Makes the C library read the changed variable; the destructor needs the same call after
        // restoring it.
        tzset();
    }
    ~TimeZone() {
        if (mHadOld)
            setenv("TZ", mOld.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    std::string mOld;
    bool mHadOld = false;
};

TEST(CurrentSeconds, CountsLocalSecondsSinceYearOne) {
    // 2023-11-14 22:13:20.75 UTC.
    engine::WallClock::Set(1700000000.75);
    {
        TimeZone utc("UTC0");
        // 62135596800 seconds separate the start of year one from 1970; adding 1700000000 gives
        // this number. The integer form drops the .75.
        EXPECT_EQ(Util::CurrentSeconds(), 63835596800LL);
        EXPECT_DOUBLE_EQ(Util::CurrentSecondsOfDouble(), 63835596800.75);
    }
    engine::WallClock::Set(1700000000.75);
    {
        // POSIX offsets count westwards, so -9 means nine hours ahead of UTC.
        TimeZone tokyo("JST-9");
        EXPECT_EQ(Util::CurrentSeconds(), 63835596800LL + 9 * 3600);
        engine::WallClock::Advance(30);
        EXPECT_EQ(Util::CurrentSeconds(), 63835596830LL + 9 * 3600);
    }
}

TEST(BytesToReadableValue, PicksTheLargestUnitBelow1024) {
    const int64_t pb = 1LL << 50;
    // 1023 is still below the next unit and is written with a thousands separator, while 1536 /
    // 1024 gives 1.50 KB. PB is the last unit: from 1024 PB on, the plain byte count is returned,
    // here 2^60 + 7.
    struct {
        int64_t bytes;
        const char* text;
    } cases[] = {
        {0, "0.00 B"},     {512, "512.00 B"},          {1023, "1,023.00 B"},
        {1536, "1.50 KB"}, {1 << 20, "1.00 MB"},       {5LL << 30, "5.00 GB"},
        {pb, "1.00 PB"},   {pb * 1000, "1,000.00 PB"}, {pb * 1024 + 7, "1152921504606846983"},
    };
    for (const auto& c : cases) EXPECT_EQ(Util::BytesToReadableValue(c.bytes), c.text);
}

TEST(TryDoubleParse, ParsesEnUsTextAndLogsFailures) {
    engine::LogCapture log;
    // Starts at a value that neither parse produces, so a result left unwritten would show up.
    double value = -1;
    EXPECT_TRUE(Util::TryDoubleParse("1,234.5", value));
    EXPECT_EQ(value, 1234.5);
    EXPECT_FALSE(Util::TryDoubleParse("12abc", value));
    // A failed parse overwrites the earlier 1234.5 with 0, so callers cannot rely on keeping their
    // old value.
    EXPECT_EQ(value, 0);
    EXPECT_TRUE(log.Contains("12abc Error:"));
}

TEST(Retain, KeepsTheGivenSignificantDigits) {
    // Digits are counted from the first non-zero one, so 0.012345 with two digits keeps 0.012 and
    // 12345 becomes 12000. The tie 1.25 goes to the even digit, 1.2, and 999.5 carries over into
    // 1000.
    struct {
        double d;
        int n;
        double want;
    } cases[] = {
        {0, 3, 0},           {1.2345, 3, 1.23},         {12345, 2, 12000},
        {-12345, 2, -12000}, {0.012345, 2, 0.012},      {1.25, 2, 1.2},
        {999.5, 3, 1000},    {98765.4321, 7, 98765.43}, {0.5, 1, 0.5},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(Util::Retain(c.d, c.n), c.want) << c.d;
}

TEST(RangeWithMax, IncludesBothEnds) {
    engine::Random::InitState(42);
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(Util::RangeWithMax(3, 3), 3);
        seen.insert(Util::RangeWithMax(1, 3));
        // Including the upper end by adding 1 in int would overflow here, and a wrapped result
        // would fail the lower bound.
        int high = Util::RangeWithMax(INT_MAX - 1, INT_MAX);
        EXPECT_GE(high, INT_MAX - 1);
    }
    // Two hundred draws with a fixed seed are enough to meet all three values, both ends included.
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
    EXPECT_EQ(Util::SelectMax(2, 5), 5);
    EXPECT_EQ(Util::SelectMin(2, 5), 2);
}

}  // namespace
