#pragma once
// Double <-> text with the results of std::to_chars / std::from_chars, built on the C library's
// printf and strtod. The browser build's C++ library converts only integers; its <charconv>
// names these as the standard overloads. The desktop builds compile them too, so the tests can
// hold them against their own library's conversions.
#include <charconv>

namespace engine {

/// The shortest text that reads back to `value`, fixed or scientific, whichever is shorter
/// (fixed on a tie).
std::to_chars_result DoubleToChars(char* first, char* last, double value);
/// The shortest text in that format that reads back to `value`.
std::to_chars_result DoubleToChars(char* first, char* last, double value, std::chars_format format);
/// `precision` digits, as printf's %e, %f, %g or %a.
std::to_chars_result DoubleToChars(char* first, char* last, double value, std::chars_format format,
                                   int precision);
std::from_chars_result DoubleFromChars(const char* first, const char* last, double& value,
                                       std::chars_format format = std::chars_format::general);

}  // namespace engine
