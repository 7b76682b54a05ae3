/*
 * Slots a pooled mask into the sibling order just under a window, and frees it by changing only
 * its state and visibility.
 */
#include "framework/ui/MaskItemView.h"

#include "engine/scene/Transform.h"

namespace Vornex::UI {

void MaskItemView::SetData(engine::Transform* winTR) {
    engine::GameObject* go = ItemGO();
    if (!go || !winTR) return;
    go->SetLayer(winTR->gameObject()->layer());
    go->SetName("Mask");
    go->transform()->SetParent(winTR->parent(), false);
    // Read after the reparenting; a window at 3 gives mask 3, window 4.
    const int i = winTR->GetSiblingIndex();
    go->transform()->SetSiblingIndex(i);
    winTR->SetSiblingIndex(i + 1);
    mState = UIMaskState::Use;
    go->SetActive(true);
}

void MaskItemView::ClearData() {
    mState = UIMaskState::None;
    if (engine::GameObject* go = ItemGO()) go->SetActive(false);
}

}  // namespace Vornex::UI
