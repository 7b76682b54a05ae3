/*
 * Places an element's children in a row or column by rewriting their anchors, size and position.
 * The direct call and the layout walk both hand a rectangle to one routine, which collects the
 * children, settles their sizes, adds up the main axis and then moves a cursor from child to
 * child. Indexing vectors by main and cross axis lets the same steps serve both directions.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/ui/Text.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <vector>

namespace engine {

void LayoutGroup::SetLayout() {
    Arrange(RectTransform::FrameOf(gameObject()).rect);
}

void LayoutGroup::UpdateLayout(const UIFrame& frame) {
    Arrange(frame.rect);
}

void LayoutGroup::Arrange(const Rect& own) {
    struct Child {
        RectTransform* rt;
        Vector2 size;
    };
    std::vector<Child> children;
    UIFrame ownFrame;
    ownFrame.rect = own;
    Transform* t = transform();
    for (int i = 0; i < t->childCount(); ++i) {
        GameObject* go = t->GetChild(i)->gameObject();
        auto* rt = go->GetComponent<RectTransform>();
        if (!rt || !go->activeSelf() || go->IsDestroyPending()) continue;
        // The size is measured under the child's present anchors, before the placement below
        // replaces them.
        children.push_back({rt, RectTransform::ChildFrame(ownFrame, rt, {1, 1}).rect.size()});
    }
    if (children.empty()) return;

    const int main = mVertical ? 1 : 0, cross = 1 - main;
    Vector2 inner{own.width - mPadding.left - mPadding.right,
                  own.height - mPadding.top - mPadding.bottom};
    bool controlMain = mVertical ? mControlHeight : mControlWidth;
    bool expandMain = mVertical ? mExpandHeight : mExpandWidth;
    bool controlCross = mVertical ? mControlWidth : mControlHeight;
    float n = static_cast<float>(children.size());
    for (Child& c : children) {
        // With an inner length of 500, spacing 10 and three children, each gets (500 - 20) / 3 =
        // 160. Control without expand leaves the main size alone.
        if (controlMain && expandMain)
            c.size[main] = std::max(0.f, (inner[main] - mSpacing * (n - 1)) / n);
        if (controlCross) c.size[cross] = std::max(0.f, inner[cross]);
    }
    float total = mSpacing * (n - 1);
    for (const Child& c : children) total += c.size[main];

    int column = static_cast<int>(mAlignment) % 3;  // left, centre, right
    int row = static_cast<int>(mAlignment) / 3;     // upper, middle, lower
    // Slots 0, 1 and 2 take none, half or all of the room: 0, 50 or 100 of 100. Negative room
    // moves the start back, so centred children overflow on both sides.
    auto share = [](int slot, float room) { return room * 0.5f * static_cast<float>(slot); };
    // Offsets from the inner rectangle's top-left corner: x to the right, y downwards.
    float cursor = share(mVertical ? row : column, inner[main] - total);
    for (Child& c : children) {
        float crossOffset = share(mVertical ? column : row, inner[cross] - c.size[cross]);
        Vector2 offset = mVertical ? Vector2(crossOffset, cursor) : Vector2(cursor, crossOffset);
        cursor += c.size[main] + mSpacing;
        RectTransform* rt = c.rt;
        Vector2 pivot = rt->pivot();
        // With both anchors on the parent's top-left corner, the size delta is the size itself.
        rt->SetAnchors({0, 1}, {0, 1});
        rt->SetSizeDelta(c.size);
        // Canvas y points up while offsets run down, hence the minus signs. Top padding 10, offset
        // 0, height 40 and pivot 0.5 give y = -10 - 20 = -30.
        rt->SetAnchoredPosition({mPadding.left + offset.x + pivot.x * c.size.x,
                                 -(mPadding.top + offset.y) - (1 - pivot.y) * c.size.y});
    }
}

bool ReadField(const nlohmann::json& fields, const char* key, RectOffset& out,
               PrefabContext& context) {
    auto it = fields.find(key);
    if (it == fields.end()) return false;
    // Any other shape is reported and leaves the output untouched.
    if (it->is_array() && it->size() == 4 &&
        std::all_of(it->begin(), it->end(), [](auto& v) { return v.is_number(); })) {
        out = {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>(),
               (*it)[3].get<float>()};
        return true;
    }
    context.ReportError(std::string("field ") + key + " must be [left, right, top, bottom]");
    return false;
}

const ComponentFields& LayoutGroup::Fields() {
    static const ComponentFields table{{"padding", &LayoutGroup::mPadding},
                                       {"spacing", &LayoutGroup::mSpacing},
                                       {"childAlignment", &LayoutGroup::mAlignment},
                                       {"childControlWidth", &LayoutGroup::mControlWidth},
                                       {"childControlHeight", &LayoutGroup::mControlHeight},
                                       {"childForceExpandWidth", &LayoutGroup::mExpandWidth},
                                       {"childForceExpandHeight", &LayoutGroup::mExpandHeight}};
    return table;
}

}  // namespace engine
