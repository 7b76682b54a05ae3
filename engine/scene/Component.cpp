/*
 * Applies a component's enabled switch and works out which per-frame passes it needs; coroutine
 * calls go on to the routine runner. SetEnabled stores the flag first, so the state is right even
 * when no hook can run yet. Enabling goes through SceneManager::Awaken, while OnDisable is called
 * here directly.
 */
#include "engine/scene/Component.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/InterfaceChanges.h"
#include "engine/scene/SceneManager.h"

namespace engine {

Component::~Component() = default;

uint32_t Component::Hooks() const {
    const std::type_info* declared = nullptr;
    uint32_t hooks = DeclaredHooks(declared);
    // If B derives from A and only A carries the declaration, declared names A while typeid gives
    // B, so B gets every hook rather than A's set.
    return declared && *declared == typeid(*this) ? hooks : AllHooks;
}

Transform* Component::transform() const {
    return mGameObject ? mGameObject->transform() : nullptr;
}

bool Component::isActiveAndEnabled() const {
    return mEnabled && mGameObject && mGameObject->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (mEnabled == enabled) return;
    mEnabled = enabled;
    InterfaceChanges::Raise();
    if (enabled) SceneManager::MayStart(this);
    if (!mGameObject || SceneManager::InBatch() || !mGameObject->activeInHierarchy()) return;
    if (enabled) {
        SceneManager::Awaken(this);
    } else if (mEnabledCalled) {
        // Cleared before the hook, so an OnDisable that deactivates the object is not called a
        // second time.
        mEnabledCalled = false;
        OnDisable();
    }
}

RoutineHandle Component::StartCoroutine(Routine routine, std::string name) {
    if (!mGameObject || !mGameObject->activeInHierarchy()) {
        // A routine cannot run on an inactive object; report it like any failed start.
        return RoutineHandle();
    }
    return RoutineRunner::Start({this, LivenessToken()}, std::move(routine), std::move(name));
}

void Component::StopCoroutine(const RoutineHandle& handle) {
    RoutineRunner::Stop(handle);
}
void Component::StopCoroutine(std::string_view name) {
    RoutineRunner::StopByName(this, name);
}
void Component::StopAllCoroutines() {
    RoutineRunner::StopAll(this);
}

}  // namespace engine
