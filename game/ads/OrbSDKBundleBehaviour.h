#pragma once
// The publisher bundle's start-up component: placed in the first scene, it brings the advert
// facade (and through it the advert network) up as soon as the scene starts.
#include "engine/scene/Component.h"

namespace Orbwell {

class OrbSDKBundleBehaviour final : public engine::Component {
    GS_COMPONENT(OrbSDKBundleBehaviour)
protected:
    void Awake() override;
};

}  // namespace Orbwell
