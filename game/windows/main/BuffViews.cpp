/*
 * Three small displays for timed buffs, each drawn from values its caller supplies or from the
 * shop's profit multiplier. None of them counts time itself, so they show only what the latest
 * RefreshView call gave them. Their controls come from the prefab fields, and the optional ones
 * are skipped when missing.
 */
#include "game/windows/main/BuffViews.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "framework/core/Util.h"
#include "game/economy/ShopMgr.h"

#include <algorithm>

void TopBuffView::RefreshView(float leftTime, float maxTime) {
    Util::SetText(txtLeftTime.Get(), "{0}", Util::GetTimeDesc(leftTime, true));
    // With 30 of 120 seconds left the bar is a quarter full. The clamp covers a time left above
    // the maximum or below 0, and a maximum of 0 gives an empty bar.
    if (imgProgress)
        imgProgress->SetFillAmount(maxTime > 0 ? std::clamp(leftTime / maxTime, 0.f, 1.f) : 0.f);
}

void TopBuffView::Deserialize(const nlohmann::json& fields, engine::PrefabContext& context) {
    engine::prefab::ReadRef(fields, "imgProgress", imgProgress, context);
    engine::prefab::ReadRef(fields, "txtLeftTime", txtLeftTime, context);
}

// This display has no bar, so the maximum time goes unused.
void LeftBuffView::RefreshView(float leftTime, float) {
    Util::SetText(txtLeftTime.Get(), "{0}", Util::GetTimeDesc(leftTime, true));
}

void LeftBuffView::Deserialize(const nlohmann::json& fields, engine::PrefabContext& context) {
    engine::prefab::ReadRef(fields, "txtLeftTime", txtLeftTime, context);
}

void ProfitBtn::RefreshView() {
    // A multiplier of exactly 1 means no profit buff is running. Any other value hides the whole
    // object, and a later call from outside has to bring it back.
    if (ShopMgr::Instance().mStateProfitMulti.Val() == 1.0f) {
        gameObject()->SetActive(true);
        if (btnMain) btnMain->SetInteractable(true);
        if (txtDesc) txtDesc->gameObject()->SetActive(false);
        if (txtLeftTime) txtLeftTime->gameObject()->SetActive(false);
    } else {
        gameObject()->SetActive(false);
    }
}

void ProfitBtn::Deserialize(const nlohmann::json& fields, engine::PrefabContext& context) {
    engine::prefab::ReadRef(fields, "btnMain", btnMain, context);
    engine::prefab::ReadRef(fields, "txtDesc", txtDesc, context);
    engine::prefab::ReadRef(fields, "txtLeftTime", txtLeftTime, context);
}
