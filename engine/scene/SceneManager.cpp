/*
 * Owns the scene's objects and drives the life cycle of their components. Registration files a
 * component into one list per hook, and the Run passes walk those lists by index. Awaken runs
 * Awake and OnEnable, and RunStart later runs Start, which the update passes require. Destroy
 * marks objects and queues them for FlushDestroyed, which runs the closing callbacks and frees
 * them. Removal leaves null holes in the shared lists so that a running pass keeps its indices,
 * and FlushDestroyed closes them, so it must not be called from inside a pass.
 */
#include "engine/scene/SceneManager.h"

#include "engine/core/Contract.h"
#include "engine/core/Log.h"
#include "engine/routine/Routine.h"
#include "engine/scene/InterfaceChanges.h"

#include <algorithm>

namespace engine {

namespace {
// The null test comes first because the lists hold null where a component was destroyed.
bool Runnable(const Component* c) {
    return c && !c->IsDestroyPending() && c->isActiveAndEnabled();
}
}  // namespace

// The serial must be set before RootMayHaveChanged, which uses it to place the object among the
// roots.
void SceneManager::Register(std::unique_ptr<GameObject> go) {
    go->mSerial = ++sState->nextSerial;
    GameObject* g = go.get();
    sState->objects.push_back(std::move(go));
    RootMayHaveChanged(g);
}

// Brings the root list in line with the object's present state, and does nothing if it already is.
// It has to be called whenever the object's parent or alive state changes. mListedAsRoot mirrors
// membership in the list.
void SceneManager::RootMayHaveChanged(GameObject* go) {
    const bool root = go->IsAlive() && !go->transform()->parent();
    if (root == go->mListedAsRoot) return;
    go->mListedAsRoot = root;
    auto& roots = sState->roots;
    // Roots stay sorted by serial, so an object that becomes a root again returns to its creation
    // place: with roots 2, 5 and 9, object 7 goes in before 9.
    auto at =
        std::lower_bound(roots.begin(), roots.end(), go->mSerial,
                         [](const GameObject* g, uint64_t serial) { return g->mSerial < serial; });
    if (root)
        roots.insert(at, go);
    else if (at != roots.end() && *at == go)
        roots.erase(at);
}

void SceneManager::RegisterComponent(Component* c) {
    sState->components.push_back(c);
    uint32_t hooks = c->Hooks();
    if (hooks & Component::HookFixedUpdate) sState->fixedUpdates.push_back(c);
    if (hooks & Component::HookUpdate) sState->updates.push_back(c);
    if (hooks & Component::HookLateUpdate) sState->lateUpdates.push_back(c);
    if (hooks & Component::HookOnGUI) sState->guis.push_back(c);
    // Numbering starts at 1 and must come before MayStart, which takes 0 to mean not registered
    // yet.
    c->mCreationOrder = ++sState->nextComponentOrder;
    MayStart(c);
}

// Queues a component for Start at most once: mStartQueued stays set until RunStart takes it up or
// Unlist drops it.
void SceneManager::MayStart(Component* c) {
    if (c->mStarted || c->mStartQueued || c->mCreationOrder == 0) return;
    State& s = *sState;
    s.startPending = true;
    c->mStartQueued = true;
    // The pass goes over the components of its start in creation order and starts one that
    // became startable before it got there; a later one, or a newer one, waits for the next.
    if (s.starting && c->mCreationOrder > s.startingOrder && c->mCreationOrder < s.startPassEnd) {
        // The insertion point lies behind the entry now being started, because its order is
        // greater, so the index loop in RunStart still reaches it.
        auto at = std::lower_bound(s.startPass.begin(), s.startPass.end(), c->mCreationOrder,
                                   [](const std::pair<uint64_t, Component*>& e, uint64_t order) {
                                       return e.first < order;
                                   });
        s.startPass.insert(at, {c->mCreationOrder, c});
        return;
    }
    s.startCandidates.push_back(c);
}

void SceneManager::Unlist(Component* c) {
    // Clearing the scene empties every list at the end: scanning them for each of thousands of
    // components would make the teardown quadratic. No pass runs until the clear is done.
    if (sState->clearing) return;
    // Writes null instead of erasing, since a pass may be walking the same list by index.
    auto drop = [c](std::vector<Component*>& list) {
        std::replace(list.begin(), list.end(), c, static_cast<Component*>(nullptr));
    };
    drop(sState->components);
    // Hooks must give the same answer as at registration, or a list would keep a pointer to a
    // freed component.
    uint32_t hooks = c->Hooks();
    if (hooks & Component::HookFixedUpdate) drop(sState->fixedUpdates);
    if (hooks & Component::HookUpdate) drop(sState->updates);
    if (hooks & Component::HookLateUpdate) drop(sState->lateUpdates);
    if (hooks & Component::HookOnGUI) drop(sState->guis);
    // The component may be waiting in the candidates or already be part of the running pass, so
    // both are searched.
    if (c->mStartQueued) {
        c->mStartQueued = false;
        drop(sState->startCandidates);
        for (auto& entry : sState->startPass)
            if (entry.second == c) entry.second = nullptr;
    }
    sState->holes = true;
}

// Returns a copy, so callers can destroy roots while they loop over it.
std::vector<GameObject*> SceneManager::RootObjects() {
    std::vector<GameObject*> out;
    out.reserve(sState->roots.size());
    for (GameObject* go : sState->roots)
        if (!go->IsDestroyPending()) out.push_back(go);
    return out;
}

size_t SceneManager::ObjectCount() {
    return static_cast<size_t>(
        std::count_if(sState->objects.begin(), sState->objects.end(),
                      [](auto& go) { return go && !go->IsDestroyPending(); }));
}

// The old roots are only queued here, so sceneLoaded listeners run while those objects still exist
// as pending ones. Just the flag of each root is looked at, and its children share its fate.
void SceneManager::LoadScene(const std::string& name) {
    for (GameObject* root : RootObjects())
        if (!root->dontDestroyOnLoad()) Destroy(root);
    sState->activeScene = name;
    sState->sceneLoaded.Invoke(name);
}

void SceneManager::Awaken(Component* c) {
    if (!c->mAwoken) {
        // Set before the call, so an Awake that leads back here does not run a second time.
        c->mAwoken = true;
        c->Awake();
    }
    // Tested after Awake because that callback may have disabled, deactivated or destroyed the
    // component. A disabled component is awoken but gets no OnEnable yet.
    if (c->mEnabled && !c->mEnabledCalled && !c->IsDestroyPending() &&
        c->gameObject()->activeInHierarchy()) {
        c->mEnabledCalled = true;
        c->OnEnable();
    }
}

void SceneManager::Activate(GameObject* root) {
    if (!root || !root->activeInHierarchy()) return;
    // Components and children are copied before their loops because Awake and OnEnable may add
    // more of either. An object's own components are awoken before those of its children.
    auto components = root->GetComponents<Component>();
    for (Component* c : components)
        if (c != root->transform()) Awaken(c);
    auto children = root->transform()->children();
    for (Transform* child : children) Activate(child->gameObject());
}

void SceneManager::RunFixedUpdate() {
    // The size is taken once, so a component added during the pass waits for the next. Indexing is
    // needed because such an addition may reallocate the list. The other passes below work the
    // same way.
    size_t n = sState->fixedUpdates.size();
    for (size_t i = 0; i < n; ++i)
        if (Component* c = sState->fixedUpdates[i]; Runnable(c) && c->mStarted) c->FixedUpdate();
}

void SceneManager::RunStart() {
    State& s = *sState;
    // Returns at once when nothing is waiting, and also when a Start callback leads back here.
    if (!s.startPending || s.starting) return;
    // Cleared before the pass, so that a component queued by one of its Start calls asks for
    // another pass.
    s.startPending = false;
    s.startPass.clear();
    for (Component* c : s.startCandidates)
        if (c) s.startPass.emplace_back(c->mCreationOrder, c);
    s.startCandidates.clear();
    // Candidates arrive in the order they became startable, which can differ from creation order.
    std::sort(s.startPass.begin(), s.startPass.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    // Components created by a Start wait for the next pass, as they always have (their
    // registration asks for it).
    s.starting = true;
    s.startingOrder = 0;
    // One past the newest component, so everything registered so far can still join this pass and
    // anything created during it cannot.
    s.startPassEnd = s.nextComponentOrder + 1;
    for (size_t i = 0; i < s.startPass.size(); ++i) {  // by index: a Start may add to it
        // Copied out of the vector because Start may insert into it and move its entries.
        auto [order, c] = s.startPass[i];
        if (!c) continue;
        s.startingOrder = order;
        // Cleared even if the component cannot start now, so that MayStart can queue it again
        // later.
        c->mStartQueued = false;
        if (Runnable(c) && !c->mStarted) {
            c->mStarted = true;
            c->Start();
        }
    }
    s.starting = false;
    s.startPass.clear();
}

void SceneManager::RunUpdate() {
    size_t n = sState->updates.size();
    for (size_t i = 0; i < n; ++i)
        if (Component* c = sState->updates[i]; Runnable(c) && c->mStarted) c->Update();
}

void SceneManager::RunLateUpdate() {
    size_t n = sState->lateUpdates.size();
    for (size_t i = 0; i < n; ++i)
        if (Component* c = sState->lateUpdates[i]; Runnable(c) && c->mStarted) c->LateUpdate();
}

// Unlike the update passes, this does not wait for Start.
void SceneManager::RunOnGUI() {
    size_t n = sState->guis.size();
    for (size_t i = 0; i < n; ++i)
        if (Component* c = sState->guis[i]; Runnable(c)) c->OnGUI();
}

void SceneManager::BroadcastFocus(bool focused) {
    size_t n = sState->components.size();
    for (size_t i = 0; i < n; ++i)
        if (Component* c = sState->components[i]; Runnable(c)) c->OnApplicationFocus(focused);
}

void SceneManager::BroadcastQuit() {
    size_t n = sState->components.size();
    for (size_t i = 0; i < n; ++i)
        if (Component* c = sState->components[i]; Runnable(c)) c->OnApplicationQuit();
}

void SceneManager::QueueDestroy(Object* object) {
    // An object that is already pending is not queued twice, so a child of a destroyed parent is
    // ignored here.
    if (!object || object->IsDestroyPending() || !object->IsAlive()) return;
    InterfaceChanges::Raise();  // pending objects drop out of the walk at once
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
    // Only the object itself is queued, as DestroyNow takes its children along.
    sState->destroyQueue.emplace_back(object);
}

// OnDisable runs only if OnEnable did, and OnDestroy only if Awake did. The component is unlisted
// before it is freed, and c is invalid once this returns.
void SceneManager::DestroyComponentNow(Component* c) {
    GameObject* go = c->gameObject();
    InterfaceChanges::Raise();
    RoutineRunner::StopAll(c);
    if (c->mEnabledCalled) {
        c->mEnabledCalled = false;
        c->OnDisable();
    }
    if (c->mAwoken) c->OnDestroy();
    c->MarkDead();
    Unlist(c);
    auto& list = go->mComponents;
    auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
    if (it != list.end()) {
        // Moved out first, so the entry has left the object's list by the time the destructor
        // runs.
        std::unique_ptr<Component> owned = std::move(*it);
        list.erase(it);
    }
}

void SceneManager::DestroyNow(GameObject* go) {
    if (!go || !go->IsAlive()) return;
    InterfaceChanges::Raise();
    go->MarkDestroyPending();
    // Parent first: an owner's OnDisable/OnDestroy may still talk to its child views (to
    // unregister them), so the children stay alive until the owner is done.
    std::vector<Component*> comps;
    for (auto& c : go->mComponents)
        if (c.get() != go->transform()) comps.push_back(c.get());
    // Every component of the object is disabled before the first OnDestroy, so a callback can
    // still reach its siblings. The Transform is left out because the children are found through
    // it below.
    for (Component* c : comps) {
        RoutineRunner::StopAll(c);
        if (c->mEnabledCalled) {
            c->mEnabledCalled = false;
            c->OnDisable();
        }
    }
    for (Component* c : comps)
        if (c->mAwoken) c->OnDestroy();
    // A copy is needed because each child detaches itself from this object as it is destroyed. The
    // last child goes first.
    auto children = go->transform()->children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) DestroyNow((*it)->gameObject());
    go->transform()->DetachFromParent();
    go->RefreshActiveInHierarchy();
    for (auto& c : go->mComponents) {
        c->MarkDead();
        Unlist(c.get());
    }
    go->MarkDead();
    // Must follow MarkDead: a dead object does not count as a root, so this takes it out of the
    // root list before its memory is released.
    RootMayHaveChanged(go);
    auto it = std::find_if(sState->objects.begin(), sState->objects.end(),
                           [go](auto& p) { return p.get() == go; });
    if (it != sState->objects.end()) {
        // The slot stays as a hole until compaction so running passes keep their indices.
        std::unique_ptr<GameObject> owned = std::move(*it);
        sState->holes = true;
    }
}

void SceneManager::FlushDestroyed() {
    // Destroy callbacks may destroy more objects; keep going until the queue stays empty.
    while (!sState->destroyQueue.empty()) {
        // The queue is taken over whole, so Destroy calls made by callbacks fill a fresh one that
        // the outer loop picks up next.
        auto queue = std::move(sState->destroyQueue);
        sState->destroyQueue.clear();
        for (auto& ref : queue) {
            Object* o = ref.Get();
            // A queued object may already be gone, for instance destroyed along with its parent
            // earlier in the flush.
            if (!o) continue;
            if (auto* go = dynamic_cast<GameObject*>(o))
                DestroyNow(go);
            else if (auto* c = dynamic_cast<Component*>(o))
                DestroyComponentNow(c);
        }
    }
    // Most frames destroy nothing: the lists of a large scene are not walked for no hole.
    if (!sState->holes) return;
    sState->holes = false;
    sState->objects.erase(std::remove(sState->objects.begin(), sState->objects.end(), nullptr),
                          sState->objects.end());
    // startPass is not compacted here because RunStart clears it at the end of each pass.
    for (auto* list : {&sState->components, &sState->fixedUpdates, &sState->updates,
                       &sState->lateUpdates, &sState->guis, &sState->startCandidates})
        std::erase(*list, nullptr);
}

// Destroys everything at once, including objects marked to survive LoadScene, and their OnDisable
// and OnDestroy still run.
void SceneManager::Clear() {
    sState->clearing = true;
    for (GameObject* root : RootObjects()) DestroyNow(root);
    // Objects already pending (and their subtrees) go as well.
    for (auto& go : sState->objects)
        if (go && go->IsAlive() && !go->transform()->parent()) DestroyNow(go.get());
    sState->destroyQueue.clear();
    sState->objects.clear();
    sState->roots.clear();
    // Unlist did nothing during the clear, so these lists still point to freed components and have
    // to be emptied here.
    for (auto* list : {&sState->components, &sState->fixedUpdates, &sState->updates,
                       &sState->lateUpdates, &sState->guis, &sState->startCandidates})
        list->clear();
    sState->startPass.clear();
    sState->starting = false;
    sState->startPending = false;
    sState->holes = false;
    sState->clearing = false;
    sState->activeScene = "Main";
    // Listeners are dropped too, so whoever needs sceneLoaded must subscribe again after a clear.
    sState->sceneLoaded.Clear();
    sState->batchDepth = 0;
}

void Destroy(Object* object) {
    SceneManager::QueueDestroy(object);
}

// Runs the callbacks and frees the object before returning, so the pointer is invalid afterwards.
// A Transform is ignored, since it goes only with its GameObject.
void DestroyImmediate(Object* object) {
    if (!object || !object->IsAlive()) return;
    if (auto* go = dynamic_cast<GameObject*>(object))
        SceneManager::DestroyNow(go);
    else if (auto* c = dynamic_cast<Component*>(object); c && !dynamic_cast<Transform*>(c))
        SceneManager::DestroyComponentNow(c);
}

}  // namespace engine
