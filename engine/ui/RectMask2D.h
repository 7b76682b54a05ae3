#pragma once
// Clips everything under the element to its rectangle, for drawing and for the pointer (a
// scroll view's viewport).
#include "engine/scene/Component.h"

namespace engine {

class RectMask2D final : public Component {
    GS_COMPONENT(RectMask2D)
};

}  // namespace engine
