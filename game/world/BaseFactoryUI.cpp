#include "game/world/BaseFactoryUI.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "framework/core/Util.h"
#include "game/economy/FactoryInfo.h"
#include "game/economy/SpendCoinAttr.h"
#include "game/world/LabelText.h"

#include <fmt/format.h>

void BaseFactoryUI::SetData(FactoryInfo* info) {
    mFactoryInfo = info;
    mCountDown = std::make_unique<CountDown>(
        REFRESH_INTERVAL, [this] { FixedLogicUpdate(); }, "BaseFactoryUI");
}

void BaseFactoryUI::FixedLogicUpdate() {
    if (!mFactoryInfo || !mFactoryInfo->IsUnlock()) {
        label::SetShown(mGateMainCoinTxt.Get(), false);
        label::SetShown(mGateMainInfoTxt.Get(), false);
        label::SetShown(mGateCheckTimeCoinTxt.Get(), false);
        label::SetShown(mGateCheckTimeInfoTxt.Get(), false);
        return;
    }
    if (mFactoryInfo->mAttrGateMainLV)
        ShowAttr(*mFactoryInfo->mAttrGateMainLV, mGateMainInfoTxt.Get(), mGateMainCoinTxt.Get());
    if (mFactoryInfo->mAttrGateCheckTimeLV)
        ShowAttr(*mFactoryInfo->mAttrGateCheckTimeLV, mGateCheckTimeInfoTxt.Get(),
                 mGateCheckTimeCoinTxt.Get());
}

void BaseFactoryUI::ShowAttr(const SpendCoinAttr& attr, engine::Text* info, engine::Text* coin) {
    label::SetShown(info, true);
    label::SetText(info, fmt::format("LV{}", attr.Level()));
    if (attr.IsMaxLevel()) {
        label::SetShown(coin, false);
        return;
    }
    label::SetShown(coin, true);
    label::SetText(coin, Util::ShortStr(attr.UpCost() - attr.SpentCoin()));
}

void BaseFactoryUI::LogicUpdate() {
    if (mCountDown) mCountDown->Tick();
}

void BaseFactoryUI::Deserialize(const nlohmann::json& fields, engine::PrefabContext& context) {
    engine::prefab::ReadRef(fields, "mGateMainCoinTxt", mGateMainCoinTxt, context);
    engine::prefab::ReadRef(fields, "mGateMainInfoTxt", mGateMainInfoTxt, context);
    engine::prefab::ReadRef(fields, "mGateCheckTimeCoinTxt", mGateCheckTimeCoinTxt, context);
    engine::prefab::ReadRef(fields, "mGateCheckTimeInfoTxt", mGateCheckTimeInfoTxt, context);
}
