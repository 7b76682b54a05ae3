#pragma once
// Sits on a real camera and, after every LateUpdate of the frame's other components has moved
// the follow targets, updates the rig of every enabled virtual camera and gives the camera the
// pose and lens of the live one (highest priority; cuts, no blends).
#include "engine/render/VirtualCamera.h"
#include "engine/scene/Component.h"

namespace engine {

class CameraBrain final : public Component {
    GS_COMPONENT(CameraBrain)
public:
    /// The virtual camera shown in the last update, or null.
    VirtualCamera* ActiveVirtualCamera() const { return mActive.Get(); }
    /// Runs the rigs over dt and applies the live one (LateUpdate calls it with the frame delta).
    void ManualUpdate(float dt);

protected:
    void LateUpdate() override;

private:
    Ref<VirtualCamera> mActive;
};

}  // namespace engine
