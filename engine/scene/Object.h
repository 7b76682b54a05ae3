#pragma once
// Base of everything that lives in the scene (game objects and their components). Code holds
// Ref<T> instead of raw pointers across frames: a Ref reads empty once its object is destroyed.
#include "engine/core/Contract.h"
#include "engine/core/Liveness.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    uint64_t GetInstanceID() const { return mInstanceId; }
    /// False once the object was destroyed (a destroyed object is freed at the end of the frame;
    /// until then it reads as alive, as pending destruction does in any frame-based engine).
    bool IsAlive() const { return mAlive->alive; }
    bool IsDestroyPending() const { return mDestroyPending; }

    using Liveness = engine::Liveness;
    const std::shared_ptr<Liveness>& LivenessToken() const { return mAlive; }

protected:
    friend class SceneManager;
    void MarkDestroyPending() { mDestroyPending = true; }
    void MarkDead() { mAlive->alive = false; }

private:
    std::shared_ptr<Liveness> mAlive;
    uint64_t mInstanceId;
    bool mDestroyPending = false;
};

/// A weak reference to a scene object. Reads as null once the object was destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : mPtr(object) {
        if (object) mAlive = object->LivenessToken();
    }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
        : Ref(static_cast<T*>(other.Get())) {}

    T* Get() const { return (mAlive && mAlive->alive) ? mPtr : nullptr; }
    /// Reaching through a Ref whose object was destroyed is a programming error that stops the
    /// process in every build (the caller would go on with freed memory); test the Ref (or use
    /// Get) where the object may be gone. An empty Ref reads as null.
    T* operator->() const { return Checked(); }
    T& operator*() const { return *Checked(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() {
        mPtr = nullptr;
        mAlive.reset();
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

private:
    T* Checked() const {
        T* object = Get();
        if (!object && mPtr)
            ContractBrokenFatal("dereferenced a Ref to a destroyed object",
                                std::source_location::current());
        return object;
    }

    T* mPtr = nullptr;
    std::shared_ptr<Object::Liveness> mAlive;
};

}  // namespace engine
