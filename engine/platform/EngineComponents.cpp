/*
 * Hands the engine's component types, from animation and rendering to navigation, physics and UI,
 * to ComponentRegistry, with one template call per type. The types are named at compile time, so
 * the headers of all those modules come together here. No component is created and no state is
 * kept in this code.
 */
#include "engine/platform/EngineComponents.h"

#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Projector.h"
#include "engine/render/VirtualCamera.h"
#include "engine/scene/ComponentRegistry.h"

#include "engine/anim/Animator.h"
#include "engine/anim/TimelinePlayer.h"
#include "engine/audio/AudioSource.h"
#include "engine/bt/BehaviorTree.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshArea.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LoopList.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"

namespace engine {

// Runs straight through with no condition or guard, so a second call would repeat every
// registration.
void RegisterEngineComponents() {
    // An engine module with prefab-visible components adds them here.
    ComponentRegistry::Register<Animator>();
    ComponentRegistry::Register<TimelinePlayer>();
    ComponentRegistry::Register<MeshRenderer>();
    ComponentRegistry::Register<Light>();
    ComponentRegistry::Register<Camera>();
    ComponentRegistry::Register<Projector>();
    ComponentRegistry::Register<VirtualCamera>();
    ComponentRegistry::Register<CameraBrain>();
    ComponentRegistry::Register<AudioSource>();
    ComponentRegistry::Register<BehaviorTree>();
    ComponentRegistry::Register<NavMeshArea>();
    ComponentRegistry::Register<NavMeshSurface>();
    ComponentRegistry::Register<NavMeshAgent>();
    // Collider itself is abstract, since LocalShape is pure virtual, so its concrete shapes are
    // listed instead.
    ComponentRegistry::Register<BoxCollider>();
    ComponentRegistry::Register<CircleCollider>();
    // Listed beside its base CircleCollider because it is a component type of its own, with a
    // height and a Deserialize that the circle lacks.
    ComponentRegistry::Register<CapsuleCollider>();
    // Belongs with the colliders: Physics keeps a controller in the same body list and recognises
    // it by a dynamic_cast from Collider.
    ComponentRegistry::Register<CharacterController>();
    ComponentRegistry::Register<RectTransform>();
    ComponentRegistry::Register<Canvas>();
    ComponentRegistry::Register<CanvasGroup>();
    ComponentRegistry::Register<UIImage>();
    ComponentRegistry::Register<Text>();
    ComponentRegistry::Register<Button>();
    ComponentRegistry::Register<EventTrigger>();
    ComponentRegistry::Register<RectMask2D>();
    ComponentRegistry::Register<ScrollRect>();
    ComponentRegistry::Register<VerticalLayoutGroup>();
    ComponentRegistry::Register<HorizontalLayoutGroup>();
    ComponentRegistry::Register<LoopList>();
}

}  // namespace engine
