/*
 * Keeps a row or column of scene objects in order and the content's length in step with them, with
 * optional grow and shrink animations. AddItem and TakeOut change _items, then the length, and
 * only then start an animation, so ItemCount and ContentLength show the end state at once while
 * the object on screen catches up. mRunning records the animations under way, which lets a removal
 * or a disabling of the list take over midway. An item that leaves is detached from its parent and
 * then passed to RemoveMethod.
 */
#include "framework/ui/ListView.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Prefab.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <string>

namespace Vornex::UI {

using engine::GameObject;
using engine::RectTransform;

RectTransform::Axis ListView::LayoutAxis() const {
    return _layout == Layout::Horizontal ? RectTransform::Axis::Horizontal
                                         : RectTransform::Axis::Vertical;
}

// Reads the current size, so an item in the middle of an animation gives its partial length. A
// null object or one without a RectTransform counts as 0.
float ListView::LengthOf(GameObject* go) const {
    auto* rt = go ? go->GetComponent<RectTransform>() : nullptr;
    if (!rt) return 0;
    engine::Rect r = rt->rect();
    return _layout == Layout::Horizontal ? r.width : r.height;
}

void ListView::SetLengthOf(GameObject* go, float length) {
    if (auto* rt = go ? go->GetComponent<RectTransform>() : nullptr)
        rt->SetSizeWithCurrentAnchors(LayoutAxis(), length);
}

void ListView::SetAxisScale(GameObject* go, float scale) {
    if (!go) return;
    engine::Vector3 s = go->transform()->localScale();
    // Component 0 is x and 1 is y; the other components keep their values.
    s[_layout == Layout::Horizontal ? 0 : 1] = scale;
    go->transform()->SetLocalScale(s);
}

void ListView::SetPadding(const engine::RectOffset& padding) {
    _padding = padding;
    ApplyContentSettings();
    ComputeContentLength();
}

void ListView::SetSpacing(float spacing) {
    _spacing = spacing;
    ApplyContentSettings();
    ComputeContentLength();
}

void ListView::SetLayout(Layout layout) {
    _layout = layout;
    // The new group must be found first: the two calls after it write to and measure whatever
    // _content then points to.
    FindLayout();
    ApplyContentSettings();
    ComputeContentLength();
}

void ListView::Awake() {
    FindLayout();
    ApplyContentSettings();
}

void ListView::OnEnable() {
    // Only the first enabling measures the children. After that mContentLength is kept up to date
    // by each add and remove, so showing the list again needs no new measurement.
    if (mEnabledOnce) return;
    mEnabledOnce = true;
    ComputeContentLength();
}

void ListView::OnDisable() {
    // A hidden list runs no routines: finish every animation now, so no item is left half
    // grown, or removed from the list and never handed to RemoveMethod.
    std::vector<Running> running = std::move(mRunning);
    mRunning.clear();
    for (Running& r : running) {
        StopCoroutine(r.handle);
        GameObject* go = r.item.Get();
        if (!go) continue;
        if (r.leaving) {
            go->transform()->SetParent(nullptr, false);
            if (RemoveMethod) RemoveMethod(go);
        } else {
            // An item still growing in jumps to its final state: full scale and the length
            // measured before it was shrunk.
            SetAxisScale(go, 1);
            SetLengthOf(go, r.length);
        }
    }
}

void ListView::FindLayout() {
    _scrollRect = GetComponent<engine::ScrollRect>();
    engine::LayoutGroup* group = nullptr;
    if (_layout == Layout::Horizontal)
        group = gameObject()->GetComponentInChildren<engine::HorizontalLayoutGroup>(true);
    else
        group = gameObject()->GetComponentInChildren<engine::VerticalLayoutGroup>(true);
    // Stored even when null: without a matching group the list has no content, AddItem refuses
    // items and the length functions do nothing.
    _content = group;
    if (!group) {
        engine::LogWarning("ListView {}: no {} layout group below it", gameObject()->name(),
                           _layout == Layout::Horizontal ? "horizontal" : "vertical");
        return;
    }
    if (engine::ScrollRect* scroll = _scrollRect.Get()) {
        scroll->SetHorizontal(_layout == Layout::Horizontal);
        scroll->SetVertical(_layout == Layout::Vertical);
        scroll->SetContent(group->GetComponent<RectTransform>());
    }
    group->gameObject()->SetActive(true);
}

void ListView::ApplyContentSettings() {
    if (engine::LayoutGroup* group = _content.Get()) {
        group->SetPadding(_padding);
        group->SetSpacing(_spacing);
    }
}

void ListView::ComputeContentLength() {
    engine::LayoutGroup* group = _content.Get();
    if (!group) return;
    engine::Transform* t = group->transform();
    // Three items of 100 with spacing 10 and padding 20 + 20 give 10 * 2 + 300 + 40 = 360. An
    // empty list gives -10 + 40 = 30, one spacing short; the first item then adds 100 + 10 and
    // reaches the right 140.
    float length = _spacing * static_cast<float>(t->childCount() - 1);
    for (int i = 0; i < t->childCount(); ++i) length += LengthOf(t->GetChild(i)->gameObject());
    length += _layout == Layout::Horizontal ? _padding.left + _padding.right
                                            : _padding.top + _padding.bottom;
    mContentLength = length;
    WriteContentLength();
}

void ListView::WriteContentLength() {
    if (engine::LayoutGroup* group = _content.Get())
        if (auto* rt = group->GetComponent<RectTransform>())
            rt->SetSizeWithCurrentAnchors(LayoutAxis(), std::max(0.f, mContentLength));
    if (engine::ScrollRect* scroll = _scrollRect.Get()) scroll->ClampContent();
}

void ListView::ChangeContentByOneItem(GameObject* item, int sign) {
    // A negative _itemLenght means nothing was measured yet. With FixedElementLength on, the first
    // measurement serves for every item, so an add and a later remove cancel out exactly; with it
    // off, each call measures the item it is given.
    if (!FixedElementLength || _itemLenght < 0) _itemLenght = LengthOf(item);
    mContentLength += static_cast<float>(sign) * (_itemLenght + _spacing);
    WriteContentLength();
}

void ListView::AddItem(GameObject* item, int index) {
    engine::LayoutGroup* group = _content.Get();
    if (!item || !group) {
        engine::LogWarning("ListView.AddItem(): {}", item ? "the list has no content" : "no item");
        return;
    }
    // A second entry for the same object is refused, since one object can hold only one place
    // among the siblings.
    if (std::find(_items.begin(), _items.end(), engine::Ref<GameObject>(item)) != _items.end()) {
        engine::LogWarning("ListView.AddItem(): {} is already in the list", item->name());
        return;
    }
    item->transform()->SetParent(group->transform(), false);
    if (index >= 0) {
        // With 3 items, index 3 still appends without a warning; index 5 is cut to 3.
        if (index > ItemCount()) {
            index = ItemCount();
            engine::LogWarning(
                "ListView.AddItem()：给定索引超出ListView元素数量，被自动裁剪为【{0}】。", index);
        }
        _items.insert(_items.begin() + index, engine::Ref<GameObject>(item));
        item->transform()->SetSiblingIndex(index);
    } else if (NewElementOnTop) {
        _items.insert(_items.begin(), engine::Ref<GameObject>(item));
        item->transform()->SetAsFirstSibling();
    } else {
        _items.push_back(engine::Ref<GameObject>(item));
        item->transform()->SetAsLastSibling();
    }
    // Has to come before the animation sets the item's length to 0, or the content would grow by
    // the spacing alone.
    ChangeContentByOneItem(item, +1);
    if (AnimationTime > 0 && isActiveAndEnabled()) {
        // The full length is read before the item is collapsed; the routine and OnDisable both
        // need it to restore the item.
        const float length = LengthOf(item);
        SetLengthOf(item, 0);
        SetAxisScale(item, 0);
        engine::Ref<GameObject> ref(item);
        mRunning.push_back({ref, {}, false, length});
        mRunning.back().handle = StartCoroutine(AnimateIn(ref, length));
    }
}

bool ListView::RemoveItem(GameObject* item) {
    auto it = std::find(_items.begin(), _items.end(), engine::Ref<GameObject>(item));
    // The null test matters even after a match, because a null item could compare equal to the
    // entry of a destroyed object.
    if (!item || it == _items.end()) return false;
    TakeOut(static_cast<int>(it - _items.begin()));
    return true;
}

bool ListView::RemoveItem(int index) {
    if (index < 0 || index >= ItemCount()) {
        engine::LogWarning("ListView.RemoveListItem()：没有索引为【{0}】的元素，移除失败。", index);
        return false;
    }
    TakeOut(index);
    return true;
}

void ListView::TakeOut(int index) {
    // Copied before the erase, which would otherwise take the reference away.
    engine::Ref<GameObject> ref = _items[index];
    _items.erase(_items.begin() + index);
    GameObject* item = ref.Get();
    if (!item) {  // destroyed behind the list's back: only its share of the length goes
        // The object can no longer be measured, so the last measured length stands in; if none was
        // ever taken, the -1 counts as 0.
        mContentLength -= std::max(0.f, _itemLenght) + _spacing;
        WriteContentLength();
        return;
    }
    ChangeContentByOneItem(item, -1);
    Leave(item);
}

void ListView::Leave(GameObject* item) {
    // A growing animation is stopped first, so the item shrinks from where it stands: caught at
    // half of 100, it leaves from length 50 and scale 0.5.
    StopAnimation(item);
    if (AnimationTime > 0 && isActiveAndEnabled()) {
        const float length = LengthOf(item);
        const engine::Vector3 scale = item->transform()->localScale();
        engine::Ref<GameObject> ref(item);
        mRunning.push_back({ref, {}, true, length});
        mRunning.back().handle =
            StartCoroutine(AnimateOut(ref, length, scale[_layout == Layout::Horizontal ? 0 : 1]));
        return;
    }
    item->transform()->SetParent(nullptr, false);
    if (RemoveMethod) RemoveMethod(item);
}

void ListView::StopAnimation(GameObject* item) {
    auto it = std::find_if(mRunning.begin(), mRunning.end(),
                           [&](const Running& r) { return r.item.Get() == item; });
    if (it == mRunning.end()) return;
    // The handle is copied out because erasing the record invalidates the iterator.
    engine::RoutineHandle handle = it->handle;
    mRunning.erase(it);
    StopCoroutine(handle);
}

engine::Routine ListView::AnimateIn(engine::Ref<GameObject> item, float length) {
    float elapsed = 0;
    while (elapsed < AnimationTime) {
        co_await engine::NextFrame{};
        if (!item) co_return;
        elapsed += engine::Time::deltaTime();
        // With AnimationTime 0.2 and a length of 100, 0.05 seconds give t = 0.25: scale 0.25 and
        // length 25. The cap stops a long frame from overshooting.
        const float t = std::min(1.f, elapsed / AnimationTime);
        SetAxisScale(item.Get(), t);
        SetLengthOf(item.Get(), t * length);
    }
    SetAxisScale(item.Get(), 1);
    SetLengthOf(item.Get(), length);
    std::erase_if(mRunning, [&](const Running& r) { return r.item == item; });
}

engine::Routine ListView::AnimateOut(engine::Ref<GameObject> item, float length, float scale) {
    float elapsed = 0;
    while (elapsed < AnimationTime) {
        co_await engine::NextFrame{};
        if (!item) co_return;
        elapsed += engine::Time::deltaTime();
        // Falls from 1 to 0 and multiplies the starting values, so an item that left at length 50
        // and scale 0.5 is at 25 and 0.25 halfway through.
        const float f = std::max(0.f, 1 - elapsed / AnimationTime);
        SetAxisScale(item.Get(), f * scale);
        SetLengthOf(item.Get(), f * length);
    }
    // The record goes before RemoveMethod runs, so if that call disables the list, OnDisable does
    // not hand the same item over again.
    std::erase_if(mRunning, [&](const Running& r) { return r.item == item; });
    item->transform()->SetParent(nullptr, false);
    if (RemoveMethod) RemoveMethod(item.Get());
}

void ListView::RemoveTop(int count) {
    // Each removal moves the next item to index 0. A count larger than the list only adds a
    // warning for each extra step.
    for (int i = 0; i < count; ++i) RemoveItem(0);
}

void ListView::RemoveBottom(int count) {
    for (int i = 0; i < count; ++i) RemoveItem(ItemCount() - 1);
}

int ListView::RemoveAllItems() {
    const int count = ItemCount();
    // Going from the end keeps the indexes still to be visited unchanged.
    for (int i = count - 1; i >= 0; --i) RemoveItem(i);
    return count;
}

GameObject* ListView::GetItem(int index) const {
    if (index < 0 || index >= ItemCount()) return nullptr;
    // Null also when the item at a valid index was destroyed elsewhere.
    return _items[index].Get();
}

GameObject* ListView::FindItem(const std::function<bool(GameObject*)>& predicate) const {
    // Entries whose object was destroyed are skipped, so the predicate never receives null.
    for (const auto& item : _items)
        if (item && predicate(item.Get())) return item.Get();
    return nullptr;
}

std::vector<GameObject*> ListView::FindItems(
    const std::function<bool(GameObject*)>& predicate) const {
    std::vector<GameObject*> found;
    for (const auto& item : _items)
        if (item && predicate(item.Get())) found.push_back(item.Get());
    return found;
}

void ListView::LocateTo(float percent) {
    engine::ScrollRect* scroll = _scrollRect.Get();
    if (!scroll) return;
    percent = std::clamp(percent, 0.f, 1.f);
    if (_layout == Layout::Horizontal)
        scroll->SetHorizontalNormalizedPosition(percent);
    else
        scroll->SetVerticalNormalizedPosition(percent);
}

void ListView::LocateTo(int index) {
    // With 4 items, index 0 gives 0, index 1 gives 2 / 4 = 0.5, index 2 gives 0.75 and index 3
    // gives 1. An empty list ends in one of the first two branches, so the division never sees a
    // count of 0.
    if (index < 1)
        LocateTo(0.f);
    else if (index >= ItemCount())
        LocateTo(1.f);
    else
        LocateTo(static_cast<float>(index + 1) / static_cast<float>(ItemCount()));
}

void ListView::Sort(const std::function<int(GameObject*, GameObject*)>& comparison) {
    // The comparison is handed null for an item destroyed elsewhere, so it must cope with that,
    // and it must order the items consistently as std::stable_sort requires.
    std::stable_sort(_items.begin(), _items.end(), [&](const auto& a, const auto& b) {
        return comparison(a.Get(), b.Get()) < 0;
    });
    for (int i = 0; i < ItemCount(); ++i)
        if (GameObject* go = _items[i].Get()) go->transform()->SetSiblingIndex(i);
}

const engine::ComponentFields& ListView::Fields() {
    using engine::ComponentFields;
    // Built once, on the first call. _layout is listed by hand because it is an enum and needs its
    // choices named.
    static const ComponentFields table{
        {"_layout", &ListView::_layout,
         engine::fields::Choice<Layout>{{"Vertical", Layout::Vertical},
                                        {"Horizontal", Layout::Horizontal}}},
        GS_FIELDS(ListView, _padding, _spacing, NewElementOnTop, FixedElementLength,
                  AnimationTime)};
    return table;
}

}  // namespace Vornex::UI
