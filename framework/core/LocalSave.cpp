/*
 * Maps typed values onto PlayerPrefs entries. Integers, floats and strings pass straight through,
 * while booleans become integers and doubles and 64-bit integers become text, converted back on
 * reading. Read a key with the getter that matches its setter, since the entry itself does not
 * record which of these encodings was used.
 */
#include "framework/core/LocalSave.h"

#include "engine/store/PlayerPrefs.h"

using engine::NumberFormat;
using engine::PlayerPrefs;

int32_t LocalSave::GetInt(std::string_view key, int32_t defaultValue) {
    return PlayerPrefs::GetInt(key, defaultValue);
}

void LocalSave::SetInt(std::string_view key, int32_t value) {
    PlayerPrefs::SetInt(key, value);
}

float LocalSave::GetFloat(std::string_view key, float defaultValue) {
    return PlayerPrefs::GetFloat(key, defaultValue);
}

void LocalSave::SetFloat(std::string_view key, float value) {
    PlayerPrefs::SetFloat(key, value);
}

std::string LocalSave::GetString(std::string_view key, std::string_view defaultValue) {
    return PlayerPrefs::GetString(key, defaultValue);
}

void LocalSave::SetString(std::string_view key, std::string_view value) {
    PlayerPrefs::SetString(key, value);
}

bool LocalSave::GetBool(std::string_view key, bool defaultValue) {
    // Once the key exists defaultValue plays no part: a stored 2 gives false even when the default
    // is true.
    if (!PlayerPrefs::HasKey(key)) return defaultValue;
    return PlayerPrefs::GetInt(key, 0) == 1;
}

void LocalSave::SetBool(std::string_view key, bool value) {
    PlayerPrefs::SetInt(key, value ? 1 : 0);
}

// A missing key reads the default's own text, so the default is rounded to 15 digits exactly
// as a stored value would be.
double LocalSave::GetDouble(std::string_view key, double defaultValue) {
    // The parse result is ignored, so this 0 is what unreadable text yields, whatever defaultValue
    // is.
    double value = 0;
    NumberFormat::TryParseDouble(
        PlayerPrefs::GetString(key, NumberFormat::General(defaultValue, 15)), value);
    return value;
}

void LocalSave::SetDouble(std::string_view key, double value) {
    // Rounding can change the value: 0.1 + 0.2 is stored as "0.3".
    PlayerPrefs::SetString(key, NumberFormat::General(value, 15));
}

int64_t LocalSave::GetLong(std::string_view key, int64_t defaultValue) {
    int64_t value = 0;
    NumberFormat::TryParseInt64(PlayerPrefs::GetString(key, NumberFormat::Integer(defaultValue)),
                                value);
    return value;
}

void LocalSave::SetLong(std::string_view key, int64_t value) {
    // Text holds values beyond the 32-bit range of SetInt, such as 5000000000.
    PlayerPrefs::SetString(key, NumberFormat::Integer(value));
}

bool LocalSave::HasKey(std::string_view key) {
    return PlayerPrefs::HasKey(key);
}

void LocalSave::DeleteAll() {
    PlayerPrefs::DeleteAll();
}
