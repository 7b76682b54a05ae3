#pragma once
// Typed access to single preference keys, adding the text encodings of 64-bit integers and
// doubles and the 0/1 encoding of booleans on top of the store's native entries.
#include "engine/core/NumberFormat.h"

#include <fmt/format.h>

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

/// A key given as an object rather than a text: its text form is the key.
template <class T>
concept LocalSaveKeyObject = !std::convertible_to<const T&, std::string_view>;

class LocalSave {
public:
    static int32_t GetInt(std::string_view key, int32_t defaultValue);
    static void SetInt(std::string_view key, int32_t value);
    template <LocalSaveKeyObject K>
    static int32_t GetInt(const K& key, int32_t defaultValue) {
        return GetInt(std::string_view(KeyText(key)), defaultValue);
    }
    template <LocalSaveKeyObject K>
    static void SetInt(const K& key, int32_t value) {
        SetInt(std::string_view(KeyText(key)), value);
    }

    static float GetFloat(std::string_view key, float defaultValue);
    static void SetFloat(std::string_view key, float value);
    static std::string GetString(std::string_view key, std::string_view defaultValue);
    static void SetString(std::string_view key, std::string_view value);

    /// Stored as the integer 1 or 0; only 1 reads as true, a missing key reads as the default.
    static bool GetBool(std::string_view key, bool defaultValue);
    static void SetBool(std::string_view key, bool value);
    /// Stored as text in the general format with 15 significant digits ("1234.5", "1E+15",
    /// "NaN"); a text that is not a number reads as 0.
    static double GetDouble(std::string_view key, double defaultValue);
    static void SetDouble(std::string_view key, double value);
    /// Stored as decimal text ("-1"); a text that is not a 64-bit integer reads as 0.
    static int64_t GetLong(std::string_view key, int64_t defaultValue);
    static void SetLong(std::string_view key, int64_t value);

    static bool HasKey(std::string_view key);
    static void DeleteAll();

    /// The text form of a key object: numbers in their en-US text, anything else through its
    /// formatter.
    template <class K>
    static std::string KeyText(const K& key) {
        if constexpr (std::is_same_v<K, bool>)
            return key ? "True" : "False";
        else if constexpr (std::is_integral_v<K>)
            return engine::NumberFormat::Integer(key);
        else if constexpr (std::is_floating_point_v<K>)
            return engine::NumberFormat::General(key, 15);
        else
            return fmt::format("{}", key);
    }
};
