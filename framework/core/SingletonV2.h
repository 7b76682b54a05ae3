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

/// The slot and the registration both self-registering scene singletons share: the first
/// component created (or enabled while the slot is empty) takes the slot, and only that first
/// creation runs InitSingleton. What a later component does is the derived base's choice.
template <class T>
class RegisteredSingleton : public engine::Component {
public:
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
            OnRegistered();
            InitSingleton();
        } else if (Slot() != this) {
            OnDuplicate();
        }
    }
    void OnEnable() override {
        if (!Slot())
            Hold(static_cast<T*>(this));
        else if (Slot() != this)
            OnDuplicate();
    }

    static T* Slot() { return Session::Current().Scene<T>(); }

private:
    /// At creation, right after this component took the empty slot.
    virtual void OnRegistered() {}
    /// At creation or enabling while another component holds the slot.
    virtual void OnDuplicate() {}

    static void Hold(T* instance) { Session::Current().SetScene<T>(instance); }
};

/// A second component leaves the slot alone and stays alive.
template <class T>
class SingletonV2 : public RegisteredSingleton<T> {
public:
    static T* Instance(std::source_location caller = std::source_location::current()) {
        T* instance = RegisteredSingleton<T>::Slot();
        if (!instance && StartUp::Done())
            engine::ContractBroken(std::string(T::StaticTypeName) +
                                       "::Instance() after start-up: " + "the scene has no " +
                                       std::string(T::StaticTypeName),
                                   caller);
        return instance;
    }
};

/// As SingletonV2, kept across scene loads; a second one destroys its own object. No game class
/// uses it.
template <class T>
class Singleton : public RegisteredSingleton<T> {
public:
    static T* Instance() { return RegisteredSingleton<T>::Slot(); }

private:
    void OnRegistered() override {
        this->gameObject()->transform()->root()->gameObject()->DontDestroyOnLoad();
    }
    void OnDuplicate() override { engine::Destroy(this->gameObject()); }
};

}  // namespace Vornex::Core
