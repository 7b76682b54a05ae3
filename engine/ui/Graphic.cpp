/*
 * Reads the colour and the raycast flag that graphics have in common from JSON fields.
 */
#include "engine/ui/Graphic.h"

#include "engine/scene/Prefab.h"

namespace engine {

void Graphic::ReadGraphicFields(const nlohmann::json& fields, PrefabContext& context) {
    prefab::ReadColor(fields, "color", mColor, context);
    prefab::Read(fields, "raycastTarget", mRaycastTarget, context);
}

}  // namespace engine
