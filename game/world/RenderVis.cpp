/*
 * While enabled, a RenderVis is listed in sEnabled and, given a renderer, copies its visibility
 * into mIsVisible at once and on each later change.
 */
#include "game/world/RenderVis.h"

#include "engine/scene/GameObject.h"

#include <algorithm>

void RenderVis::OnEnable() {
    sEnabled.push_back(this);
    mRenderer = gameObject()->GetComponent<engine::MeshRenderer>();
    if (!mRenderer) {
        mIsVisible = false;
        return;
    }
    mIsVisible = mRenderer->isVisible();
    mVisibility = mRenderer->onVisibilityChanged().Add([this](bool seen) { mIsVisible = seen; });
}

void RenderVis::OnDisable() {
    std::erase(sEnabled, this);
    mVisibility = {};
}
