#include "game/world/Steering.h"

#include "engine/core/Contract.h"
#include "engine/core/EngineState.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace {

// One per engine context, so a new game starts without the last one's joystick.
engine::Ref<engine::Component> sCurrent;
engine::context::Mark sMark;

}  // namespace

Steering* Steering::Current() {
    return engine::ComponentCast<Steering>(sCurrent.Get());
}

void Steering::Register(engine::Component& component) {
    if (!GS_CONTRACT(engine::ComponentCast<Steering>(&component) != nullptr,
                     "Steering::Register: the component does not steer"))
        return;
    sCurrent = &component;
    engine::context::AtEndOnce(sMark, [] { sCurrent = nullptr; });
}
