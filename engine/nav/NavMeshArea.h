#pragma once
// The navigation shapes a layout contributes: walkable rectangles and the obstacles cut out of
// them, in the object's own space (its world position, yaw and scale apply when a surface
// gathers them).
#include "engine/nav/NavMeshShapes.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentFields.h"

namespace engine {

class NavMeshArea final : public Component {
    GS_COMPONENT(NavMeshArea)
public:
    NavMeshSources& shapes() { return mShapes; }
    const NavMeshSources& shapes() const { return mShapes; }
    /// Adds the shapes, carried to world space by this object's transform, to `out`.
    void AppendWorldShapes(NavMeshSources& out) const;

    /// Fields: "walkable" and "obstacles" (lists of {"center": [x, y, z] or [x, z], "size":
    /// [width, depth], "yaw": degrees}), "circles" (list of {"center", "radius"}).
    static const engine::ComponentFields& Fields();

private:
    NavMeshSources mShapes;
};

}  // namespace engine
