#pragma once
// A behaviour attached to a game object. The scene calls the hooks in the engine's usual order:
// Awake once (when the object is first active), OnEnable/OnDisable on every switch, Start before
// the first Update, Update/LateUpdate every frame while active and enabled, OnDestroy last.
#include "engine/routine/Routine.h"
#include "engine/scene/ComponentClass.h"
#include "engine/scene/Object.h"

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <string_view>

namespace engine {

class GameObject;
class Transform;
class Collider;
class PrefabContext;

/// Declares the component's type name (used by the prefab registry, logs and lookups).
#define GS_COMPONENT(Type)                                         \
public:                                                            \
    static constexpr std::string_view StaticTypeName = #Type;      \
    std::string_view TypeName() const override { return StaticTypeName; } \
                                                                   \
private:

class Component : public Object {
public:
    ~Component() override;

    GameObject* gameObject() const { return mGameObject; }
    Transform* transform() const;
    virtual std::string_view TypeName() const = 0;

    bool enabled() const { return mEnabled; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;

    /// The record of this object's concrete class, for look-ups by type.
    const ComponentClass& Class() const {
        if (!mClass) mClass = &ComponentClass::For(typeid(*this));
        return *mClass;
    }

    // Lifecycle hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool focused) {}
    virtual void OnApplicationQuit() {}
    virtual void OnGUI() {}
    virtual void OnTriggerEnter(Collider* other) {}
    virtual void OnTriggerStay(Collider* other) {}
    virtual void OnTriggerExit(Collider* other) {}

    /// Reads the component's serialised fields from a prefab; unknown fields are ignored.
    virtual void Deserialize(const nlohmann::json& fields, PrefabContext& context) {}

    // Routines run on this component and stop when its object is destroyed or deactivated.
    RoutineHandle StartCoroutine(Routine routine, std::string name = {});
    void StopCoroutine(const RoutineHandle& handle);
    void StopCoroutine(std::string_view name);
    void StopAllCoroutines();

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class SceneManager;
    GameObject* mGameObject = nullptr;
    mutable const ComponentClass* mClass = nullptr;
    bool mEnabled = true;
    bool mAwoken = false;
    bool mStarted = false;
    bool mEnabledCalled = false;  // OnEnable ran without a matching OnDisable
};

/// The component as a T (a component class or an interface it implements), or null: what
/// dynamic_cast answers, remembered per class so repeated look-ups cost an array read.
template <class T>
T* ComponentCast(Component* c) {
    using Target = std::remove_cv_t<T>;
    if (!c) return nullptr;
    if constexpr (std::is_base_of_v<Target, Component>) {
        return c;
    } else {
        const ComponentClass& type = c->Class();
        size_t slot = ComponentClass::SlotOf<Target>();
        intptr_t offset = type.Offset(slot);
        if (offset == ComponentClass::Unknown) {
            auto* t = dynamic_cast<Target*>(c);
            offset = t ? reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c)
                       : ComponentClass::NoMatch;
            type.Remember(slot, offset);
        }
        if (offset == ComponentClass::NoMatch) return nullptr;
        return reinterpret_cast<Target*>(reinterpret_cast<char*>(c) + offset);
    }
}

}  // namespace engine
