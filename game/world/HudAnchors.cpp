#include "game/world/HudAnchors.h"

#include "engine/core/Contract.h"
#include "engine/core/EngineState.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace HudAnchors {

namespace {
// One per engine context, so a new game starts without the last one's display.
engine::Ref<engine::Component> sDisplay;
engine::context::Mark sMark;
}  // namespace

void SetCoinCounter(engine::Component& display) {
    if (!GS_CONTRACT(engine::ComponentCast<CoinCounter>(&display) != nullptr,
                     "HudAnchors::SetCoinCounter: the component has no coin counter"))
        return;
    sDisplay = &display;
    engine::context::AtEndOnce(sMark, [] { sDisplay = nullptr; });
}

engine::Vector3 CoinCounterOr(const engine::Vector3& fallback) {
    const CoinCounter* counter = engine::ComponentCast<CoinCounter>(sDisplay.Get());
    return counter ? counter->WorldPosOfCoin() : fallback;
}

}  // namespace HudAnchors
