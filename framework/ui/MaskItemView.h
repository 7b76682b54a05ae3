#pragma once
// One dimming mask of the shared pool: placed directly behind a window while it is open, hidden
// and left where it is when released, then reused by the next window that asks for a mask.
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "framework/ui/WindowInfo.h"

namespace Vornex::UI {

class MaskItemView {
public:
    explicit MaskItemView(engine::GameObject* itemGO) : mItemGO(itemGO) {}

    engine::GameObject* ItemGO() const { return mItemGO.Get(); }
    UIMaskState State() const { return mState; }
    void SetState(UIMaskState state) { mState = state; }

    /// Puts the mask on the window's layer, right behind the window, and shows it.
    void SetData(engine::Transform* winTR);
    void ClearData();

private:
    engine::Ref<engine::GameObject> mItemGO;
    UIMaskState mState = UIMaskState::None;
};

}  // namespace Vornex::UI
