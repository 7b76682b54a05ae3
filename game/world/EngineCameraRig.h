#pragma once
// The camera manager's ports bound to the engine's camera components. A binding holds a weak
// reference: once its component is destroyed it reads as empty and ignores writes.
#include "game/world/CameraRig.h"

#include <memory>

namespace engine {
class Camera;
class VirtualCamera;
}  // namespace engine

namespace Vornex::Mgrs {

std::unique_ptr<VirtualCameraRig> BindVirtualCamera(engine::VirtualCamera* camera);
std::unique_ptr<SceneCamera> BindSceneCamera(engine::Camera* camera);

}  // namespace Vornex::Mgrs
