// The browser build's double conversions, held against this machine's standard library.
#include "engine/platform/DoubleChars.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

using engine::DoubleFromChars;
using engine::DoubleToChars;

// The values both directions are tried on: hand-picked edge cases first, then pseudo-random ones.
// Infinities are in, but NaN must stay out, because the round-trip test compares with == and a NaN
// never equals itself.
std::vector<double> SampleValues() {
    std::vector<double> values = {0.0,
                                  -0.0,
                                  1.0,
                                  -1.5,
                                  0.1,
                                  1e22,
                                  1e23,
                                  123456789012345680.0,
                                  5e-324,
                                  2.2250738585072014e-308,
                                  std::numeric_limits<double>::max(),
                                  1e-5,
                                  0.0001,
                                  100.0,
                                  1234.5,
                                  9.999999999999999e22,
                                  std::numeric_limits<double>::infinity(),
                                  -std::numeric_limits<double>::infinity()};
    // A fixed seed gives the same sequence on every run, so a failing value comes back.
    std::mt19937_64 random(7);
    // The first value of a pass is a raw bit pattern and the second a decimal with at most two
    // places. For i = 1 a draw of 12345 is doubled to 24690 and stored as 246.9.
    for (int i = 0; i < 3000; ++i) {
        // Reinterpreting 64 random bits spreads the samples over all exponents, where a uniform
        // range would give almost only large numbers. Patterns that are infinite or NaN are
        // dropped.
        double v = std::bit_cast<double>(random());
        if (std::isfinite(v)) values.push_back(v);
        // Values of the sizes the game shows, with few digits, round-trip through short texts.
        values.push_back(std::round(std::ldexp(static_cast<double>(random() % 100000), i % 60)) /
                         100.0);
    }
    return values;
}

// The trailing arguments are empty, a format, or a format and a precision, and pick the overload;
// Theirs takes the same ones, so like is compared with like.
template <typename... Args>
std::string Ours(double v, Args... args) {
    // Roomy enough for the longest fixed form asked for here, a little over 300 characters.
    char buf[1100];
    auto r = DoubleToChars(buf, buf + sizeof buf, v, args...);
    // EXPECT rather than ASSERT: gtest's fatal assertions need a function that returns void.
    EXPECT_EQ(r.ec, std::errc{});
    // No terminator is written, so r.ptr alone marks the end of the text.
    return std::string(buf, r.ptr);
}

template <typename... Args>
std::string Theirs(double v, Args... args) {
    char buf[1100];
    auto r = std::to_chars(buf, buf + sizeof buf, v, args...);
    EXPECT_EQ(r.ec, std::errc{});
    return std::string(buf, r.ptr);
}

TEST(DoubleChars, ToCharsMatchesTheStandardLibraryInEveryForm) {
    using F = std::chars_format;
    for (double v : SampleValues()) {
        ASSERT_EQ(Ours(v), Theirs(v)) << v;
        for (F f : {F::scientific, F::fixed, F::general, F::hex}) {
            ASSERT_EQ(Ours(v, f), Theirs(v, f)) << v << " format " << static_cast<int>(f);
            // Precision 0 turns 1234.5 in fixed form into an exact tie, so the rounding of ties is
            // compared too.
            for (int precision : {0, 3, 16})
                ASSERT_EQ(Ours(v, f, precision), Theirs(v, f, precision))
                    << v << " format " << static_cast<int>(f) << " precision " << precision;
        }
    }
}

TEST(DoubleChars, ToCharsReportsAShortBuffer) {
    char buf[4];
    // The text needs seven characters and the buffer holds four; the end pointer must then be the
    // buffer's end.
    auto r = DoubleToChars(buf, buf + sizeof buf, 12345.5);
    EXPECT_EQ(r.ec, std::errc::value_too_large);
    EXPECT_EQ(r.ptr, buf + sizeof buf);
}

TEST(DoubleChars, FromCharsReadsWhatTheStandardLibraryReads) {
    using F = std::chars_format;
    struct Case {
        const char* text;
        F format;
    };
    // Many of these stop early or are refused: "1e" has no exponent digits, so only the 1 is read,
    // while "12" lacks the exponent that the scientific format demands.
    const Case cases[] = {
        {"1.5", F::general},
        {"-2e10xyz", F::general},
        {"1e", F::general},
        {"1e+", F::general},
        {".5", F::general},
        {"5.", F::general},
        {"+1", F::general},
        {" 1", F::general},
        {"", F::general},
        {"-", F::general},
        {"inf", F::general},
        {"-Infinity!", F::general},
        {"nan(12)", F::general},
        {"1e999", F::general},
        {"1e-999", F::general},
        {"0x10", F::general},
        {"12e3", F::fixed},
        {"12", F::scientific},
        {"12e3", F::scientific},
        {"1.8p+1", F::hex},
        {"ff", F::hex},
        {"4.9e-324", F::general},
        {"123456789012345678901234567890", F::general},
    };
    for (const Case& c : cases) {
        const std::string text = c.text;
        const char* end = text.data() + text.size();
        // Both start at 42, so a value written on a failed read by only one side shows up as a
        // difference.
        double ours = 42, theirs = 42;
        auto a = DoubleFromChars(text.data(), end, ours, c.format);
        auto b = std::from_chars(text.data(), end, theirs, c.format);
        EXPECT_EQ(a.ec, b.ec) << '"' << text << '"';
        EXPECT_EQ(a.ptr - text.data(), b.ptr - text.data()) << '"' << text << '"';
        // NaN needs its own branch, as EXPECT_EQ would fail even when both sides read one.
        if (std::isnan(theirs))
            EXPECT_TRUE(std::isnan(ours)) << text;
        else
            EXPECT_EQ(ours, theirs) << '"' << text << '"';
    }
}

TEST(DoubleChars, FromCharsRoundTripsTheShortestText) {
    for (double v : SampleValues()) {
        // Without a format the text is the shortest that still identifies the value, so reading it
        // must give back exactly v.
        const std::string text = Ours(v);
        double back = 0;
        auto r = DoubleFromChars(text.data(), text.data() + text.size(), back);
        ASSERT_EQ(r.ec, std::errc{}) << text;
        ASSERT_EQ(back, v) << text;
    }
}

}  // namespace
