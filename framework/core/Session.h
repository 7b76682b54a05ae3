#pragma once
// The managers of the game running in this engine context, by type: the one place a
// singleton's Instance() reads. Plain managers are owned here from their first read, in the
// order they were made, and go newest first when the session ends or when they are dropped;
// scene managers are components the scene owns, held here weakly, so a destroyed one reads as
// empty. The session is made on the first read in an engine context and ends with it; a
// context started inside another has a session of its own, and the outer one's comes back when
// it ends, so a test that swaps engine contexts starts its game with none of the last one's
// managers.
#include "engine/core/EngineState.h"
#include "engine/core/Liveness.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace Vornex::Core {

class Session {
public:
    /// The session of the current engine context, made on first use.
    static Session& Current() {
        void*& slot = engine::context::AboveSlot();
        return slot ? *static_cast<Session*>(slot) : MakeCurrent(slot);
    }

    /// The plain manager T, made on the first read.
    template <class T>
    T& Own() {
        const std::size_t index = IndexOf<T>();
        if (index >= mSlots.size() || !mSlots[index].object) {
            // Made before it is held: a constructor that reads another manager is served first,
            // so the order of ownership is the order in which the managers became complete.
            auto made = std::make_unique<T>();
            Hold(index, made.release(), [](void* object) { delete static_cast<T*>(object); });
        }
        return *static_cast<T*>(mSlots[index].object);
    }
    template <class T>
    bool Has() const {
        const Slot* slot = Find(IndexOf<T>());
        return slot && slot->object;
    }
    /// Destroys the plain manager T, if it was made; the next read makes a new one.
    template <class T>
    void Drop() {
        Release(IndexOf<T>());
    }

    /// The scene manager T: null when there is none or it was destroyed.
    template <class T>
    T* Scene() const {
        const Slot* slot = Find(IndexOf<T>());
        return slot && slot->alive && slot->alive->alive ? static_cast<T*>(slot->object) : nullptr;
    }
    /// Holds the scene manager T weakly (null empties the slot).
    template <class T>
    void SetScene(T* component) {
        Slot& slot = SlotOf(IndexOf<T>());
        slot.object = component;
        slot.alive = component ? component->LivenessToken() : nullptr;
    }

    Session() = default;
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

private:
    struct Slot {
        void* object = nullptr;
        // Set for scene managers only: they are the scene's, the session merely refers to them.
        std::shared_ptr<engine::Liveness> alive;
        void (*destroy)(void*) = nullptr;
    };

    template <class T>
    static std::size_t IndexOf() {
        static const std::size_t index = NextIndex();
        return index;
    }
    static std::size_t NextIndex();
    static Session& MakeCurrent(void*& slot);

    Slot& SlotOf(std::size_t index) {
        if (index >= mSlots.size()) mSlots.resize(index + 1);
        return mSlots[index];
    }
    const Slot* Find(std::size_t index) const {
        return index < mSlots.size() ? &mSlots[index] : nullptr;
    }
    void Hold(std::size_t index, void* object, void (*destroy)(void*));
    void Release(std::size_t index);

    std::vector<Slot> mSlots;
    // Indices of the owned managers, oldest first.
    std::vector<std::size_t> mMade;
};

}  // namespace Vornex::Core
