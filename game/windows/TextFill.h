#pragma once
// Table texts carry one placeholder, {0}, for the number the row is about ("Host {0} shows").
#include <string>
#include <string_view>

/// The text with every {0} replaced by value.
inline std::string FillPlaceholder(std::string text, std::string_view value) {
    for (size_t at = text.find("{0}"); at != std::string::npos;
         at = text.find("{0}", at + value.size()))
        text.replace(at, 3, value);
    return text;
}
