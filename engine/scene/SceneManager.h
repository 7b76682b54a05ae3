#pragma once
// Owns every game object and drives the component lifecycle for the app loop. There is one
// loaded scene at a time; root objects marked DontDestroyOnLoad survive LoadScene.
#include "engine/core/EngineState.h"
#include "engine/core/Event.h"
#include "engine/scene/GameObject.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class SceneManager {
public:
    static const std::string& ActiveSceneName() { return sState->activeScene; }
    /// Destroys every root object not kept across loads, makes `name` the active scene and
    /// raises SceneLoaded (listeners build the new scene's content).
    static void LoadScene(const std::string& name);
    static Event<const std::string&>& SceneLoaded() { return sState->sceneLoaded; }

    /// The objects without a parent, in creation order, destroyed ones left out. The list is
    /// kept as parents change, so asking costs the roots, not the scene.
    static std::vector<GameObject*> RootObjects();
    static size_t ObjectCount();

    /// The first component of type T on an active object (creation order), or null.
    template <class T>
    static T* FindObjectOfType(bool includeInactive = false) {
        for (auto& go : sState->objects) {
            if (!go || go->IsDestroyPending()) continue;
            if (!includeInactive && !go->activeInHierarchy()) continue;
            if (T* t = go->GetComponent<T>()) return t;
        }
        return nullptr;
    }
    template <class T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
        std::vector<T*> out;
        for (auto& go : sState->objects) {
            if (!go || go->IsDestroyPending()) continue;
            if (!includeInactive && !go->activeInHierarchy()) continue;
            for (T* t : go->GetComponents<T>()) out.push_back(t);
        }
        return out;
    }

    // Lifecycle passes, called by the app loop in frame order.
    static void RunFixedUpdate();
    /// Start for every runnable component that has not started yet.
    static void RunStart();
    static void RunUpdate();
    static void RunLateUpdate();
    static void RunOnGUI();
    static void BroadcastFocus(bool focused);
    static void BroadcastQuit();
    /// Frees everything destroyed during the frame.
    static void FlushDestroyed();
    /// Destroys every object at once (shutdown and tests).
    static void Clear();
    /// An empty scene for a new engine context. The context clears it (with the callbacks)
    /// before anything else ends, while every other system is still there.
    static std::unique_ptr<ModuleState> NewContextState() { return sState.InstallFresh(); }

    /// While a batch is open, new components do not get Awake/OnEnable; Activate fires them
    /// once the whole tree is built (prefab instantiation).
    static void BeginBatch() { ++sState->batchDepth; }
    static void EndBatch() { --sState->batchDepth; }
    static bool InBatch() { return sState->batchDepth > 0; }
    /// Fires the Awake/OnEnable still owed to the active part of the tree under root.
    static void Activate(GameObject* root);

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;
    friend void Destroy(Object*);
    friend void DestroyImmediate(Object*);

    static void Register(std::unique_ptr<GameObject> go);
    static void RegisterComponent(Component* c);
    static void QueueDestroy(Object* object);
    static void DestroyNow(GameObject* go);
    static void DestroyComponentNow(Component* c);
    static void Awaken(Component* c);

    static void Unlist(Component* c);
    /// Brings the object's place on the roots list up to date after its parent changed or it
    /// died.
    static void RootMayHaveChanged(GameObject* go);
    /// Notes that the component may have become startable (it was added or enabled, or its
    /// object became active).
    static void MayStart(Component* c);

    struct State {
        std::vector<std::unique_ptr<GameObject>> objects;
        std::vector<GameObject*> roots;  // live parentless objects by serial
        uint64_t nextSerial = 0;
        // Every live component in creation order, and the subsequences a pass visits: those
        // whose class overrides the pass's hook, and those that have not started yet. A
        // destroyed entry is nulled (passes in progress keep their indices) and compacted at the
        // end of the frame.
        std::vector<Component*> components;
        std::vector<Component*> fixedUpdates;
        std::vector<Component*> updates;
        std::vector<Component*> lateUpdates;
        std::vector<Component*> guis;
        // The components not started yet that may have become startable since the last Start
        // pass (only a new component, an enabled one or one whose object became active can
        // be), in no order. The many that wait on inactive pooled objects are not on it.
        std::vector<Component*> startCandidates;
        // The running Start pass: its components by creation order, and where it stands.
        std::vector<std::pair<uint64_t, Component*>> startPass;
        bool starting = false;
        uint64_t startingOrder = 0, startPassEnd = 0;
        uint64_t nextComponentOrder = 0;
        bool startPending = false;
        // Whether a list above has a nulled entry or an object slot a hole since the last
        // compaction.
        bool holes = false;
        bool clearing = false;  // inside Clear()
        std::vector<Ref<Object>> destroyQueue;
        std::string activeScene = "Main";
        Event<const std::string&> sceneLoaded;
        int batchDepth = 0;
    };
    static inline StateSlot<State> sState;
};

}  // namespace engine
