#pragma once
// Names and values of the enumerations that table cells and parsed values may hold. Each such
// enumeration specialises EnumTraits next to its declaration with its name as well:
//
//     template <> struct engine::EnumTraits<RewardType> {
//         static constexpr std::string_view Name = "RewardType";
//         static constexpr EnumMember<RewardType> Members[] = {{"Coin", RewardType::Coin}, ...};
//     };
#include "engine/core/EnumNames.h"
#include "engine/core/Text.h"

#include <charconv>
#include <concepts>
#include <optional>
#include <string_view>
#include <type_traits>

using engine::EnumMember;
using engine::EnumName;
using engine::EnumTraits;

template <class E>
concept TableEnum = std::is_enum_v<E> && requires {
    EnumTraits<E>::Name;
    EnumTraits<E>::Members;
};

/// The member named `text` (letter case ignored) or, for a decimal number, the member with that
/// value. A number that no member carries is refused like an unknown name: tables that name a
/// kind the game does not have are content errors, not new kinds.
template <TableEnum E>
std::optional<E> EnumFromText(std::string_view text) {
    for (const auto& m : EnumTraits<E>::Members)
        if (engine::text::EqualsIgnoreCase(m.name, text)) return m.value;
    std::string_view digits = text;
    if (!digits.empty() && digits.front() == '+')
        digits.remove_prefix(1);  // from_chars takes '-' only
    long long number = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (ec != std::errc() || end != digits.data() + digits.size() || digits.empty())
        return std::nullopt;
    for (const auto& m : EnumTraits<E>::Members)
        if (static_cast<long long>(m.value) == number) return m.value;
    return std::nullopt;
}
