#pragma once
// A scrolling list of scene objects in one column (Vertical) or one row (Horizontal). The items
// are children of the scroll view's layout group; the list keeps the content's length in step
// with them (so the scroll view always scrolls exactly over its items) and, with an
// AnimationTime above 0, grows an added item in from nothing and shrinks a removed one away
// before handing it to RemoveMethod. Unlike LoopList it keeps every item alive: it suits short
// lists whose rows come and go one at a time (missions, news), not long recycled tables.
#include "engine/core/Math.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentFields.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"

#include <functional>
#include <vector>

namespace Vornex::UI {

class ListView : public engine::Component {
    GS_COMPONENT(ListView)
public:
    enum class Layout : int32_t { Vertical = 0, Horizontal = 1 };

    /// What happens to an item once it has left the list; destroys it unless replaced (a pool
    /// gives it back instead).
    std::function<void(engine::GameObject*)> RemoveMethod = [](engine::GameObject* go) {
        engine::Destroy(go);
    };
    /// Where an item added without an index goes: first (true) or last.
    bool NewElementOnTop = false;
    /// Measure the first item's length and use it for every later add and remove.
    bool FixedElementLength = true;
    /// Seconds of the add and remove animations; 0 or less adds and removes at once.
    float AnimationTime = 0.2f;

    Layout layout() const { return _layout; }
    /// Changes the direction: finds the matching layout group again and recomputes the length.
    void SetLayout(Layout layout);
    const engine::RectOffset& Padding() const { return _padding; }
    void SetPadding(const engine::RectOffset& padding);
    float Spacing() const { return _spacing; }
    void SetSpacing(float spacing);
    int ItemCount() const { return static_cast<int>(_items.size()); }
    /// The layout group holding the items; null until a matching one was found.
    engine::LayoutGroup* content() const { return _content.Get(); }

    /// Inserts the item at index (clipped to the end with a warning); a negative index puts it
    /// first or last as NewElementOnTop says.
    void AddItem(engine::GameObject* item, int index);
    void AddItemToTop(engine::GameObject* item) { AddItem(item, 0); }
    void AddItemToBottom(engine::GameObject* item) { AddItem(item, ItemCount()); }
    /// False when the item is not in the list.
    bool RemoveItem(engine::GameObject* item);
    /// False, with a warning, for an index outside the list.
    bool RemoveItem(int index);
    void RemoveTop(int count);
    void RemoveBottom(int count);
    /// Removes every item, the last first; how many there were.
    int RemoveAllItems();
    engine::GameObject* GetItem(int index) const;
    engine::GameObject* FindItem(const std::function<bool(engine::GameObject*)>& predicate) const;
    std::vector<engine::GameObject*> FindItems(
        const std::function<bool(engine::GameObject*)>& predicate) const;
    /// Scrolls to the normalised position on the list's axis, clamped to [0, 1].
    void LocateTo(float percent);
    void LocateTo(int index);
    /// Sorts the items (comparison < 0: a before b; equal items keep their order) and their
    /// sibling order with them.
    void Sort(const std::function<int(engine::GameObject*, engine::GameObject*)>& comparison);

    /// The content's length on the list's axis as the list keeps it.
    float ContentLength() const { return mContentLength; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    static const engine::ComponentFields& Fields();

private:
    engine::RectTransform::Axis LayoutAxis() const;
    /// The height (Vertical) or width (Horizontal) of an element.
    float LengthOf(engine::GameObject* go) const;
    void SetLengthOf(engine::GameObject* go, float length);
    void SetAxisScale(engine::GameObject* go, float scale);
    void FindLayout();
    void ApplyContentSettings();
    void ComputeContentLength();
    void WriteContentLength();
    void ChangeContentByOneItem(engine::GameObject* item, int sign);
    /// Takes the item at index out and lets it leave.
    void TakeOut(int index);
    void Leave(engine::GameObject* item);
    void StopAnimation(engine::GameObject* item);
    engine::Routine AnimateIn(engine::Ref<engine::GameObject> item, float length);
    engine::Routine AnimateOut(engine::Ref<engine::GameObject> item, float length, float scale);

    struct Running {
        engine::Ref<engine::GameObject> item;
        engine::RoutineHandle handle;
        bool leaving = false;
        float length = 0;  // the full length an item growing in ends at
    };

    engine::Ref<engine::ScrollRect> _scrollRect;
    engine::Ref<engine::LayoutGroup> _content;
    Layout _layout = Layout::Vertical;
    engine::RectOffset _padding;
    float _spacing = 0;
    float _itemLenght = -1;
    std::vector<engine::Ref<engine::GameObject>> _items;
    std::vector<Running> mRunning;
    float mContentLength = 0;
    bool mEnabledOnce = false;
};

}  // namespace Vornex::UI
