#pragma once
// One row of the shop: what the item gives, its icon and its price in diamonds, with the buy
// button. Time warps show the coins they would pay now; boosts show their duration.
#include "engine/core/Subscription.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"

class ShopItemInfo;

class GroupItemView {
public:
    /// Flying coins sent from a time warp's row to the coin counter.
    static constexpr int kFlyCoinCount = 20;

    explicit GroupItemView(engine::GameObject* go);
    virtual ~GroupItemView() = default;
    GroupItemView(const GroupItemView&) = delete;
    GroupItemView& operator=(const GroupItemView&) = delete;

    engine::Ref<engine::GameObject> ItemGO;
    engine::Ref<engine::Transform> Trans;
    engine::Ref<engine::Text> txtTitle;
    engine::Ref<engine::UIImage> imgIcon;
    engine::Ref<engine::Text> txtMul;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Text> txtCost;
    ShopItemInfo* info = nullptr;

    virtual void SetData(ShopItemInfo* item);
    virtual void Clear();
    virtual void Refresh() {}
    /// Buys a boost; a time warp's row overrides it.
    virtual void OnClick();

protected:
    /// The world point under the row, where effects launched from it start.
    engine::Vector3 WorldPos() const;

private:
    engine::Subscription mClick;
};

class TimeWarpView final : public GroupItemView {
public:
    using GroupItemView::GroupItemView;
    void SetData(ShopItemInfo* item) override;
    void Refresh() override;
    void OnClick() override;
};

class BoostView final : public GroupItemView {
public:
    using GroupItemView::GroupItemView;
    void SetData(ShopItemInfo* item) override;
    void Refresh() override;
};
