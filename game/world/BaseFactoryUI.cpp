/*
 * Writes the level and the remaining price of two factory attributes on their labels. SetData
 * keeps the factory and creates a countdown, LogicUpdate ticks it, and the countdown calls
 * FixedLogicUpdate. That either hides all four texts or passes each attribute to ShowAttr. Until
 * SetData has run there is no countdown, so LogicUpdate does nothing.
 */
#include "game/world/BaseFactoryUI.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "framework/core/Util.h"
#include "game/economy/FactoryInfo.h"
#include "game/economy/SpendCoinAttr.h"

void BaseFactoryUI::SetData(FactoryInfo* info) {
    mFactoryInfo = info;
    // The callback holds a bare this, so the countdown must not outlive the component; owning it
    // here ensures that. A second SetData replaces it rather than adding another.
    mCountDown = std::make_unique<CountDown>(
        REFRESH_INTERVAL, [this] { FixedLogicUpdate(); }, "BaseFactoryUI");
}

namespace {

// The price shows with its coin icon beside it ("CoinIcon", a sibling of the amount): one
// without the other reads as a price of nothing.
void ShowPrice(engine::Text* coin, bool shown) {
    Util::SetExpandActive(coin, shown);
    engine::Transform* parent = coin ? coin->transform()->parent() : nullptr;
    if (engine::Transform* icon = parent ? parent->Find("CoinIcon") : nullptr)
        Util::SetExpandActive(icon->gameObject(), shown);
}

}  // namespace

void BaseFactoryUI::FixedLogicUpdate() {
    if (!mFactoryInfo || !mFactoryInfo->IsUnlock()) {
        ShowPrice(mGateMainCoinTxt.Get(), false);
        Util::SetExpandActive(mGateMainInfoTxt.Get(), false);
        ShowPrice(mGateCheckTimeCoinTxt.Get(), false);
        Util::SetExpandActive(mGateCheckTimeInfoTxt.Get(), false);
        return;
    }
    // An attribute that is null leaves its two texts as they were.
    if (mFactoryInfo->mAttrGateMainLV)
        ShowAttr(*mFactoryInfo->mAttrGateMainLV, mGateMainInfoTxt.Get(), mGateMainCoinTxt.Get());
    if (mFactoryInfo->mAttrGateCheckTimeLV)
        ShowAttr(*mFactoryInfo->mAttrGateCheckTimeLV, mGateCheckTimeInfoTxt.Get(),
                 mGateCheckTimeCoinTxt.Get());
}

void BaseFactoryUI::ShowAttr(const SpendCoinAttr& attr, engine::Text* info, engine::Text* coin) {
    Util::SetExpandActive(info, true);
    Util::SetText(info, "LV{0}", attr.Level());
    // With no next level to buy, the price and its icon go while the level text stays.
    if (attr.IsMaxLevel()) {
        ShowPrice(coin, false);
        return;
    }
    // Needed on each refresh, because a locked factory or a maximum level may have hidden the
    // price before. An UpCost of 500 with 120 spent then shows 380.
    ShowPrice(coin, true);
    Util::SetText(coin, "{0}", Util::ShortStr(attr.UpCost() - attr.SpentCoin()));
}

void BaseFactoryUI::LogicUpdate() {
    if (mCountDown) mCountDown->Tick();
}

const engine::ComponentFields& BaseFactoryUI::Fields() {
    static const engine::ComponentFields table{GS_FIELDS(BaseFactoryUI, mGateMainCoinTxt,
                                                         mGateMainInfoTxt, mGateCheckTimeCoinTxt,
                                                         mGateCheckTimeInfoTxt)};
    return table;
}
