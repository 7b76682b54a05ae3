#pragma once
// Names of enumeration members, in one table beside the enumeration, so the name of a value and
// the value of a name come from the same list:
//
//     template <> struct engine::EnumTraits<AdMode> {
//         static constexpr EnumMember<AdMode> Members[] = {{"manual", AdMode::Manual}, ...};
//     };
#include <optional>
#include <string_view>
#include <type_traits>

namespace engine {

template <class E>
struct EnumMember {
    std::string_view name;
    E value;
};

template <class E>
struct EnumTraits;

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
    EnumTraits<E>::Members;
};

/// The name of the first member with that value; `otherwise` when no member has it.
template <NamedEnum E>
constexpr std::string_view EnumName(E value, std::string_view otherwise = {}) {
    for (const auto& m : EnumTraits<E>::Members)
        if (m.value == value) return m.name;
    return otherwise;
}

/// The member with exactly that name (letter case counts).
template <NamedEnum E>
constexpr std::optional<E> EnumByName(std::string_view name) {
    for (const auto& m : EnumTraits<E>::Members)
        if (m.name == name) return m.value;
    return std::nullopt;
}

}  // namespace engine
