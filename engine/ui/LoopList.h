#pragma once
// A recycling list on a scroll view: `count` rows (or columns) of one item template laid out
// along the scroll axis of the view's content, of which only the ones inside the viewport exist
// as objects. Rows that scroll out are hidden and reused for the rows that scroll in; each time
// an item shows a row, the fill callback gets the item and the row's index, counted from 1.
#include "engine/scene/Component.h"
#include "engine/scene/ComponentFields.h"
#include "engine/scene/InterfaceChanges.h"
#include "engine/scene/Prefab.h"
#include "engine/ui/CanvasWalk.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace engine {

class ScrollRect;

class LoopList final : public Component, public IUILayoutController {
    GS_COMPONENT(LoopList)
public:
    using FillCallback = std::function<void(GameObject* item, int index)>;
    using ItemFactory = std::function<GameObject*(Transform* parent)>;

    /// The item template as a prefab, or a function that builds one item under a parent.
    void SetItemPrefab(std::shared_ptr<Prefab> prefab) {
        mPrefab = std::move(prefab);
        InterfaceChanges::Raise();
    }
    void SetItemFactory(ItemFactory factory) {
        mFactory = std::move(factory);
        InterfaceChanges::Raise();
    }
    void SetFillCallback(FillCallback fill) {
        mFill = std::move(fill);
        InterfaceChanges::Raise();
    }

    int count() const { return mCount; }
    /// Sets the number of rows and refills the visible ones.
    void SetCount(int count);
    /// Refills every visible row (the data behind them changed).
    void RefreshAll();
    /// Scrolls so the row with that 1-based index is at the start of the viewport.
    void ScrollTo(int index);

    /// Length of an item along the scroll axis; 0 measures the first item built.
    float itemSize() const { return mItemSize; }
    void SetItemSize(float s) { InterfaceChanges::Assign(mItemSize, s); }
    float spacing() const { return mSpacing; }
    void SetSpacing(float s) { InterfaceChanges::Assign(mSpacing, s); }
    /// Room before the first and after the last row.
    float paddingStart() const { return mPaddingStart; }
    float paddingEnd() const { return mPaddingEnd; }
    void SetPadding(float start, float end) {
        InterfaceChanges::Assign(mPaddingStart, start);
        InterfaceChanges::Assign(mPaddingEnd, end);
    }

    /// The objects showing rows now, by 1-based index.
    std::map<int, GameObject*> VisibleItems() const;
    /// Every item object built so far (shown or waiting for reuse).
    size_t builtItemCount() const { return mItems.size(); }

    void UpdateLayout(const UIFrame& frame) override;
    static const engine::ComponentFields& Fields();
    void ReadItemPrefab(const nlohmann::json& fields, engine::PrefabContext& context);

private:
    struct Item {
        Ref<GameObject> go;
        int index = 0;  // 1-based, 0 when free
    };
    ScrollRect* scrollRect() const;
    bool IsVertical() const;
    GameObject* Build(Transform* parent);
    void Place(GameObject* go, int index) const;

    std::shared_ptr<Prefab> mPrefab;
    ItemFactory mFactory;
    FillCallback mFill;
    int mCount = 0;
    float mItemSize = 0;
    float mSpacing = 0;
    float mPaddingStart = 0, mPaddingEnd = 0;
    bool mRefillAll = false;
    std::vector<Item> mItems;
};

}  // namespace engine
