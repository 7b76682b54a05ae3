#pragma once
// Scene-component singletons that register themselves when the engine creates them. Reading
// Instance() before the component exists gives null: these are never created on demand. Once
// the game's start-up has run (StartUp::Done) the component is there by contract: a read that
// finds none names its caller and stops a debug build. The slot is the game session's, which
// refers to the component weakly and ends with the engine context.
#include "engine/core/Contract.h"
#include "engine/scene/GameObject.h"
#include "framework/core/Session.h"
#include "framework/core/StartUp.h"

#include <source_location>
#include <string>

namespace Vornex::Core {

template <class T>
class SingletonV2 : public engine::Component {
public:
    static T* Instance(std::source_location caller = std::source_location::current()) {
        T* instance = Slot();
        if (!instance && StartUp::Done())
            engine::ContractBroken(std::string(T::StaticTypeName) +
                                       "::Instance() after start-up: " + "the scene has no " +
                                       std::string(T::StaticTypeName),
                                   caller);
        return instance;
    }
    /// Fills or empties the slot. Forcing a second live instance over the first is a
    /// programming error (the first keeps the slot by the registration rules).
    static void SetInstance(T* instance) {
        GS_CONTRACT(!instance || !Slot() || Slot() == instance,
                    "SetInstance over a live instance of " + std::string(T::StaticTypeName));
        Hold(instance);
    }

protected:
    /// Runs once, when the component registers itself at creation.
    virtual void InitSingleton() {}

    void Awake() override {
        if (!Slot()) {
            Hold(static_cast<T*>(this));
            InitSingleton();
        }
    }
    void OnEnable() override {
        if (!Slot()) Hold(static_cast<T*>(this));
    }

private:
    static T* Slot() { return Session::Current().Scene<T>(); }
    static void Hold(T* instance) { Session::Current().SetScene<T>(instance); }
};

/// As SingletonV2, kept across scene loads; a second one destroys its own object. No game class
/// uses it.
template <class T>
class Singleton : public engine::Component {
public:
    static T* Instance() { return Slot(); }
    static void SetInstance(T* instance) {
        GS_CONTRACT(!instance || !Slot() || Slot() == instance,
                    "SetInstance over a live instance of " + std::string(T::StaticTypeName));
        Hold(instance);
    }

protected:
    virtual void InitSingleton() {}

    void Awake() override {
        if (!Slot()) {
            Hold(static_cast<T*>(this));
            gameObject()->transform()->root()->gameObject()->DontDestroyOnLoad();
            InitSingleton();
        } else if (Slot() != this) {
            engine::Destroy(gameObject());
        }
    }
    void OnEnable() override {
        if (!Slot())
            Hold(static_cast<T*>(this));
        else if (Slot() != this)
            engine::Destroy(gameObject());
    }

private:
    static T* Slot() { return Session::Current().Scene<T>(); }
    static void Hold(T* instance) { Session::Current().SetScene<T>(instance); }
};

}  // namespace Vornex::Core
