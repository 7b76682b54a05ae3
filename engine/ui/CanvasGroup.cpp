/*
 * Works out the opacity and input state an object inherits by climbing from it through its parents
 * and folding in the enabled groups it meets. The three static queries share one walk and differ
 * only in what they gather and when they stop. A null object meets no group and gets the defaults:
 * 1 or true.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"

namespace engine {

void CanvasGroup::SetAlpha(float a) {
    InterfaceChanges::Assign(mAlpha, math::Clamp01(a));
}

namespace {
template <class F>
void ForEachGroup(const GameObject* go, F&& visit) {
    for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
        auto* g = t->gameObject()->GetComponent<CanvasGroup>();
        if (!g || !g->enabled()) continue;
        // The group is visited before its ignoreParentGroups is read, so it still counts itself:
        // 0.5 under a parent's 0.4 gives 0.2, or 0.5 when it ignores parents.
        if (!visit(*g) || g->ignoreParentGroups()) return;
    }
}
}  // namespace

float CanvasGroup::AlphaOf(const GameObject* go) {
    float alpha = 1;
    ForEachGroup(go, [&](const CanvasGroup& g) {
        alpha *= g.alpha();
        return true;
    });
    return alpha;
}

bool CanvasGroup::InteractableOf(const GameObject* go) {
    bool ok = true;
    // The assignment is also the return value, so the first false is kept and ends the walk.
    ForEachGroup(go, [&](const CanvasGroup& g) { return ok = g.interactable(); });
    return ok;
}

bool CanvasGroup::BlocksRaycastsOf(const GameObject* go) {
    bool ok = true;
    ForEachGroup(go, [&](const CanvasGroup& g) { return ok = g.blocksRaycasts(); });
    return ok;
}

const ComponentFields& CanvasGroup::Fields() {
    static const ComponentFields table{{"alpha", &CanvasGroup::SetAlpha},
                                       {"interactable", &CanvasGroup::mInteractable},
                                       {"blocksRaycasts", &CanvasGroup::mBlocksRaycasts},
                                       {"ignoreParentGroups", &CanvasGroup::mIgnoreParentGroups}};
    return table;
}

}  // namespace engine
