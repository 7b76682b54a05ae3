#pragma once
// A behaviour attached to a game object. The scene calls the hooks in the engine's usual order:
// Awake once (when the object is first active), OnEnable/OnDisable on every switch, Start before
// the first Update, Update/LateUpdate every frame while active and enabled, OnDestroy last.
#include "engine/routine/Routine.h"
#include "engine/scene/ComponentClass.h"
#include "engine/scene/Object.h"

#include <string>
#include <string_view>

namespace engine {

class GameObject;
class Transform;
class Collider;

/// Declares the component's type name (used by the prefab registry, logs and lookups) and
/// which per-frame hooks it overrides.
#define GS_COMPONENT(Type)                                    \
public:                                                       \
    static constexpr std::string_view StaticTypeName = #Type; \
    std::string_view TypeName() const override {              \
        return StaticTypeName;                                \
    }                                                         \
    GS_COMPONENT_HOOKS(Type)                                  \
                                                              \
private:

// An inherited hook names Component's own member; an override anywhere below it names the class
// that declared it, so the pointer's type tells which hooks do something.
#define GS_HOOK_IF_OVERRIDDEN(Type, Name)                                   \
    (std::is_same_v<decltype(&Type::Name), void (::engine::Component::*)()> \
         ? 0u                                                               \
         : ::engine::Component::Hook##Name)

/// For classes that spell out their own TypeName: the per-frame hooks they override.
#define GS_COMPONENT_HOOKS(Type)                                                                \
    uint32_t DeclaredHooks(const std::type_info*& declaringType) const override {               \
        declaringType = &typeid(Type);                                                          \
        return GS_HOOK_IF_OVERRIDDEN(Type, FixedUpdate) | GS_HOOK_IF_OVERRIDDEN(Type, Update) | \
               GS_HOOK_IF_OVERRIDDEN(Type, LateUpdate) | GS_HOOK_IF_OVERRIDDEN(Type, OnGUI);    \
    }

class Component : public Object {
public:
    ~Component() override;

    GameObject* gameObject() const { return mGameObject; }
    Transform* transform() const;
    virtual std::string_view TypeName() const = 0;

    // The per-frame hooks the scene keeps lists for: a component is only visited in the passes
    // of the hooks its class overrides.
    static constexpr uint32_t HookFixedUpdate = 1u << 0;
    static constexpr uint32_t HookUpdate = 1u << 1;
    static constexpr uint32_t HookLateUpdate = 1u << 2;
    static constexpr uint32_t HookOnGUI = 1u << 3;
    static constexpr uint32_t AllHooks = HookFixedUpdate | HookUpdate | HookLateUpdate | HookOnGUI;
    /// The hooks this object's class overrides. The answer only holds when declaringType comes
    /// back as the object's own class: a subclass without the declaration may override anything.
    virtual uint32_t DeclaredHooks(const std::type_info*& declaringType) const {
        declaringType = nullptr;
        return AllHooks;
    }
    /// DeclaredHooks when it can be trusted, otherwise every hook.
    uint32_t Hooks() const;
    /// True for the components that make their object an interface element.
    virtual bool MakesInterfaceElement() const { return false; }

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
    bool mStartQueued = false;    // a candidate of the next or the running Start pass
    uint64_t mCreationOrder = 0;  // from 1 once registered with the scene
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
