#pragma once
// One prompt that waits as an icon in the main display's left column until the player taps it.
// Its source raises it; closing its window hands it back (Recycle), which frees its place under
// the source's limit of pending tips.
#include <cstdint>
#include <string>

enum class TipType : int32_t { Guide = 0, News = 1, Gift = 2 };

class TipInfo {
public:
    static constexpr const char* DefaultIcon = "tip!03";

    virtual ~TipInfo() = default;

    TipType tipType{};
    /// Icon name in the "UI" atlas for the base GetIconStr.
    std::string Icon;
    /// Whether the source may raise it.
    bool canUse = true;

    void Init(TipType type) { tipType = type; }

    virtual void Use() { canUse = false; }
    virtual void Recycle() { canUse = true; }
    virtual void LogicUpdate() {}
    virtual std::string GetIconStr() const { return Icon.empty() ? DefaultIcon : Icon; }
};
