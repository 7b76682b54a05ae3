/*
 * Moves this object to the pose of the live virtual camera and gives its lens to the Camera beside
 * it, once per late update.
 */
#include "engine/render/CameraBrain.h"

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"

namespace engine {

void CameraBrain::LateUpdate() {
    ManualUpdate(Time::deltaTime());
}

void CameraBrain::ManualUpdate(float dt) {
    // Rigs that are not live are updated too, before the live one is picked.
    for (VirtualCamera* v : VirtualCamera::Enabled()) v->UpdateRig(dt);
    VirtualCamera* live = VirtualCamera::Live();
    mActive = live;
    // With none live, the last pose and lens stay.
    if (!live) return;
    transform()->SetPosition(live->transform()->position());
    transform()->SetRotation(live->transform()->rotation());
    if (Camera* camera = GetComponent<Camera>()) camera->SetLens(live->lens());
}

}  // namespace engine
