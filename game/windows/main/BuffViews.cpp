/*
 * Writes the remaining time and the bar of running buffs, and shows or hides the profit offer. The
 * two time views are handed their values by the caller, while ProfitBtn reads the multiplier from
 * ShopMgr itself.
 */
#include "game/windows/main/BuffViews.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "framework/core/Util.h"
#include "game/economy/ShopMgr.h"

#include <algorithm>

void TopBuffView::RefreshView(float leftTime, float maxTime) {
    Util::SetText(txtLeftTime.Get(), "{0}", Util::GetTimeDesc(leftTime, true));
    // 30 of 120 seconds fills 0.25 and 150 of 120 is held at 1. A maxTime of zero or less gives an
    // empty bar instead of a division by zero.
    if (imgProgress)
        imgProgress->SetFillAmount(maxTime > 0 ? std::clamp(leftTime / maxTime, 0.f, 1.f) : 0.f);
}

const engine::ComponentFields& TopBuffView::Fields() {
    static const engine::ComponentFields table{GS_FIELDS(TopBuffView, imgProgress, txtLeftTime)};
    return table;
}

// The second parameter is ignored, as this view has no bar.
void LeftBuffView::RefreshView(float leftTime, float) {
    Util::SetText(txtLeftTime.Get(), "{0}", Util::GetTimeDesc(leftTime, true));
}

const engine::ComponentFields& LeftBuffView::Fields() {
    static const engine::ComponentFields table{GS_FIELDS(LeftBuffView, txtLeftTime)};
    return table;
}

void ProfitBtn::RefreshView() {
    // Exactly 1 means no multiplier is running; any other value, such as 2, hides the whole
    // button.
    if (ShopMgr::Instance().mStateProfitMulti.Val() == 1.0f) {
        gameObject()->SetActive(true);
        if (btnMain) btnMain->SetInteractable(true);
        if (txtDesc) txtDesc->gameObject()->SetActive(false);
        if (txtLeftTime) txtLeftTime->gameObject()->SetActive(false);
    } else {
        gameObject()->SetActive(false);
    }
}

const engine::ComponentFields& ProfitBtn::Fields() {
    static const engine::ComponentFields table{GS_FIELDS(ProfitBtn, btnMain, txtDesc, txtLeftTime)};
    return table;
}
