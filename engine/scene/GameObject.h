#pragma once
// A named node of the scene: a transform, components, a tag, a layer and an active flag.
// Objects are owned by the scene; create them with GameObject::Create and remove them with
// engine::Destroy.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class Transform;

class GameObject final : public Object {
public:
    /// A new active object at the origin, under parent (or at the root of the scene).
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
    ~GameObject() override;

    const std::string& name() const { return mName; }
    void SetName(std::string name) { mName = std::move(name); }
    const std::string& tag() const { return mTag; }
    void SetTag(std::string tag) { mTag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return mTag == tag; }
    int layer() const { return mLayer; }
    void SetLayer(int layer) { mLayer = layer; }

    bool activeSelf() const { return mActiveSelf; }
    /// Kept up to date by SetActive and re-parenting, so asking costs nothing.
    bool activeInHierarchy() const { return mActiveInHierarchy; }
    void SetActive(bool active);

    Transform* transform() const { return mTransform; }
    /// Whether a component that makes it an interface element (a rectangle, a canvas) was
    /// added; such objects report their moves to the interface walk.
    bool isInterfaceElement() const { return mInterfaceElement; }
    /// Whether showing, hiding or moving the object can change what the interface walk finds:
    /// it is an element, holds one or lies under one. A pile or a robot's body coming and going
    /// in the world is no change of the interface.
    bool TouchesInterface() const;
    /// Whether the object itself or one above it is an interface element.
    bool IsOrIsUnderElement() const;

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::unique_ptr<T>(new T(std::forward<Args>(args)...));
        T* raw = owned.get();
        Attach(std::move(owned));
        return raw;
    }
    /// Adds an already constructed component (the prefab registry builds them by name).
    Component* AddComponent(std::unique_ptr<Component> component) {
        Component* raw = component.get();
        Attach(std::move(component));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : mComponents)
            if (auto* t = ComponentCast<T>(c.get()); t && !c->IsDestroyPending()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : mComponents)
            if (auto* t = ComponentCast<T>(c.get()); t && !c->IsDestroyPending()) out.push_back(t);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& components() const { return mComponents; }

    /// The first active object with that name, or, for a path "a/b/c", the object reached from an
    /// active root named "a". Null when none.
    static GameObject* Find(std::string_view nameOrPath);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    /// The prefab this object was built from when it is the root of an instance or of a nested
    /// prefab node; empty for objects made in code or inline in a template. Lets code make
    /// another copy of a template row it found in a window.
    const std::string& sourcePrefab() const { return mSourcePrefab; }
    void SetSourcePrefab(std::string path) { mSourcePrefab = std::move(path); }

    /// Keeps this root object alive across scene loads.
    void DontDestroyOnLoad() { mDontDestroyOnLoad = true; }
    bool dontDestroyOnLoad() const { return mDontDestroyOnLoad; }

private:
    friend class SceneManager;
    friend class Transform;
    friend class PrefabInstantiator;
    explicit GameObject(std::string name);
    void Attach(std::unique_ptr<Component> component);
    void ActivationChanged(bool nowActive);
    /// Recomputes the flag from the parent's and passes a change down the subtree.
    void RefreshActiveInHierarchy();

    std::string mName;
    std::string mTag = "Untagged";
    std::string mSourcePrefab;
    int mLayer = 0;
    bool mActiveSelf = true;
    bool mActiveInHierarchy = true;
    bool mInterfaceElement = false;
    bool mDontDestroyOnLoad = false;
    // Creation order, which the scene's list of roots keeps; and whether the object is on it.
    uint64_t mSerial = 0;
    bool mListedAsRoot = false;
    Transform* mTransform = nullptr;
    std::vector<std::unique_ptr<Component>> mComponents;
};

/// Destroys the object (a GameObject with its children, or one component) at the end of the
/// frame. Destroying twice is harmless.
void Destroy(Object* object);
/// Destroys at once; for code that must not leave the object visible for the rest of the frame.
void DestroyImmediate(Object* object);

template <class T>
T* Component::GetComponent() const {
    return mGameObject ? mGameObject->GetComponent<T>() : nullptr;
}

}  // namespace engine

#include "engine/scene/Transform.h"

namespace engine {

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : mTransform->children())
        if (T* t = child->gameObject()->template GetComponentInChildren<T>(includeInactive))
            return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy()) return out;
    for (T* t : GetComponents<T>()) out.push_back(t);
    for (Transform* child : mTransform->children())
        for (T* t : child->gameObject()->template GetComponentsInChildren<T>(includeInactive))
            out.push_back(t);
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (Transform* t = mTransform; t; t = t->parent())
        if (T* c = t->gameObject()->template GetComponent<T>()) return c;
    return nullptr;
}

}  // namespace engine
