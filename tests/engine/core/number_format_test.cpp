/*
 * Checks the text NumberFormat writes for a number and the values it reads back, against literal
 * expectations. General number texts come from a parameterized table, while the other patterns and
 * the parser walk local arrays. The parse checks start their outputs at values a failed call must
 * overwrite. The last test switches the process-wide C and C++ locales, so it has to put them back
 * before it ends.
 */
#include "engine/core/NumberFormat.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <locale>

using engine::NumberFormat;

namespace {

struct GeneralCase {
    double value;
    const char* text;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// GeneralCase. Without it a failing case is shown as raw bytes.
void PrintTo(const GeneralCase& c, std::ostream* os) {
    *os << c.text;
}

class GeneralFormat : public testing::TestWithParam<GeneralCase> {};

TEST_P(GeneralFormat, MatchesTheGameTexts) {
    // At 15 significant digits 0.1 + 0.2, stored as 0.30000000000000004, becomes 0.3.
    EXPECT_EQ(NumberFormat::General(GetParam().value, 15), GetParam().text);
}

// The rows pin both switches to exponent form: 999999999999999 stays plain but 1e15 does not, and
// 0.0001 stays plain but 1e-5 does not. Exponents carry a sign and at least two digits.
INSTANTIATE_TEST_SUITE_P(
    Table, GeneralFormat,
    testing::Values(GeneralCase{1234.5, "1234.5"}, GeneralCase{1e15, "1E+15"},
                    GeneralCase{123456789012345678.0, "1.23456789012346E+17"},
                    GeneralCase{1e-5, "1E-05"}, GeneralCase{0.0001, "0.0001"},
                    GeneralCase{0.1 + 0.2, "0.3"}, GeneralCase{0, "0"}, GeneralCase{-1, "-1"},
                    GeneralCase{999999999999999.0, "999999999999999"},
                    GeneralCase{1.7e308, "1.7E+308"}, GeneralCase{-2.5e-7, "-2.5E-07"},
                    GeneralCase{std::numeric_limits<double>::quiet_NaN(), "NaN"},
                    GeneralCase{std::numeric_limits<double>::infinity(), "Infinity"},
                    GeneralCase{-std::numeric_limits<double>::infinity(), "-Infinity"},
                    GeneralCase{12.2, "12.2"}, GeneralCase{1000, "1000"}));

// Halves round away from zero: 0.125 is 12.5 percent and gives 13%. Padding is a minimum width, so
// 12345 at width 4 keeps its five digits.
TEST(NumberFormatPatterns, CustomAndGroupedPatterns) {
    struct {
        std::string got, want;
    } cases[] = {
        {NumberFormat::Percent0(0.25), "25%"},
        {NumberFormat::Percent0(0.125), "13%"},
        {NumberFormat::Percent0(1.5), "150%"},
        {NumberFormat::ZeroPadded(7, 4), "0007"},
        {NumberFormat::ZeroPadded(12345, 4), "12345"},
        {NumberFormat::ZeroPadded(5, 3), "005"},
        {NumberFormat::Grouped(1023, 2), "1,023.00"},
        {NumberFormat::Grouped(1536.0 / 1024.0, 2), "1.50"},
        {NumberFormat::Grouped(1234567.891, 2), "1,234,567.89"},
        {NumberFormat::Grouped(-1234.5, 2), "-1,234.50"},
        {NumberFormat::RoundTrip(0.1), "0.1"},
        {NumberFormat::RoundTrip(123456789012345678.0), "1.2345678901234568E+17"},
        {NumberFormat::Float(0.1f), "0.1"},
        {NumberFormat::Float(3.5f), "3.5"},
    };
    for (auto& c : cases) EXPECT_EQ(c.got, c.want);
}

// Commas before the decimal point are skipped whatever the group size, so "1,5" reads as 15. A
// leading comma or one after the point fails the whole text, as do trailing letters. Overflow is
// accepted as infinity.
TEST(NumberFormatParse, AcceptsEnUsTextsAndRejectsTheRest) {
    struct {
        const char* text;
        bool ok;
        double value;
    } cases[] = {
        {"1234.5", true, 1234.5},
        {"  -1.5e3 ", true, -1500},
        {"1,234,567.25", true, 1234567.25},
        {"1E+15", true, 1e15},
        {"+7", true, 7},
        {".5", true, 0.5},
        {"abc", false, 0},
        {"", false, 0},
        {"1.2.3", false, 0},
        {"1,5", true, 15},
        {"12abc", false, 0},
        {"1e999", true, INFINITY},
        {"-Infinity", true, -INFINITY},
        {"1.5,0", false, 0},
        {",5", false, 0},
    };
    for (auto& c : cases) {
        // No case expects -99, so a rejected text passes only if the parser wrote 0 to the output.
        double v = -99;
        EXPECT_EQ(NumberFormat::TryParseDouble(c.text, v), c.ok) << c.text;
        EXPECT_EQ(v, c.value) << c.text;
    }
    // NaN compares unequal even to itself, so it cannot sit in the table above.
    double nan = 0;
    EXPECT_TRUE(NumberFormat::TryParseDouble("NaN", nan));
    EXPECT_TRUE(std::isnan(nan));

    int64_t l = 5;
    EXPECT_TRUE(NumberFormat::TryParseInt64(" -1 ", l));
    EXPECT_EQ(l, -1);
    // This is one above the largest int64_t. The output held -1 from the parse before, so the 0
    // shows a reset.
    EXPECT_FALSE(NumberFormat::TryParseInt64("9223372036854775808", l));
    EXPECT_EQ(l, 0);
    int32_t i = 5;
    EXPECT_FALSE(NumberFormat::TryParseInt32("1.5", i));
    EXPECT_EQ(i, 0);
}

// A German machine writes 1234,5; the game must not care.
TEST(NumberFormatParse, IgnoresTheMachineLocale) {
    const char* old = std::setlocale(LC_ALL, nullptr);
    // The text is copied because later setlocale calls may overwrite the buffer behind the
    // returned pointer.
    std::string saved = old ? old : "C";
    // A failed setlocale changes nothing, so skipping here needs no restore.
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) GTEST_SKIP() << "de_DE.UTF-8 not generated";
    std::locale::global(std::locale("de_DE.UTF-8"));
    double v = 0;
    EXPECT_TRUE(NumberFormat::TryParseDouble("1,234.5", v));
    EXPECT_EQ(v, 1234.5);
    EXPECT_EQ(NumberFormat::General(1234.5), "1234.5");
    EXPECT_EQ(NumberFormat::Grouped(1234.5, 2), "1,234.50");
    // Setting a named global C++ locale also sets the C locale, so the saved C locale must be
    // restored after this line, not before.
    std::locale::global(std::locale::classic());
    std::setlocale(LC_ALL, saved.c_str());
}

}  // namespace
