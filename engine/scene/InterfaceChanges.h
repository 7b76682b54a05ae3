#pragma once
// A count of the changes that can move, size, show, hide or re-order an interface element (or
// change what a layout controller does). The interface walk remembers the count its result was
// built at and reuses the result while the count stands, instead of walking every frame.
// Setters raise it only when a value really changes, so a layout pass that finds everything in
// place leaves it alone.
#include <cstdint>
#include <utility>

namespace engine {

class GameObject;

class InterfaceChanges {
public:
    /// Whether the placement of an element is followed by other means, so that moving it need
    /// not count: labels in the world are kept by their transforms' own changes, and they move
    /// with what they ride on every frame. The interface installs the test.
    using PlacementFollowed = bool (*)(const GameObject&);
    static void SetPlacementFollowed(PlacementFollowed test) { sFollowed = test; }
    static bool IsPlacementFollowed(const GameObject& go) { return sFollowed && sFollowed(go); }

    static void Raise() { ++sCount; }
    /// Sets a field, raising the count when the value is a different one.
    template <class T, class U>
    static void Assign(T& field, U&& value) {
        if (field == value) return;
        field = std::forward<U>(value);
        Raise();
    }
    static uint64_t Count() { return sCount; }

private:
    static inline uint64_t sCount = 0;
    static inline PlacementFollowed sFollowed = nullptr;
};

}  // namespace engine
