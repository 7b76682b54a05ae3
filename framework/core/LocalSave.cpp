/*
 * Announces the key and its kind to SaveSchema, on reads as well as writes, and then goes to
 * PlayerPrefs. Integers, floats and texts use the matching native entry, booleans share the
 * integer one, and doubles and 64-bit integers travel as text. Nothing is cached here, so each
 * read asks the store again.
 */
#include "framework/core/LocalSave.h"

#include "engine/store/PlayerPrefs.h"
#include "framework/core/SaveSchema.h"

using engine::NumberFormat;
using engine::PlayerPrefs;

int32_t LocalSave::GetInt(std::string_view key, int32_t defaultValue) {
    SaveSchema::Declare(key, SaveKeyKind::Int);
    return PlayerPrefs::GetInt(key, defaultValue);
}

void LocalSave::SetInt(std::string_view key, int32_t value) {
    SaveSchema::Declare(key, SaveKeyKind::Int);
    PlayerPrefs::SetInt(key, value);
}

float LocalSave::GetFloat(std::string_view key, float defaultValue) {
    SaveSchema::Declare(key, SaveKeyKind::Float);
    return PlayerPrefs::GetFloat(key, defaultValue);
}

void LocalSave::SetFloat(std::string_view key, float value) {
    SaveSchema::Declare(key, SaveKeyKind::Float);
    PlayerPrefs::SetFloat(key, value);
}

std::string LocalSave::GetString(std::string_view key, std::string_view defaultValue) {
    SaveSchema::Declare(key, SaveKeyKind::Text);
    return PlayerPrefs::GetString(key, defaultValue);
}

void LocalSave::SetString(std::string_view key, std::string_view value) {
    SaveSchema::Declare(key, SaveKeyKind::Text);
    PlayerPrefs::SetString(key, value);
}

bool LocalSave::GetBool(std::string_view key, bool defaultValue) {
    SaveSchema::Declare(key, SaveKeyKind::Bool);
    // Reading with a fallback of 0 could not tell a missing key from a stored false, so a default
    // of true would be lost.
    if (!PlayerPrefs::HasKey(key)) return defaultValue;
    return PlayerPrefs::GetInt(key, 0) == 1;
}

void LocalSave::SetBool(std::string_view key, bool value) {
    SaveSchema::Declare(key, SaveKeyKind::Bool);
    PlayerPrefs::SetInt(key, value ? 1 : 0);
}

// A missing key reads the default's own text, so the default is rounded to 15 digits exactly
// as a stored value would be.
double LocalSave::GetDouble(std::string_view key, double defaultValue) {
    SaveSchema::Declare(key, SaveKeyKind::Double);
    double value = 0;
    // The parse result is ignored on purpose of the format: defaultValue stands in for a missing
    // key only, not for a text that fails to parse.
    NumberFormat::TryParseDouble(
        PlayerPrefs::GetString(key, NumberFormat::General(defaultValue, 15)), value);
    return value;
}

void LocalSave::SetDouble(std::string_view key, double value) {
    SaveSchema::Declare(key, SaveKeyKind::Double);
    // Digits past the fifteenth are lost: 1234567890123456 is stored as "1.23456789012346E+15" and
    // reads back as 1234567890123460.
    PlayerPrefs::SetString(key, NumberFormat::General(value, 15));
}

int64_t LocalSave::GetLong(std::string_view key, int64_t defaultValue) {
    SaveSchema::Declare(key, SaveKeyKind::Long);
    int64_t value = 0;
    NumberFormat::TryParseInt64(PlayerPrefs::GetString(key, NumberFormat::Integer(defaultValue)),
                                value);
    return value;
}

void LocalSave::SetLong(std::string_view key, int64_t value) {
    SaveSchema::Declare(key, SaveKeyKind::Long);
    PlayerPrefs::SetString(key, NumberFormat::Integer(value));
}

bool LocalSave::HasKey(std::string_view key) {
    return PlayerPrefs::HasKey(key);
}

// Properties that are already constructed keep their values in memory, and their next SetVal
// writes the key again.
void LocalSave::DeleteAll() {
    PlayerPrefs::DeleteAll();
}
