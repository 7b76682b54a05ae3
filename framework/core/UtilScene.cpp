// The scene-object helpers of Util.
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/scene/Prefab.h"
#include "framework/core/Util.h"

#include <string>

using engine::GameObject;
using engine::Transform;

// Tests every direct child before descending, so a match among the direct children beats a deeper
// one under an earlier sibling. With children B and C, where C is named "x" and B holds another
// "x", the result is C. Below that level the search goes branch by branch in child order. The
// parent's own name is not compared, and null means no descendant matched.
Transform* Util::FindRecurse(Transform* parent, std::string_view name) {
    if (!parent) return nullptr;
    for (Transform* child : parent->children())
        if (child->gameObject()->name() == name) return child;
    for (Transform* child : parent->children())
        if (Transform* found = FindRecurse(child, name)) return found;
    return nullptr;
}

// Overwrites the layer of the object and its whole subtree, whatever layers the descendants had
// before.
void Util::SetLayerRecursively(GameObject* go, int layer) {
    if (!go) return;
    go->SetLayer(layer);
    for (Transform* child : go->transform()->children())
        SetLayerRecursively(child->gameObject(), layer);
}

// SetActive runs only on a real change, so repeating a call with the same value costs one
// comparison.
void Util::SetExpandActive(GameObject* go, bool active) {
    if (go && go->activeSelf() != active) go->SetActive(active);
}

void Util::ClearChildren(Transform* parent) {
    if (!parent) return;
    // Counts down so that the indices still to be visited stay valid even if a destroyed child
    // leaves the list at once.
    for (int i = parent->childCount() - 1; i >= 0; --i)
        engine::Destroy(parent->GetChild(i)->gameObject());
}

GameObject* Util::AddGameObj(Transform* parent, const engine::Prefab& prefab) {
    return engine::Instantiate(prefab, parent);
}

// A path that yields no prefab is logged and gives null, so callers must test the result before
// using it.
GameObject* Util::AddGameObj(Transform* parent, std::string_view path) {
    std::shared_ptr<engine::Prefab> prefab = engine::Resources::LoadPrefab(path);
    if (!prefab) {
        engine::LogError("filePath " + std::string(path) + " not existed!");
        return nullptr;
    }
    return engine::Instantiate(*prefab, parent);
}

GameObject* Util::AddUIObj(Transform* parent, std::string_view path) {
    return AddGameObj(parent, path);
}

namespace {

// Replaces one coordinate (0 = x, 1 = y, 2 = z) of the local position or local Euler angles.
void SetLocalPositionAxis(Transform* t, int axis, float value) {
    if (!t) return;
    // Works on a copy of the vector, so the other two coordinates survive and the write back is
    // what applies the change.
    engine::Vector3 p = t->localPosition();
    p[axis] = value;
    t->SetLocalPosition(p);
}

void SetLocalEulerAxis(GameObject* go, int axis, float degrees) {
    if (!go) return;
    engine::Vector3 euler = go->transform()->localEulerAngles();
    euler[axis] = degrees;
    go->transform()->SetLocalEulerAngles(euler);
}

// Builds "[TypeName] message", or the bare message when there is no component to name.
std::string Tagged(const engine::Component* component, std::string_view message) {
    if (!component) return std::string(message);
    return "[" + std::string(component->TypeName()) + "] " + std::string(message);
}

}  // namespace

void Util::SetPosX(Transform* t, float x) {
    SetLocalPositionAxis(t, 0, x);
}
void Util::SetPosY(Transform* t, float y) {
    SetLocalPositionAxis(t, 1, y);
}
void Util::SetPosZ(Transform* t, float z) {
    SetLocalPositionAxis(t, 2, z);
}

void Util::SetRotX(GameObject* go, float degrees) {
    SetLocalEulerAxis(go, 0, degrees);
}
void Util::SetRotY(GameObject* go, float degrees) {
    SetLocalEulerAxis(go, 1, degrees);
}
void Util::SetRotZ(GameObject* go, float degrees) {
    SetLocalEulerAxis(go, 2, degrees);
}

void Util::SetScale(Transform* t, float s) {
    if (t) t->SetLocalScale({s, s, s});
}

void Util::UpLookRotationByDir(Transform* t, const engine::Vector3& up,
                               const engine::Vector3& forward, bool fixUp) {
    if (t) t->SetRotation(UpForwardQuat(up, forward, fixUp));
}

// Takes points rather than directions: with the transform at (1,0,0), an upPoint of (1,2,0)
// becomes the up direction (0,2,0). Both points must be in the same space as position().
void Util::UpLookRotation(Transform* t, const engine::Vector3& upPoint,
                          const engine::Vector3& forwardPoint, bool fixUp) {
    if (!t) return;
    engine::Vector3 origin = t->position();
    UpLookRotationByDir(t, upPoint - origin, forwardPoint - origin, fixUp);
}

void Util::Log(const engine::Component* component, std::string_view message) {
    // The temporary string lives until the end of this statement, so the view stays valid
    // throughout the call.
    engine::LogInfo(std::string_view(Tagged(component, message)));
}

void Util::LogWarning(const engine::Component* component, std::string_view message) {
    engine::LogWarning(std::string_view(Tagged(component, message)));
}
