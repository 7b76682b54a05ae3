/*
 * Doubles become text by way of printf, and text becomes doubles by way of strtod, with results
 * reported as the standard charconv functions report them. For the shortest forms, ShortestDigits
 * finds the digits and decimal exponent, Fixed or Scientific lays them out, and Put copies the
 * result into the caller's range. Calls with a precision go straight to printf. Infinity and NaN
 * are handled first on every path, because the digit code needs a finite value. Reading gathers
 * just the characters the chosen format allows into a string, so that strtod cannot accept more
 * than that.
 */
#include "engine/platform/DoubleChars.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

namespace engine {

namespace {

// Copies all of the text or none of it. When the range is too short the result points at its end
// with value_too_large; on success it points just past the last character, and no terminator is
// written.
std::to_chars_result Put(char* first, char* last, const std::string& text) {
    if (static_cast<size_t>(last - first) < text.size()) return {last, std::errc::value_too_large};
    std::memcpy(first, text.data(), text.size());
    return {first + text.size(), std::errc{}};
}

// Infinity and NaN are spelled the same in every format.
bool NonFinite(double value, std::string& text) {
    if (std::isfinite(value)) return false;
    text = std::signbit(value) ? "-" : "";
    text += std::isnan(value) ? "nan" : "inf";
    return true;
}

// The format must take its precision through a star, as both calls pass precision before value.
std::string Printf(const char* format, int precision, double value) {
    char buf[400];
    int n = std::snprintf(buf, sizeof buf, format, precision, value);
    // snprintf returns the length the whole text needs, without the terminator, so only a smaller
    // number than the buffer size means nothing was cut. The largest doubles have 309 digits
    // before the point; with 100 decimals that makes 410 characters, too many for this buffer.
    if (n >= 0 && static_cast<size_t>(n) < sizeof buf)
        return std::string(buf, static_cast<size_t>(n));
    // Fixed notation of a huge value with many decimals: let the C library size it.
    std::string big(static_cast<size_t>(n) + 1, '\0');
    // The string was made one character longer for the terminator snprintf writes, and the resize
    // drops it again.
    std::snprintf(big.data(), big.size(), format, precision, value);
    big.resize(static_cast<size_t>(n));
    return big;
}

// The fewest significant digits that read back to the value, with the decimal exponent of the
// first: 1234.5 -> "12345", 3.
struct Shortest {
    bool negative = false;
    std::string digits;
    int exponent = 0;
};

// Tries one digit, then two and so on, until strtod gives the same value back; 17 significant
// digits are enough for any double. For 0.1 the first try, "1e-01", already does, giving digits
// "1" and exponent -1. The value must be finite, since the text is split at its 'e'.
Shortest ShortestDigits(double value) {
    Shortest s;
    s.negative = std::signbit(value);
    std::string text;
    for (int precision = 0; precision <= 17; ++precision) {
        text = Printf("%.*e", precision, value);
        if (std::strtod(text.c_str(), nullptr) == value) break;
    }
    size_t e = text.find('e');
    for (size_t i = s.negative ? 1 : 0; i < e; ++i)
        if (text[i] != '.') s.digits += text[i];
    s.exponent = std::atoi(text.c_str() + e + 1);
    if (value == 0) s.exponent = 0;
    return s;
}

// Puts the point after the first digit and writes the exponent with a sign and at least two
// digits, as printf does: "12345" with exponent 3 becomes 1.2345e+03.
std::string Scientific(const Shortest& s) {
    std::string out = s.negative ? "-" : "";
    out += s.digits[0];
    if (s.digits.size() > 1) out += "." + s.digits.substr(1);
    char exp[16];
    std::snprintf(exp, sizeof exp, "e%c%02d", s.exponent < 0 ? '-' : '+', std::abs(s.exponent));
    return out + exp;
}

// The exponent decides where the point goes. Digits "123" with exponent -3 get two zeros after the
// point, 0.00123; "12345" with exponent 3 is split after four digits, 1234.5. When the digits end
// at or before the units place, printf writes the integer in full, so 2 to the 64th gives
// 18446744073709551616 and not its 17 shortest digits padded with zeros.
std::string Fixed(const Shortest& s, double value) {
    std::string out = s.negative ? "-" : "";
    const int n = static_cast<int>(s.digits.size());
    if (s.exponent < 0) {
        out += "0." + std::string(static_cast<size_t>(-s.exponent - 1), '0') + s.digits;
    } else if (s.exponent + 1 >= n) {
        // Every integer text of this length reads back; the standard takes the nearest, which
        // is the value itself, written out exactly.
        return Printf("%.*f", 0, value);
    } else {
        out += s.digits.substr(0, static_cast<size_t>(s.exponent + 1)) + "." +
               s.digits.substr(static_cast<size_t>(s.exponent + 1));
    }
    return out;
}

bool IsDigit(char c, bool hex) {
    return (c >= '0' && c <= '9') || (hex && ((c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')));
}

// The word must be in lower case, because only the input has its case bit set before the
// comparison. The end of the range is tested before each read.
bool StartsWithNoCase(const char* p, const char* last, const char* word) {
    for (; *word; ++word, ++p)
        if (p == last || (*p | 0x20) != *word) return false;
    return true;
}

}  // namespace

std::to_chars_result DoubleToChars(char* first, char* last, double value) {
    std::string text;
    if (NonFinite(value, text)) return Put(first, last, text);
    Shortest s = ShortestDigits(value);
    std::string fixed = Fixed(s, value), scientific = Scientific(s);
    // 10000 and 1e+04 are both five characters, so fixed wins; 100000 is one longer than 1e+05, so
    // scientific is taken.
    return Put(first, last, fixed.size() <= scientific.size() ? fixed : scientific);
}

std::to_chars_result DoubleToChars(char* first, char* last, double value,
                                   std::chars_format format) {
    std::string text;
    if (NonFinite(value, text)) return Put(first, last, text);
    if (format == std::chars_format::hex) {
        // A negative precision given through the star counts as none given.
        text = Printf("%.*a", -1, value);            // printf's %a is already exact and shortest
        text.erase(std::signbit(value) ? 1 : 0, 2);  // the standard's form has no "0x"
        return Put(first, last, text);
    }
    Shortest s = ShortestDigits(value);
    if (format == std::chars_format::scientific) return Put(first, last, Scientific(s));
    if (format == std::chars_format::fixed) return Put(first, last, Fixed(s, value));
    // General: the shortest digits, placed by printf's %g rule at its default precision.
    const bool fixed = s.exponent >= -4 && s.exponent < 6;
    // With exponents -4 to 5 in fixed form, 100000 is written out in full and 1000000 becomes
    // 1e+06.
    return Put(first, last, fixed ? Fixed(s, value) : Scientific(s));
}

std::to_chars_result DoubleToChars(char* first, char* last, double value, std::chars_format format,
                                   int precision) {
    std::string text;
    if (NonFinite(value, text)) return Put(first, last, text);
    // Six is the precision printf itself takes when none is given.
    if (precision < 0) precision = 6;
    switch (format) {
        case std::chars_format::scientific:
            text = Printf("%.*e", precision, value);
            break;
        case std::chars_format::fixed:
            text = Printf("%.*f", precision, value);
            break;
        case std::chars_format::hex:
            text = Printf("%.*a", precision, value);
            text.erase(std::signbit(value) ? 1 : 0, 2);
            break;
        default:
            // Here precision counts significant digits, not decimals: 1234.5 with precision 3
            // gives 1.23e+03.
            text = Printf("%.*g", precision, value);
            break;
    }
    return Put(first, last, text);
}

// On failure value is left as it was. A malformed number returns a pointer to the start of the
// input, while one out of range returns a pointer past the number. A leading plus sign is not
// accepted.
std::from_chars_result DoubleFromChars(const char* first, const char* last, double& value,
                                       std::chars_format format) {
    const char* p = first;
    std::string text;
    if (p != last && *p == '-') text += *p++;
    const bool hex = format == std::chars_format::hex;
    auto invalid = std::from_chars_result{first, std::errc::invalid_argument};

    if (StartsWithNoCase(p, last, "inf") || StartsWithNoCase(p, last, "nan")) {
        const bool nan = (*p | 0x20) == 'n';
        p += 3;
        if (!nan && StartsWithNoCase(p, last, "inity")) p += 5;
        // The bracketed part after nan is consumed only if it is properly closed; otherwise
        // reading ends right after the three letters.
        if (nan && p != last && *p == '(') {
            const char* q = p + 1;
            while (q != last && (IsDigit(*q, true) || (*q | 0x20) == 'x' || *q == '_' ||
                                 ((*q | 0x20) >= 'a' && (*q | 0x20) <= 'z')))
                ++q;
            if (q != last && *q == ')') p = q + 1;
        }
        const bool negative = *first == '-';
        value = nan ? (negative ? -std::nan("") : std::nan("")) : (negative ? -HUGE_VAL : HUGE_VAL);
        return {p, std::errc{}};
    }

    // strtod needs the prefix to read hexadecimal, but the input is expected without it; given
    // "0x1", reading stops at the x with the value zero.
    if (hex) text += "0x";
    int digits = 0;
    while (p != last && IsDigit(*p, hex)) text += *p++, ++digits;
    if (p != last && *p == '.') {
        text += *p++;
        while (p != last && IsDigit(*p, hex)) text += *p++, ++digits;
    }
    // At least one digit is needed on either side of the point, so "5." and ".5" pass and a lone
    // "." does not.
    if (digits == 0) return invalid;
    const char mark = hex ? 'p' : 'e';
    const bool exponentAllowed = format != std::chars_format::fixed;
    bool hasExponent = false;
    if (exponentAllowed && p != last && (*p | 0x20) == mark) {
        // The exponent is read ahead with a second pointer and kept only if it has a digit. From
        // "1e+" the result is 1, with the returned pointer at the 'e'. Exponent digits are decimal
        // even in hex format.
        const char* q = p + 1;
        std::string exp(1, mark);
        if (q != last && (*q == '+' || *q == '-')) exp += *q++;
        if (q != last && IsDigit(*q, false)) {
            while (q != last && IsDigit(*q, false)) exp += *q++;
            text += exp;
            p = q;
            hasExponent = true;
        }
    }
    if (format == std::chars_format::scientific && !hasExponent) return invalid;

    // strtod sets errno on a range error but does not clear it on success, so an older error would
    // otherwise be taken for this one.
    errno = 0;
    double parsed = std::strtod(text.c_str(), nullptr);
    // Only overflow to infinity and underflow to zero count as out of range. Some C libraries also
    // set ERANGE for tiny values that still have a nonzero result, and those are kept.
    if (errno == ERANGE && (std::isinf(parsed) || parsed == 0))
        return {p, std::errc::result_out_of_range};
    value = parsed;
    return {p, std::errc{}};
}

}  // namespace engine
