#include "engine/scene/SceneManager.h"

#include "engine/core/Contract.h"
#include "engine/core/Log.h"
#include "engine/routine/Routine.h"

#include <algorithm>

namespace engine {

namespace {
bool Runnable(const Component* c) {
    return c && !c->IsDestroyPending() && c->isActiveAndEnabled();
}
}  // namespace

void SceneManager::Register(std::unique_ptr<GameObject> go) {
    sObjects.push_back(std::move(go));
}

std::vector<GameObject*> SceneManager::RootObjects() {
    std::vector<GameObject*> out;
    for (auto& go : sObjects)
        if (go && !go->IsDestroyPending() && !go->transform()->parent()) out.push_back(go.get());
    return out;
}

size_t SceneManager::ObjectCount() {
    return static_cast<size_t>(std::count_if(
        sObjects.begin(), sObjects.end(), [](auto& go) { return go && !go->IsDestroyPending(); }));
}

void SceneManager::LoadScene(const std::string& name) {
    for (GameObject* root : RootObjects())
        if (!root->dontDestroyOnLoad()) Destroy(root);
    sActiveScene = name;
    sSceneLoaded.Invoke(name);
}

void SceneManager::Awaken(Component* c) {
    if (!c->mAwoken) {
        c->mAwoken = true;
        c->Awake();
    }
    if (c->mEnabled && !c->mEnabledCalled && !c->IsDestroyPending() &&
        c->gameObject()->activeInHierarchy()) {
        c->mEnabledCalled = true;
        c->OnEnable();
    }
}

void SceneManager::Activate(GameObject* root) {
    if (!root || !root->activeInHierarchy()) return;
    auto components = root->GetComponents<Component>();
    for (Component* c : components)
        if (c != root->transform()) Awaken(c);
    auto children = root->transform()->children();
    for (Transform* child : children) Activate(child->gameObject());
}

void SceneManager::RunFixedUpdate() {
    size_t n = sComponents.size();
    for (size_t i = 0; i < n; ++i)
        if (Component* c = sComponents[i]; Runnable(c) && c->mStarted) c->FixedUpdate();
}

void SceneManager::RunStart() {
    size_t n = sComponents.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = sComponents[i];
        if (Runnable(c) && !c->mStarted) {
            c->mStarted = true;
            c->Start();
        }
    }
}

void SceneManager::RunUpdate() {
    size_t n = sComponents.size();
    for (size_t i = 0; i < n; ++i)
        if (Component* c = sComponents[i]; Runnable(c) && c->mStarted) c->Update();
}

void SceneManager::RunLateUpdate() {
    size_t n = sComponents.size();
    for (size_t i = 0; i < n; ++i)
        if (Component* c = sComponents[i]; Runnable(c) && c->mStarted) c->LateUpdate();
}

void SceneManager::RunOnGUI() {
    size_t n = sComponents.size();
    for (size_t i = 0; i < n; ++i)
        if (Component* c = sComponents[i]; Runnable(c)) c->OnGUI();
}

void SceneManager::BroadcastFocus(bool focused) {
    size_t n = sComponents.size();
    for (size_t i = 0; i < n; ++i)
        if (Component* c = sComponents[i]; Runnable(c)) c->OnApplicationFocus(focused);
}

void SceneManager::BroadcastQuit() {
    size_t n = sComponents.size();
    for (size_t i = 0; i < n; ++i)
        if (Component* c = sComponents[i]; Runnable(c)) c->OnApplicationQuit();
}

void SceneManager::QueueDestroy(Object* object) {
    if (!object || object->IsDestroyPending() || !object->IsAlive()) return;
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        // The whole subtree counts as destroyed from now on for lookups.
        std::vector<GameObject*> stack{go};
        while (!stack.empty()) {
            GameObject* g = stack.back();
            stack.pop_back();
            g->MarkDestroyPending();
            for (Transform* child : g->transform()->children())
                stack.push_back(child->gameObject());
        }
    } else if (dynamic_cast<Transform*>(object)) {
        GS_LOG_FAILURE(
            "Destroying a Transform alone is not allowed; destroy its GameObject instead.");
        return;
    } else {
        object->MarkDestroyPending();
    }
    sDestroyQueue.emplace_back(object);
}

void SceneManager::DestroyComponentNow(Component* c) {
    GameObject* go = c->gameObject();
    RoutineRunner::StopAll(c);
    if (c->mEnabledCalled) {
        c->mEnabledCalled = false;
        c->OnDisable();
    }
    if (c->mAwoken) c->OnDestroy();
    c->MarkDead();
    std::replace(sComponents.begin(), sComponents.end(), c, static_cast<Component*>(nullptr));
    auto& list = go->mComponents;
    auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
    if (it != list.end()) {
        std::unique_ptr<Component> owned = std::move(*it);
        list.erase(it);
    }
}

void SceneManager::DestroyNow(GameObject* go) {
    if (!go || !go->IsAlive()) return;
    go->MarkDestroyPending();
    // Parent first: an owner's OnDisable/OnDestroy may still talk to its child views (to
    // unregister them), so the children stay alive until the owner is done.
    std::vector<Component*> comps;
    for (auto& c : go->mComponents)
        if (c.get() != go->transform()) comps.push_back(c.get());
    for (Component* c : comps) {
        RoutineRunner::StopAll(c);
        if (c->mEnabledCalled) {
            c->mEnabledCalled = false;
            c->OnDisable();
        }
    }
    for (Component* c : comps)
        if (c->mAwoken) c->OnDestroy();
    auto children = go->transform()->children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) DestroyNow((*it)->gameObject());
    go->transform()->DetachFromParent();
    for (auto& c : go->mComponents) {
        c->MarkDead();
        std::replace(sComponents.begin(), sComponents.end(), c.get(),
                     static_cast<Component*>(nullptr));
    }
    go->MarkDead();
    auto it =
        std::find_if(sObjects.begin(), sObjects.end(), [go](auto& p) { return p.get() == go; });
    if (it != sObjects.end()) {
        // The slot stays as a hole until compaction so running passes keep their indices.
        std::unique_ptr<GameObject> owned = std::move(*it);
    }
}

void SceneManager::FlushDestroyed() {
    // Destroy callbacks may destroy more objects; keep going until the queue stays empty.
    while (!sDestroyQueue.empty()) {
        auto queue = std::move(sDestroyQueue);
        sDestroyQueue.clear();
        for (auto& ref : queue) {
            Object* o = ref.Get();
            if (!o) continue;
            if (auto* go = dynamic_cast<GameObject*>(o))
                DestroyNow(go);
            else if (auto* c = dynamic_cast<Component*>(o))
                DestroyComponentNow(c);
        }
    }
    sObjects.erase(std::remove(sObjects.begin(), sObjects.end(), nullptr), sObjects.end());
    sComponents.erase(std::remove(sComponents.begin(), sComponents.end(), nullptr),
                      sComponents.end());
}

void SceneManager::Clear() {
    for (GameObject* root : RootObjects()) DestroyNow(root);
    // Objects already pending (and their subtrees) go as well.
    for (auto& go : sObjects)
        if (go && go->IsAlive() && !go->transform()->parent()) DestroyNow(go.get());
    sDestroyQueue.clear();
    sObjects.clear();
    sComponents.clear();
    sActiveScene = "Main";
    sSceneLoaded.Clear();
    sBatchDepth = 0;
}

void Destroy(Object* object) {
    SceneManager::QueueDestroy(object);
}

void DestroyImmediate(Object* object) {
    if (!object || !object->IsAlive()) return;
    if (auto* go = dynamic_cast<GameObject*>(object))
        SceneManager::DestroyNow(go);
    else if (auto* c = dynamic_cast<Component*>(object); c && !dynamic_cast<Transform*>(c))
        SceneManager::DestroyComponentNow(c);
}

}  // namespace engine
