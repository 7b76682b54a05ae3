#pragma once
// Text to typed value, as table cells and list pieces are converted: int, 64-bit int, float,
// bool ("True"/"False", any letter case), text, and enumerations with EnumTraits. Numbers
// follow en-US rules whatever the machine's locale.
#include "engine/core/Text.h"
#include "framework/data/EnumTraits.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace parse_detail {
bool ParseBool(std::string_view text, bool& out);
bool ParseInt(std::string_view text, int32_t& out);
bool ParseLong(std::string_view text, int64_t& out);
bool ParseFloat(std::string_view text, float& out);
void ReportFailure(std::string_view type, std::string_view text, std::string_view error);
}  // namespace parse_detail

template <class T>
concept ParsableValue = std::same_as<T, std::string> || std::same_as<T, int32_t> ||
    std::same_as<T, int64_t> || std::same_as<T, float> || std::same_as<T, bool> || TableEnum<T>;

/// The name a value type goes by in messages.
template <ParsableValue T>
constexpr std::string_view ValueTypeName() {
    if constexpr (std::same_as<T, std::string>)
        return "string";
    else if constexpr (std::same_as<T, int32_t>)
        return "int";
    else if constexpr (std::same_as<T, int64_t>)
        return "long";
    else if constexpr (std::same_as<T, float>)
        return "float";
    else if constexpr (std::same_as<T, bool>)
        return "bool";
    else
        return EnumTraits<T>::Name;
}

/// The empty text gives T's default (the empty text for text); anything else is trimmed and
/// converted. A failed conversion logs "ParseValue type:…, value:…, failed: …" and gives
/// nothing.
template <ParsableValue T>
std::optional<T> ParseValue(std::string_view text) {
    if (text.empty()) return T{};
    const std::string_view trimmed = engine::text::Trim(text);
    auto fail = [&](std::string_view error) -> std::optional<T> {
        parse_detail::ReportFailure(ValueTypeName<T>(), text, error);
        return std::nullopt;
    };
    if constexpr (std::same_as<T, std::string>) {
        return std::string(trimmed);
    } else if constexpr (TableEnum<T>) {
        if (auto value = EnumFromText<T>(trimmed)) return value;
        return fail("the text names no member");
    } else if constexpr (std::same_as<T, bool>) {
        bool value = false;
        if (parse_detail::ParseBool(trimmed, value)) return value;
        return fail("the text is neither True nor False");
    } else if constexpr (std::same_as<T, float>) {
        float value = 0;
        if (trimmed == "0" || parse_detail::ParseFloat(trimmed, value)) return value;
        return fail("the text is not a finite number");
    } else if constexpr (std::same_as<T, int32_t>) {
        int32_t value = 0;
        if (parse_detail::ParseInt(trimmed, value)) return value;
        return fail("the text is not a 32-bit decimal integer");
    } else {
        int64_t value = 0;
        if (parse_detail::ParseLong(trimmed, value)) return value;
        return fail("the text is not a 64-bit decimal integer");
    }
}
