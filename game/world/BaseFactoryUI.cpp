#include "game/world/BaseFactoryUI.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "framework/core/Util.h"
#include "game/economy/FactoryInfo.h"
#include "game/economy/SpendCoinAttr.h"

void BaseFactoryUI::SetData(FactoryInfo* info) {
    mFactoryInfo = info;
    mCountDown = std::make_unique<CountDown>(
        REFRESH_INTERVAL, [this] { FixedLogicUpdate(); }, "BaseFactoryUI");
}

void BaseFactoryUI::FixedLogicUpdate() {
    if (!mFactoryInfo || !mFactoryInfo->IsUnlock()) {
        Util::SetExpandActive(mGateMainCoinTxt.Get(), false);
        Util::SetExpandActive(mGateMainInfoTxt.Get(), false);
        Util::SetExpandActive(mGateCheckTimeCoinTxt.Get(), false);
        Util::SetExpandActive(mGateCheckTimeInfoTxt.Get(), false);
        return;
    }
    if (mFactoryInfo->mAttrGateMainLV)
        ShowAttr(*mFactoryInfo->mAttrGateMainLV, mGateMainInfoTxt.Get(), mGateMainCoinTxt.Get());
    if (mFactoryInfo->mAttrGateCheckTimeLV)
        ShowAttr(*mFactoryInfo->mAttrGateCheckTimeLV, mGateCheckTimeInfoTxt.Get(),
                 mGateCheckTimeCoinTxt.Get());
}

void BaseFactoryUI::ShowAttr(const SpendCoinAttr& attr, engine::Text* info, engine::Text* coin) {
    Util::SetExpandActive(info, true);
    Util::SetText(info, "LV{0}", attr.Level());
    if (attr.IsMaxLevel()) {
        Util::SetExpandActive(coin, false);
        return;
    }
    Util::SetExpandActive(coin, true);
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
