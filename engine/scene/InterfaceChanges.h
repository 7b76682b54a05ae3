#pragma once
// A count of the changes that can move, size, show, hide or re-order an interface element (or
// change what a layout controller does). The interface walk remembers the count its result was
// built at and reuses the result while the count stands, instead of walking every frame.
// Setters raise it only when a value really changes, so a layout pass that finds everything in
// place leaves it alone.
#include <cstdint>
#include <utility>

namespace engine {

class InterfaceChanges {
public:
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
};

}  // namespace engine
