/*
 * Ties the field names of a graphic to its members through a table built once.
 */
#include "engine/ui/Graphic.h"

#include "engine/scene/Prefab.h"

namespace engine {

const ComponentFields& Graphic::Fields() {
    static const ComponentFields table{{"color", &Graphic::mColor},
                                       {"raycastTarget", &Graphic::mRaycastTarget}};
    return table;
}

}  // namespace engine
