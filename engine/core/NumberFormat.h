#pragma once
// Culture-exact number texts: every pattern the game prints, always with en-US conventions
// ("." decimal point, "," group separator) whatever the machine's locale. Nothing here reads
// the C or C++ locale.
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class NumberFormat {
public:
    /// General format with at most `significantDigits` significant digits, trailing zeros
    /// dropped; scientific ("1.5E+15", "1E-05") when the decimal exponent is at least
    /// `significantDigits` or below -4. "NaN", "Infinity", "-Infinity" for the special values.
    static std::string General(double value, int significantDigits = 15);
    /// The shortest text that reads back as the same double, laid out like General.
    static std::string RoundTrip(double value);
    /// The shortest text that reads back as the same float, laid out like General (7 digits).
    static std::string Float(float value);
    /// Custom pattern "0%": value × 100 rounded half away from zero, then "%".
    static std::string Percent0(double value);
    /// Custom patterns "000", "0000": rounded half away from zero, left-padded with zeros.
    static std::string ZeroPadded(double value, int minDigits);
    /// Standard pattern "N<decimals>": group separators and a fixed number of decimals.
    static std::string Grouped(double value, int decimals);

    /// Decimal digits of an integer, with a leading "-" when negative.
    static std::string Integer(int64_t value);

    /// en-US parse of a double: surrounding white space, a sign, group separators in the
    /// integer part, a decimal point, an exponent, "NaN" and "Infinity". Overflow gives
    /// infinity. Returns false (and sets 0) when the text is not a number.
    static bool TryParseDouble(std::string_view text, double& out);
    static bool TryParseFloat(std::string_view text, float& out);
    /// Integer parse: surrounding white space and a sign; false (and 0) on anything else or
    /// on overflow.
    static bool TryParseInt32(std::string_view text, int32_t& out);
    static bool TryParseInt64(std::string_view text, int64_t& out);
};

}  // namespace engine
