#pragma once
// A scene-component singleton found or created on first use: the first active T in the scene,
// else a new object named after T holding a new T. A second T destroys itself at creation. The
// slot is emptied when the engine context ends.
#include "engine/core/EngineState.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"

#include <string>

template <class T>
class SingletonMonoBehavior : public engine::Component {
public:
    static T* Instance() {
        if (!_Instance) {
            T* found = engine::SceneManager::FindObjectOfType<T>();
            if (!found) {
                auto* go = engine::GameObject::Create(std::string(T::StaticTypeName));
                found = go->AddComponent<T>();
            }
            if (!_Instance) {
                _Instance = found;
                engine::context::AtEndOnce(sMark, [] { _Instance = nullptr; });
            }
        }
        return _Instance.Get();
    }
    static bool HasInstance() { return static_cast<bool>(_Instance); }

protected:
    /// The creation hook; derived classes that override Awake without calling it skip the
    /// duplicate check.
    void Awake() override {
        if (Instance() != static_cast<T*>(this)) {
            engine::Destroy(this);
            engine::Destroy(gameObject());
            engine::LogWarning("has instance destory " + std::string(T::StaticTypeName));
        }
    }

private:
    static inline engine::Ref<T> _Instance;
    static inline engine::context::Mark sMark;
};
