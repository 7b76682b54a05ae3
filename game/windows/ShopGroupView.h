#pragma once
// A group of the shop (time warps or boosts): its title and one row per item of its type, made
// from the hidden template row and reused at every opening.
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/ui/Text.h"
#include "game/data/TableEnums.h"
#include "game/windows/GroupItemView.h"

#include <memory>
#include <vector>

class ShopGroupView {
public:
    explicit ShopGroupView(engine::GameObject* go);
    virtual ~ShopGroupView() = default;
    ShopGroupView(const ShopGroupView&) = delete;
    ShopGroupView& operator=(const ShopGroupView&) = delete;

    engine::Ref<engine::GameObject> ItemGO;
    engine::Ref<engine::Text> txtTitle;
    engine::Ref<engine::GameObject> itemPrefab;
    std::vector<std::unique_ptr<GroupItemView>> viewList;

    /// One shown row per item of the group's type; rows beyond them are hidden.
    virtual void RefreshList() = 0;
    void SetData() {}
    void ClearData() {}

protected:
    void RefreshList(ItemType type);
    virtual std::unique_ptr<GroupItemView> MakeView(engine::GameObject* row) const = 0;
};

class TimeWarpGroup final : public ShopGroupView {
public:
    using ShopGroupView::ShopGroupView;
    void RefreshList() override { ShopGroupView::RefreshList(ItemType::TimeWarp); }

protected:
    std::unique_ptr<GroupItemView> MakeView(engine::GameObject* row) const override {
        return std::make_unique<TimeWarpView>(row);
    }
};

class BoostGroup final : public ShopGroupView {
public:
    using ShopGroupView::ShopGroupView;
    void RefreshList() override { ShopGroupView::RefreshList(ItemType::Boost); }

protected:
    std::unique_ptr<GroupItemView> MakeView(engine::GameObject* row) const override {
        return std::make_unique<BoostView>(row);
    }
};
