/*
 * Shows a long list through a small pool of item objects, with the work done in the layout pass.
 * The setters store a value and raise an interface change; UpdateLayout then sizes the content,
 * clamps it, works out which rows lie under the viewport and gives free items to rows that lack
 * one. mItems holds shown and free items together, index 0 marking a free one, and mRefillAll
 * carries a refill request into the next pass. ScrollTo relies on the content length and item size
 * left by the last pass.
 */
#include "engine/ui/LoopList.h"

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/ScrollRect.h"

#include <cmath>

namespace engine {

ScrollRect* LoopList::scrollRect() const {
    return GetComponent<ScrollRect>();
}

// Vertical wins when both directions are on, when neither is, and when there is no ScrollRect;
// columns need a view that scrolls horizontally only.
bool LoopList::IsVertical() const {
    ScrollRect* s = scrollRect();
    return !s || s->vertical() || !s->horizontal();
}

// A negative count becomes 0. No item is built or hidden here; that waits for UpdateLayout.
void LoopList::SetCount(int count) {
    mCount = std::max(0, count);
    mRefillAll = true;
    InterfaceChanges::Raise();
}

void LoopList::RefreshAll() {
    mRefillAll = true;
    InterfaceChanges::Raise();
}

std::map<int, GameObject*> LoopList::VisibleItems() const {
    std::map<int, GameObject*> out;
    for (const Item& item : mItems)
        if (item.index > 0 && item.go) out[item.index] = item.go.Get();
    return out;
}

// The factory takes precedence over the prefab. The result is sure to sit under `parent` and to
// have a RectTransform, which Place uses without a null check.
GameObject* LoopList::Build(Transform* parent) {
    GameObject* go = nullptr;
    if (mFactory)
        go = mFactory(parent);
    else if (mPrefab)
        go = Instantiate(*mPrefab, parent);
    if (!go) {
        LogError("LoopList {}: no item template to build rows from", gameObject()->name());
        return nullptr;
    }
    if (go->transform()->parent() != parent) go->transform()->SetParent(parent, false);
    if (!go->GetComponent<RectTransform>()) go->AddComponent<RectTransform>();
    return go;
}

// Pins the item to the content's start edge and allows for its pivot. With size 100, spacing 10
// and no padding, row 3 starts at 220; in a vertical list with pivot y 0.5 its position is -220 -
// 50 = -270.
void LoopList::Place(GameObject* go, int index) const {
    auto* rt = go->GetComponent<RectTransform>();
    int axis = IsVertical() ? 1 : 0;
    float start = mPaddingStart + static_cast<float>(index - 1) * (mItemSize + mSpacing);
    Vector2 aMin = rt->anchorMin(), aMax = rt->anchorMax(), size = rt->sizeDelta();
    Vector2 pos = rt->anchoredPosition();
    aMin[axis] = aMax[axis] = axis == 1 ? 1.f : 0.f;  // rows from the top, columns from the left
    size[axis] = mItemSize;
    pos[axis] =
        axis == 1 ? -start - (1 - rt->pivot().y) * mItemSize : start + rt->pivot().x * mItemSize;
    rt->SetAnchors(aMin, aMax);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
}

// Turns the row's start into a fraction of the hidden length. With 20 rows of 100, spacing 10 and
// a view of 600, the content is 2190 and 1590 is hidden, so row 5 at 440 gives about 0.28, passed
// on as 0.72 when vertical because 1 means the top. Rows near the end clamp to the last position.
void LoopList::ScrollTo(int index) {
    ScrollRect* s = scrollRect();
    RectTransform* content = s ? s->content() : nullptr;
    if (!content || !s->viewport()) return;
    int axis = IsVertical() ? 1 : 0;
    float scale = RectTransform::FrameOf(content->gameObject()).scale[axis];
    float contentLen = content->CanvasRect().size()[axis] / scale;
    float viewLen = s->viewport()->CanvasRect().size()[axis] / scale;
    float hidden = contentLen - viewLen;
    if (hidden <= 0) return;
    float offset =
        mPaddingStart + static_cast<float>(std::max(index, 1) - 1) * (mItemSize + mSpacing);
    float v = math::Clamp01(offset / hidden);
    if (axis == 1)
        s->SetVerticalNormalizedPosition(1 - v);
    else
        s->SetHorizontalNormalizedPosition(v);
}

void LoopList::UpdateLayout(const UIFrame&) {
    ScrollRect* s = scrollRect();
    RectTransform* content = s ? s->content() : nullptr;
    if (!content || !s->viewport()) return;
    int axis = IsVertical() ? 1 : 0;
    Transform* parent = content->transform();

    if (mItemSize <= 0 && mCount > 0) {  // measure the template once
        GameObject* first = nullptr;
        for (Item& item : mItems)
            if (item.go) first = item.go.Get();
        if (!first) {
            first = Build(parent);
            if (!first) return;
            first->SetActive(false);
            // The measured object joins the pool as a free item, so a row can take it further down
            // in this same pass.
            mItems.push_back({first, 0});
        }
        mItemSize = RectTransform::FrameOf(first).rect.size()[axis];
        if (mItemSize <= 0) mItemSize = 1;
    }
    float step = mItemSize + mSpacing;
    float contentLen = mPaddingStart + mPaddingEnd + static_cast<float>(mCount) * mItemSize +
                       static_cast<float>(std::max(mCount - 1, 0)) * mSpacing;
    content->SetSizeWithCurrentAnchors(static_cast<RectTransform::Axis>(axis), contentLen);
    // Clamping needs the new length, and the offset below must be read after it, or rows would be
    // chosen for a position the content has just left.
    s->ClampContent();

    // Which rows overlap the viewport, from the content's offset under it.
    Rect view = s->viewport()->CanvasRect(), box = content->CanvasRect();
    float scale = RectTransform::FrameOf(content->gameObject()).scale[axis];
    // A content scaled to nothing has no usable offset. mRefillAll stays set, so a pending refill
    // waits for a later pass.
    if (scale == 0) return;
    float offset = axis == 1 ? (box.yMax() - view.yMax()) / scale : (view.x - box.x) / scale;
    float viewLen = view.size()[axis] / scale;
    int firstRow = 1, lastRow = 0;  // 1-based, empty when last < first
    if (mCount > 0 && step > 0) {
        // The first row is the first whose end lies past the offset, the last one the last that
        // starts before the view ends. With size 100, spacing 10, no padding, offset 250 and view
        // 300: floor(150 / 110) + 2 = 3 and ceil(550 / 110) = 5.
        firstRow = std::max(
            1, static_cast<int>(std::floor((offset - mPaddingStart - mItemSize) / step)) + 2);
        lastRow = std::min(mCount,
                           static_cast<int>(std::ceil((offset + viewLen - mPaddingStart) / step)));
    }

    std::erase_if(mItems, [](const Item& i) { return !i.go; });  // destroyed by someone else
    // Pointers into mItems stay valid while rows are added below.
    mItems.reserve(mItems.size() + static_cast<size_t>(std::max(lastRow - firstRow + 1, 0)));
    std::vector<Item*> free;
    for (Item& item : mItems) {
        // firstRow is at least 1, so free items (index 0) land here too and are collected again on
        // every pass. An empty range frees all items.
        if (item.index < firstRow || item.index > lastRow) {
            if (item.index != 0 || item.go->activeSelf()) item.go->SetActive(false);
            item.index = 0;
            free.push_back(&item);
        }
    }
    for (int row = firstRow; row <= lastRow; ++row) {
        Item* shown = nullptr;
        for (Item& item : mItems)
            if (item.index == row) shown = &item;
        bool fresh = !shown;
        if (fresh) {
            if (!free.empty()) {
                shown = free.back();
                free.pop_back();
            } else {
                GameObject* go = Build(parent);
                if (!go) return;
                mItems.push_back({go, 0});
                shown = &mItems.back();
            }
            shown->index = row;
            Place(shown->go.Get(), row);
            if (!shown->go->activeSelf()) shown->go->SetActive(true);
        }
        // A row that stays in view keeps its contents unless a refill was asked for.
        if ((fresh || mRefillAll) && mFill) mFill(shown->go.Get(), row);
    }
    mRefillAll = false;
}

const ComponentFields& LoopList::Fields() {
    // "count" goes through SetCount, so a loaded value gets the same lower bound and refill as one
    // set from code.
    static const ComponentFields table{
        {"itemPrefab", &LoopList::ReadItemPrefab}, {"itemSize", &LoopList::mItemSize},
        {"spacing", &LoopList::mSpacing},          {"paddingStart", &LoopList::mPaddingStart},
        {"paddingEnd", &LoopList::mPaddingEnd},    {"count", &LoopList::SetCount}};
    return table;
}

void LoopList::ReadItemPrefab(const nlohmann::json& fields, PrefabContext& context) {
    std::string path;
    if (prefab::Read(fields, "itemPrefab", path, context) && !path.empty()) {
        // A failed load leaves mPrefab null and is reported; an empty path keeps the present
        // prefab.
        mPrefab = Resources::LoadPrefab(path);
        if (!mPrefab) context.ReportError("no item prefab " + path);
    }
}

}  // namespace engine
