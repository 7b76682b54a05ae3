#pragma once
// A behaviour attached to a game object. The scene calls the hooks in the engine's usual order:
// Awake once (when the object is first active), OnEnable/OnDisable on every switch, Start before
// the first Update, Update/LateUpdate every frame while active and enabled, OnDestroy last.
#include "engine/routine/Routine.h"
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
    bool mEnabled = true;
    bool mAwoken = false;
    bool mStarted = false;
    bool mEnabledCalled = false;  // OnEnable ran without a matching OnDisable
};

}  // namespace engine
