/*
 * Keeps the layout data it is given and, when cleared, returns its own game object to the shared
 * pool; the factory argument is ignored.
 */
#include "game/world/Layout.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "framework/data/ObjectPool.h"
#include "game/data/RefLayout.h"

void Layout::SetData(BaseFactory*, std::shared_ptr<RefLayout> refLayout) {
    mRefLayout = std::move(refLayout);
}

void Layout::ClearData() {
    ObjectPool::Instance().Recycle(gameObject());
}

const engine::ComponentFields& Layout::Fields() {
    static const engine::ComponentFields table{GS_FIELDS(Layout, mFloors)};
    return table;
}
