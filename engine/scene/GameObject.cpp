/*
 * Builds scene nodes, keeps their activity flags in step with the tree, and finds nodes by name,
 * path or tag. SetActive works in two passes: RefreshActiveInHierarchy updates the flags down the
 * subtree, then ActivationChanged acts on the result, through SceneManager::Activate when
 * switching on and by stopping routines and calling OnDisable when switching off. During a batch
 * the second pass is skipped, as is the Awaken call in Attach.
 */
#include "engine/scene/GameObject.h"

#include "engine/routine/Routine.h"
#include "engine/scene/InterfaceChanges.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"

namespace engine {

GameObject::GameObject(std::string name) : mName(std::move(name)) {
    auto t = std::unique_ptr<Transform>(new Transform());
    t->mGameObject = this;
    // The transform is put in directly, without Attach, so nothing registers or awakens it here;
    // the flag is set by hand instead.
    t->mAwoken = true;
    mTransform = t.get();
    mComponents.push_back(std::move(t));
}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
    auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    GameObject* go = owned.get();
    SceneManager::Register(std::move(owned));
    InterfaceChanges::Raise();  // a new root changes the order of the scene's roots
    if (parent) go->mTransform->SetParent(parent, false);
    return go;
}

void GameObject::RefreshActiveInHierarchy() {
    Transform* parent = mTransform->parent();
    bool now = mActiveSelf && (!parent || parent->gameObject()->mActiveInHierarchy);
    // A node's flag depends only on its own switch and its parent's flag, so an unchanged result
    // means nothing below needs recomputing and the walk can stop.
    if (now == mActiveInHierarchy) return;
    mActiveInHierarchy = now;
    if (now)
        for (auto& c : mComponents) SceneManager::MayStart(c.get());
    for (Transform* child : mTransform->children()) child->gameObject()->RefreshActiveInHierarchy();
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->mGameObject = this;
    if (c->MakesInterfaceElement()) mInterfaceElement = true;
    InterfaceChanges::Raise();
    mComponents.push_back(std::move(component));
    SceneManager::RegisterComponent(c);
    if (!SceneManager::InBatch() && activeInHierarchy()) SceneManager::Awaken(c);
}

namespace {
bool HoldsElement(const GameObject* go) {
    if (go->isInterfaceElement()) return true;
    for (const Transform* child : go->transform()->children())
        if (HoldsElement(child->gameObject())) return true;
    return false;
}
}  // namespace

bool GameObject::IsOrIsUnderElement() const {
    for (const Transform* t = mTransform; t; t = t->parent())
        if (t->gameObject()->mInterfaceElement) return true;
    return false;
}

bool GameObject::TouchesInterface() const {
    const Transform* parent = mTransform->parent();
    // The search upward begins at the parent because HoldsElement already tests this object before
    // its descendants.
    return (parent && parent->gameObject()->IsOrIsUnderElement()) || HoldsElement(this);
}

void GameObject::SetActive(bool active) {
    if (mActiveSelf == active) return;
    if (TouchesInterface()) InterfaceChanges::Raise();
    bool was = mActiveInHierarchy;
    mActiveSelf = active;
    // The whole subtree reads its new state before any OnEnable/OnDisable runs.
    RefreshActiveInHierarchy();
    // Switching on a child of an inactive parent sets mActiveSelf but leaves the hierarchy flag
    // false, so was equals the new value and no hook runs.
    if (was != mActiveInHierarchy) ActivationChanged(mActiveInHierarchy);
}

void GameObject::ActivationChanged(bool nowActive) {
    if (SceneManager::InBatch()) return;
    if (nowActive) {
        SceneManager::Activate(this);
        return;
    }
    auto comps = GetComponents<Component>();
    for (Component* c : comps) {
        if (c == mTransform) continue;
        RoutineRunner::StopAll(c);
        if (c->mEnabledCalled) {
            c->mEnabledCalled = false;
            c->OnDisable();
        }
    }
    // A copy, so hooks that re-parent children do not disturb the loop.
    auto children = mTransform->children();
    // A child whose own switch is off was inactive even under an active parent, so this change
    // takes nothing from it.
    for (Transform* child : children)
        if (child->gameObject()->mActiveSelf) child->gameObject()->ActivationChanged(false);
}

namespace {
GameObject* FindByPath(std::string_view path) {
    size_t slash = path.find('/');
    // For "a/b/c" slash is 1, the root name is "a" and "b/c" goes to Transform::Find. A root that
    // lacks the rest is passed over, so a later root of the same name can still match.
    std::string_view rootName = path.substr(0, slash);
    for (GameObject* root : SceneManager::RootObjects()) {
        if (root->name() != rootName || !root->activeInHierarchy()) continue;
        if (slash == std::string_view::npos) return root;
        Transform* t = root->transform()->Find(path.substr(slash + 1));
        if (t && t->gameObject()->activeInHierarchy()) return t->gameObject();
    }
    return nullptr;
}
}  // namespace

GameObject* GameObject::Find(std::string_view nameOrPath) {
    if (nameOrPath.empty()) return nullptr;
    // "/a/b" becomes "a/b"; with the slash left in, FindByPath would look for a root with an empty
    // name.
    if (nameOrPath.front() == '/') nameOrPath.remove_prefix(1);
    if (nameOrPath.find('/') != std::string_view::npos) return FindByPath(nameOrPath);
    for (auto& go : SceneManager::sState->objects)
        if (go && !go->IsDestroyPending() && go->name() == nameOrPath && go->activeInHierarchy())
            return go.get();
    return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    for (auto& go : SceneManager::sState->objects)
        if (go && !go->IsDestroyPending() && go->CompareTag(tag) && go->activeInHierarchy())
            return go.get();
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    for (auto& go : SceneManager::sState->objects)
        if (go && !go->IsDestroyPending() && go->CompareTag(tag) && go->activeInHierarchy())
            out.push_back(go.get());
    return out;
}

}  // namespace engine
