/*
 * Binds one wheel slot's object to a prize: finds its icon and text by child name once, then
 * fills, turns and shows it on request. SpinWindow later reads spinInfo and angle back to work out
 * where the wheel must stop.
 */
#include "game/windows/SpinView.h"

#include "engine/core/NumberFormat.h"
#include "engine/scene/GameObject.h"
#include "framework/core/Util.h"
#include "game/data/ResConfig.h"
#include "game/goals/SpinInfo.h"

SpinView::SpinView(engine::GameObject* go) : mItemGO(go) {
    imgIcon = Util::GetChildControl<engine::UIImage>(go, "Image");
    txtCount = Util::GetChildControl<engine::Text>(go, "Text");
}

void SpinView::SetData(const SpinInfo& info, float slotAngle) {
    engine::GameObject* go = mItemGO.Get();
    if (!go) return;
    // Keeps the address, not a copy, so the info must stay in place for as long as the view may be
    // read.
    spinInfo = &info;
    angle = slotAngle;
    go->transform()->SetLocalEulerAngles({0, 0, angle});
    const double value = info.GetRewardValue();
    const ResConfig& config = ResConfig::DefaultOrBuiltIn();
    switch (info.refSpin->RewardType) {
        case RewardType::Coin:
            Util::SetSprite(imgIcon.Get(), config.Sprite_Coin, "UI");
            // Coin prizes go through the short number form, diamonds below through the general
            // one.
            if (txtCount) txtCount->SetText(Util::ShortStr(value, false));
            break;
        case RewardType::Diamond:
            Util::SetSprite(imgIcon.Get(), config.Sprite_Diamond, "UI");
            if (txtCount) txtCount->SetText(engine::NumberFormat::General(value));
            break;
        case RewardType::Item:
            break;
    }
    go->SetActive(true);
}

void SpinView::Clear() {
    if (engine::GameObject* go = mItemGO.Get()) go->SetActive(false);
}
