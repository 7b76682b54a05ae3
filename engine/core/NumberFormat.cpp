/*
 * Turns numbers into text and text into numbers without the locale having a say. Printing takes
 * two main routes: FormatScientific gets significant digits and an exponent from to_chars and lets
 * Layout place the point, while Fixed scales the value, rounds it to a whole number and cuts the
 * digits itself. Parsing trims the text, removes what from_chars would refuse, and accepts the
 * result only if from_chars reads it to the end. A failed parse leaves 0 in the output.
 */
#include "engine/core/NumberFormat.h"

#include "engine/core/Text.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <system_error>

namespace engine {
namespace {

// Lays out significant digits (no leading or trailing zeros) with decimal exponent `exp`
// (value = d.ddd × 10^exp) the way the general format does.
std::string Layout(bool negative, std::string digits, int exp, int sciThreshold) {
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    std::string out;
    if (negative) out.push_back('-');
    // Digits "15" with exp 15 and threshold 15 give "1.5E+15"; with exp -5 they give "1.5E-05",
    // the exponent padded to two digits.
    if (exp >= sciThreshold || exp <= -5) {
        out.push_back(digits[0]);
        if (digits.size() > 1) {
            out.push_back('.');
            out.append(digits, 1);
        }
        out.push_back('E');
        out.push_back(exp < 0 ? '-' : '+');
        int a = exp < 0 ? -exp : exp;
        if (a < 10) out.push_back('0');
        out += std::to_string(a);
        return out;
    }
    if (exp < 0) {
        out += "0.";
        // Digits "5" with exp -3 need two zeros after the point, giving "0.005".
        out.append(static_cast<size_t>(-exp - 1), '0');
        out += digits;
        return out;
    }
    // exp + 1 digits stand before the point: "12345" with exp 2 gives "123.45", and "15" with exp
    // 3 is filled up to "1500".
    size_t intLen = static_cast<size_t>(exp) + 1;
    if (digits.size() <= intLen) {
        out += digits;
        out.append(intLen - digits.size(), '0');
    } else {
        out.append(digits, 0, intLen);
        out.push_back('.');
        out.append(digits, intLen);
    }
    return out;
}

// Splits a to_chars scientific text ("-1.2345e+17") into sign, digits and exponent.
template <class T>
std::string FormatScientific(T value, int precision, bool shortest, int sciThreshold) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // Negative zero compares equal too, so it prints without a sign.
    if (value == 0) return "0";
    char buf[64];
    // One digit precedes the point, hence precision - 1 after it. Rounding happens here, before
    // Layout chooses the form: 999999.7 at six digits becomes 1.00000e+06 and so prints as
    // "1E+06".
    std::to_chars_result r = shortest
        ? std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific)
        : std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, precision - 1);
    std::string_view s(buf, static_cast<size_t>(r.ptr - buf));
    bool negative = false;
    if (!s.empty() && s[0] == '-') {
        negative = true;
        s.remove_prefix(1);
    }
    size_t e = s.find('e');
    std::string digits;
    for (char c : s.substr(0, e))
        if (c != '.') digits.push_back(c);
    int exp = std::atoi(std::string(s.substr(e + 1)).c_str());
    return Layout(negative, std::move(digits), exp, sciThreshold);
}

using text::Trim;

// Rounds half away from zero to `decimals` places and prints fixed, with optional groups.
std::string Fixed(double value, int decimals, bool groups) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buf[512];
    double scale = std::pow(10.0, decimals);
    double scaled = std::fabs(value) * scale;
    double rounded = std::floor(scaled + 0.5);
    // For doubles this large, adding 0.5 can itself round to a neighbouring whole number, so the
    // scaled value goes to snprintf as it is.
    if (std::fabs(scaled) >= 1e15) rounded = scaled;  // beyond exact fractional precision
    // The sign depends on the rounded value, so -0.4 with no decimals prints "0" and not "-0".
    bool negative = value < 0 && rounded != 0;
    std::snprintf(buf, sizeof buf, "%.0f", rounded);
    std::string digits(buf);
    // Keeps at least one digit before the point: 0.05 with two decimals scales to "5", is padded
    // to "005" and splits into "0" and "05".
    if (decimals > 0 && static_cast<int>(digits.size()) <= decimals)
        digits.insert(0, static_cast<size_t>(decimals - static_cast<int>(digits.size()) + 1), '0');
    std::string intPart = digits.substr(0, digits.size() - static_cast<size_t>(decimals));
    std::string frac = digits.substr(digits.size() - static_cast<size_t>(decimals));
    std::string out;
    if (negative) out.push_back('-');
    if (groups) {
        int n = static_cast<int>(intPart.size());
        for (int i = 0; i < n; ++i) {
            // n - i is the number of digits still to come, so 1234567 gets its commas before the 2
            // and the 5.
            if (i > 0 && (n - i) % 3 == 0) out.push_back(',');
            out.push_back(intPart[static_cast<size_t>(i)]);
        }
    } else {
        out += intPart;
    }
    if (decimals > 0) {
        out.push_back('.');
        out += frac;
    }
    return out;
}

template <class Int>
bool ParseInteger(std::string_view text, Int& out) {
    out = 0;
    std::string_view s = Trim(text);
    // from_chars accepts a leading minus but not a plus.
    if (!s.empty() && s[0] == '+') s.remove_prefix(1);
    if (s.empty()) return false;
    Int v{};
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    // The error code catches overflow, and the end pointer catches trailing text such as "12x".
    if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return false;
    out = v;
    return true;
}

}  // namespace

std::string NumberFormat::General(double value, int significantDigits) {
    if (significantDigits < 1) significantDigits = 15;
    return FormatScientific(value, significantDigits, false, significantDigits);
}

std::string NumberFormat::RoundTrip(double value) { return FormatScientific(value, 17, true, 15); }

// Must stay a float: widened to double first, 0.1f would need many more digits than "0.1". The 9
// has no effect in shortest mode.
std::string NumberFormat::Float(float value) { return FormatScientific(value, 9, true, 7); }

std::string NumberFormat::Percent0(double value) { return Fixed(value * 100.0, 0, false) + "%"; }

// The minus does not count towards minDigits, so -7 with three digits gives "-007".
std::string NumberFormat::ZeroPadded(double value, int minDigits) {
    std::string s = Fixed(value, 0, false);
    bool negative = !s.empty() && s[0] == '-';
    std::string digits = negative ? s.substr(1) : s;
    if (static_cast<int>(digits.size()) < minDigits)
        digits.insert(0, static_cast<size_t>(minDigits - static_cast<int>(digits.size())), '0');
    return negative ? "-" + digits : digits;
}

std::string NumberFormat::Grouped(double value, int decimals) { return Fixed(value, decimals, true); }

std::string NumberFormat::Integer(int64_t value) {
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, r.ptr);
}

bool NumberFormat::TryParseDouble(std::string_view text, double& out) {
    out = 0;
    std::string_view s = Trim(text);
    if (s.empty()) return false;
    bool negative = false;
    std::string_view body = s;
    if (body[0] == '+' || body[0] == '-') {
        negative = body[0] == '-';
        body.remove_prefix(1);
    }
    // Compared with the sign still on, so "-NaN" does not match and is refused in the loop below.
    if (text::EqualsIgnoreCase(s, "NaN")) {
        out = std::numeric_limits<double>::quiet_NaN();
        return true;
    }
    if (text::EqualsIgnoreCase(body, "Infinity") || body == "\xE2\x88\x9E") {
        out = negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
        return true;
    }
    // Group separators are allowed only in the integer part; they carry no meaning.
    std::string clean;
    clean.reserve(body.size());
    bool inInteger = true, sawDigit = false;
    for (char c : body) {
        if (c == ',' && inInteger) {
            if (!sawDigit) return false;
            continue;
        }
        // A sign is accepted only right after the exponent letter. This also stops "--5", whose
        // second minus from_chars would otherwise take as its own.
        if (c >= '0' && c <= '9') sawDigit = true;
        else if (c == '.' || c == 'e' || c == 'E') inInteger = false;
        else if ((c == '+' || c == '-') && !clean.empty() && (clean.back() == 'e' || clean.back() == 'E')) {
        } else return false;
        clean.push_back(c);
    }
    if (clean.empty() || clean[0] == 'e' || clean[0] == 'E') return false;
    if (clean == ".") return false;
    double v = 0;
    auto r = std::from_chars(clean.data(), clean.data() + clean.size(), v, std::chars_format::general);
    // Malformed text stops from_chars early: "1e" at the e, "1.2.3" at the second point.
    if (r.ptr != clean.data() + clean.size()) return false;
    // from_chars leaves v unchanged here, so the direction is read from the text: "1e999" gives
    // infinity and "1e-999" gives 0.
    if (r.ec == std::errc::result_out_of_range) {
        // Tiny values underflow to zero; huge ones become infinity.
        size_t e = clean.find_first_of("eE");
        bool hugeExp = e != std::string::npos && clean.size() > e + 1 && clean[e + 1] != '-';
        bool bigMantissa = e == std::string::npos;
        v = (hugeExp || bigMantissa) ? std::numeric_limits<double>::infinity() : 0.0;
    } else if (r.ec != std::errc()) {
        return false;
    }
    out = negative ? -v : v;
    return true;
}

bool NumberFormat::TryParseFloat(std::string_view text, float& out) {
    double d = 0;
    bool ok = TryParseDouble(text, d);
    out = static_cast<float>(d);
    return ok;
}

bool NumberFormat::TryParseInt32(std::string_view text, int32_t& out) { return ParseInteger(text, out); }
bool NumberFormat::TryParseInt64(std::string_view text, int64_t& out) { return ParseInteger(text, out); }

}  // namespace engine
