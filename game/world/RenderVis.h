#pragma once
// Whether the renderer on this object is seen by a camera: the flag the projected shadow reads to
// draw only the casters that are on screen. It follows the renderer's visibility changes.
#include "engine/core/Subscription.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

#include <vector>

class RenderVis final : public engine::Component {
    GS_COMPONENT(RenderVis)
public:
    bool mIsVisible = false;

    bool IsVisible() const { return mIsVisible; }
    /// The renderer on the same object, or null.
    engine::MeshRenderer* renderer() const { return mRenderer.Get(); }

    /// Every enabled flag of the scene, in the order they were enabled.
    static const std::vector<RenderVis*>& All() { return sEnabled; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Ref<engine::MeshRenderer> mRenderer;
    engine::Subscription mVisibility;
    static inline std::vector<RenderVis*> sEnabled;
};
