#pragma once
// One slot of the prize wheel: turned to its place on the wheel, with the prize's icon and
// amount.
#include "engine/scene/Object.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"

class SpinInfo;

class SpinView {
public:
    explicit SpinView(engine::GameObject* go);

    engine::GameObject* ItemGO() const { return mItemGO.Get(); }
    engine::Ref<engine::UIImage> imgIcon;
    engine::Ref<engine::Text> txtCount;
    const SpinInfo* spinInfo = nullptr;
    /// Degrees about the wheel's axis; slot 0 at the top, the others clockwise.
    float angle = 0;

    /// Shows the slot's prize as of now; an item slot keeps the template's icon and text.
    void SetData(const SpinInfo& info, float angle);
    void Clear();

private:
    engine::Ref<engine::GameObject> mItemGO;
};
