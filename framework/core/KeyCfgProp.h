#pragma once
// Persistent keyed properties: a value loaded from its preference key once, at construction,
// written back on every assignment, and announcing every assignment (also of an equal value)
// through OnChange (new, old) and then OnChangeAct. The JSON list entry is in KeyListCfgProp.h,
// so only its users parse JSON.
#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "framework/core/LocalSave.h"
#include "framework/core/OnChangeTrigger.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

template <class T>
class KeyCfgProp : public OnChangeTrigger {
public:
    /// Not persistent: the value lives in the object only.
    explicit KeyCfgProp(T defaultValue) : _val(std::move(defaultValue)) {}
    /// Persistent when `key` is not empty. The base type stores nothing, so its value starts as
    /// the default; subclasses load theirs in their constructors, where their LoadVal is
    /// reachable.
    KeyCfgProp(std::string key, T defaultValue)
        : _key(std::move(key)), _mIsPersistent(!_key.empty()), _val(std::move(defaultValue)) {}
    ~KeyCfgProp() override = default;
    // Listeners hold on to the property itself, so it never moves.
    KeyCfgProp(const KeyCfgProp&) = delete;
    KeyCfgProp& operator=(const KeyCfgProp&) = delete;

    const std::string& Key() const { return _key; }
    const T& Val() const { return _val; }
    /// Writes the store first, so listeners already find the new value there.
    void SetVal(T value) {
        if (_mIsPersistent) SaveVal(_key, value);
        T old = std::move(_val);
        _val = std::move(value);
        OnChange.Invoke(_val, old);
        _OnChangeAct.Invoke();
    }

    engine::Event<>& OnChangeAct() override { return _OnChangeAct; }
    virtual void SaveVal(const std::string& key, const T& value) {}
    virtual T LoadVal(const std::string& key, const T& defaultValue) { return defaultValue; }
    /// Writes the current value without raising events; meant for persistent properties.
    virtual void Save() { SaveVal(_key, _val); }

protected:
    /// Replaces the default given to the constructor by the stored value.
    void LoadFromStore() {
        if (_mIsPersistent) _val = LoadVal(_key, _val);
    }

    std::string _key;
    bool _mIsPersistent = false;
    T _val;

public:
    /// (new value, old value).
    engine::Event<T, T> OnChange;

protected:
    engine::Event<> _OnChangeAct;
};

/// A native integer entry.
class KeyIntCfgProp : public KeyCfgProp<int32_t> {
public:
    KeyIntCfgProp(std::string key, int32_t defaultValue);
    /// For levels and counts: a stored value outside [min, max] (an edited or damaged save)
    /// loads as the default, with a warning naming the key, since arithmetic on it would
    /// overflow or the model could never reach it.
    KeyIntCfgProp(std::string key, int32_t defaultValue, int32_t min, int32_t max);
    void SaveVal(const std::string& key, const int32_t& value) override;
    int32_t LoadVal(const std::string& key, const int32_t& defaultValue) override;
};

/// A native integer entry, 1 or 0; any integer but 1 (or an entry of another type) loads false.
class KeyBoolCfgProp : public KeyCfgProp<bool> {
public:
    KeyBoolCfgProp(std::string key, bool defaultValue);
    void SaveVal(const std::string& key, const bool& value) override;
    bool LoadVal(const std::string& key, const bool& defaultValue) override;
};

/// A native float entry.
class KeyFloatCfgProp : public KeyCfgProp<float> {
public:
    KeyFloatCfgProp(std::string key, float defaultValue);
    void SaveVal(const std::string& key, const float& value) override;
    float LoadVal(const std::string& key, const float& defaultValue) override;
};

/// A text entry with 15 significant digits; a text that is not a number loads as 0.
class KeyDoubleCfgProp : public KeyCfgProp<double> {
public:
    KeyDoubleCfgProp(std::string key, double defaultValue);
    /// For balances and times: a stored value outside [min, max], or not finite, loads as the
    /// default with a warning naming the key; a NaN balance would pass every price check, and
    /// a negative one could never buy anything again.
    KeyDoubleCfgProp(std::string key, double defaultValue, double min, double max);
    void SaveVal(const std::string& key, const double& value) override;
    double LoadVal(const std::string& key, const double& defaultValue) override;
};

/// A decimal text entry; a text that is not a 64-bit integer loads as 0.
class KeyLongCfgProp : public KeyCfgProp<int64_t> {
public:
    KeyLongCfgProp(std::string key, int64_t defaultValue);
    void SaveVal(const std::string& key, const int64_t& value) override;
    int64_t LoadVal(const std::string& key, const int64_t& defaultValue) override;
};

/// A native text entry.
class KeyStringCfgProp : public KeyCfgProp<std::string> {
public:
    KeyStringCfgProp(std::string key, std::string defaultValue);
    void SaveVal(const std::string& key, const std::string& value) override;
    std::string LoadVal(const std::string& key, const std::string& defaultValue) override;
};

/// Decimal elements joined by ","; an empty text is an empty list, and an element that is not
/// an integer is skipped with a warning.
class KeyIntListCfgProp : public KeyCfgProp<std::vector<int32_t>> {
public:
    KeyIntListCfgProp(std::string key, std::vector<int32_t> defaultValue);
    void SaveVal(const std::string& key, const std::vector<int32_t>& value) override;
    std::vector<int32_t> LoadVal(const std::string& key,
                                 const std::vector<int32_t>& defaultValue) override;
};
