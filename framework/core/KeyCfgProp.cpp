/*
 * Connects each property type to the LocalSave getter and setter for its value. The base
 * constructor keeps the key and the default, then LoadFromStore in the subclass constructor body
 * swaps the default for what LoadVal returns. Later assignments go through SetVal, which calls
 * SaveVal before the value changes. The ranged constructors add a check after the load, and the
 * integer list converts itself to and from comma-separated text.
 */
#include "framework/core/KeyCfgProp.h"

#include "engine/core/NumberFormat.h"
#include "framework/core/LocalSave.h"
#include "framework/core/SaveSchema.h"

#include <cmath>

using engine::NumberFormat;

KeyIntCfgProp::KeyIntCfgProp(std::string key, int32_t defaultValue)
    : KeyCfgProp(std::move(key), defaultValue) {
    // Virtual calls made here stop at this class, so a LoadVal overridden in a further subclass
    // would not serve this first load.
    LoadFromStore();
}
void KeyIntCfgProp::SaveVal(const std::string& key, const int32_t& value) {
    LocalSave::SetInt(key, value);
}
// The delegated constructor has already loaded the value when the body runs, so the check sees the
// stored number, or the default if the key is missing. With default 1 and range 1..99, a stored
// 500 becomes 1.
KeyIntCfgProp::KeyIntCfgProp(std::string key, int32_t defaultValue, int32_t min, int32_t max)
    : KeyIntCfgProp(std::move(key), defaultValue) {
    const SaveKeyRange range{static_cast<double>(min), static_cast<double>(max)};
    if (_mIsPersistent) SaveSchema::DeclareRange(_key, SaveKeyKind::Int, range);
    if (range.Contains(_val)) return;
    engine::LogWarning("KeyIntCfgProp key {}: stored value {} is outside {}..{}; loading {}", _key,
                       _val, min, max, defaultValue);
    // Set directly, not through SetVal: no event is raised, and the store keeps the rejected
    // number until the next SetVal or Save.
    _val = defaultValue;
}
int32_t KeyIntCfgProp::LoadVal(const std::string& key, const int32_t& defaultValue) {
    return LocalSave::GetInt(key, defaultValue);
}

KeyBoolCfgProp::KeyBoolCfgProp(std::string key, bool defaultValue)
    : KeyCfgProp(std::move(key), defaultValue) {
    LoadFromStore();
}
void KeyBoolCfgProp::SaveVal(const std::string& key, const bool& value) {
    LocalSave::SetBool(key, value);
}
bool KeyBoolCfgProp::LoadVal(const std::string& key, const bool& defaultValue) {
    return LocalSave::GetBool(key, defaultValue);
}

KeyFloatCfgProp::KeyFloatCfgProp(std::string key, float defaultValue)
    : KeyCfgProp(std::move(key), defaultValue) {
    LoadFromStore();
}
void KeyFloatCfgProp::SaveVal(const std::string& key, const float& value) {
    LocalSave::SetFloat(key, value);
}
float KeyFloatCfgProp::LoadVal(const std::string& key, const float& defaultValue) {
    return LocalSave::GetFloat(key, defaultValue);
}

KeyDoubleCfgProp::KeyDoubleCfgProp(std::string key, double defaultValue)
    : KeyCfgProp(std::move(key), defaultValue) {
    LoadFromStore();
}
void KeyDoubleCfgProp::SaveVal(const std::string& key, const double& value) {
    LocalSave::SetDouble(key, value);
}
KeyDoubleCfgProp::KeyDoubleCfgProp(std::string key, double defaultValue, double min, double max)
    : KeyDoubleCfgProp(std::move(key), defaultValue) {
    const SaveKeyRange range{min, max};
    if (_mIsPersistent) SaveSchema::DeclareRange(_key, SaveKeyKind::Double, range);
    if (range.Contains(_val)) return;  // false for NaN as well
    engine::LogWarning("KeyDoubleCfgProp key {}: stored value {} is outside {}..{}; loading {}",
                       _key, NumberFormat::General(_val, 15), NumberFormat::General(min, 15),
                       NumberFormat::General(max, 15), NumberFormat::General(defaultValue, 15));
    _val = defaultValue;
}
double KeyDoubleCfgProp::LoadVal(const std::string& key, const double& defaultValue) {
    return LocalSave::GetDouble(key, defaultValue);
}

KeyLongCfgProp::KeyLongCfgProp(std::string key, int64_t defaultValue)
    : KeyCfgProp(std::move(key), defaultValue) {
    LoadFromStore();
}
void KeyLongCfgProp::SaveVal(const std::string& key, const int64_t& value) {
    LocalSave::SetLong(key, value);
}
int64_t KeyLongCfgProp::LoadVal(const std::string& key, const int64_t& defaultValue) {
    return LocalSave::GetLong(key, defaultValue);
}

KeyStringCfgProp::KeyStringCfgProp(std::string key, std::string defaultValue)
    : KeyCfgProp(std::move(key), std::move(defaultValue)) {
    LoadFromStore();
}
void KeyStringCfgProp::SaveVal(const std::string& key, const std::string& value) {
    LocalSave::SetString(key, value);
}
std::string KeyStringCfgProp::LoadVal(const std::string& key, const std::string& defaultValue) {
    return LocalSave::GetString(key, defaultValue);
}

KeyIntListCfgProp::KeyIntListCfgProp(std::string key, std::vector<int32_t> defaultValue)
    : KeyCfgProp(std::move(key), std::move(defaultValue)) {
    LoadFromStore();
}

void KeyIntListCfgProp::SaveVal(const std::string& key, const std::vector<int32_t>& value) {
    std::string text;
    for (size_t i = 0; i < value.size(); ++i) {
        // The comma precedes every element but the first, so {3, -1, 20} becomes "3,-1,20", with
        // no trailing comma that LoadVal would read as an extra piece.
        if (i > 0) text.push_back(',');
        text += NumberFormat::Integer(value[i]);
    }
    engine::LogInfo("KeyIntListCfgProp SaveVal key {} val {} str {}", key, value.size(), text);
    LocalSave::SetString(key, text);
}

std::vector<int32_t> KeyIntListCfgProp::LoadVal(const std::string& key,
                                                const std::vector<int32_t>& defaultValue) {
    // Tells a key that was never saved, which gives the default, from a saved empty list, which
    // must stay empty.
    if (!LocalSave::HasKey(key)) return defaultValue;
    std::string text = LocalSave::GetString(key, "");
    engine::LogInfo("KeyIntListCfgProp LoadVal key " + key + " str " + text);
    std::vector<int32_t> list;
    if (text.empty()) return list;
    std::string_view rest = text;
    // "4,x,7" gives {4, 7}: a skipped element shifts the later ones down. The break comes after
    // the parse because the last piece has no comma behind it.
    while (true) {
        size_t comma = rest.find(',');
        std::string_view piece = rest.substr(0, comma);
        int32_t element = 0;
        if (NumberFormat::TryParseInt32(piece, element))
            list.push_back(element);
        else
            engine::LogWarning("KeyIntListCfgProp key {} skips \"{}\", which is not an integer",
                               key, piece);
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    return list;
}
