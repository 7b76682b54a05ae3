#pragma once
// Opacity and input for a whole subtree: alphas multiply down the tree, a group that does not
// block raycasts lets the pointer through everything under it, a non-interactable group
// disables every control under it. ignoreParentGroups stops the walk up at this group.
#include "engine/scene/Component.h"
#include "engine/scene/ComponentFields.h"
#include "engine/scene/InterfaceChanges.h"

namespace engine {

class CanvasGroup final : public Component {
    GS_COMPONENT(CanvasGroup)
public:
    float alpha() const { return mAlpha; }
    void SetAlpha(float a);
    bool interactable() const { return mInteractable; }
    void SetInteractable(bool v) { mInteractable = v; }
    bool blocksRaycasts() const { return mBlocksRaycasts; }
    void SetBlocksRaycasts(bool v) { InterfaceChanges::Assign(mBlocksRaycasts, v); }
    bool ignoreParentGroups() const { return mIgnoreParentGroups; }
    void SetIgnoreParentGroups(bool v) { InterfaceChanges::Assign(mIgnoreParentGroups, v); }

    /// The product of the enabled groups' alphas from go up to the first ignoreParentGroups.
    static float AlphaOf(const GameObject* go);
    static bool InteractableOf(const GameObject* go);
    static bool BlocksRaycastsOf(const GameObject* go);

    static const engine::ComponentFields& Fields();

private:
    float mAlpha = 1;
    bool mInteractable = true;
    bool mBlocksRaycasts = true;
    bool mIgnoreParentGroups = false;
};

}  // namespace engine
