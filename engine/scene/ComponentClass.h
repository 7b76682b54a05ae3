#pragma once
// Component look-ups by type without a dynamic_cast per component per look-up. Each concrete
// component class gets one record the first time one of its objects is looked at; the record
// remembers, for every type anyone asked for, whether the class converts to it and at which
// pointer offset. The first question of a pair goes to dynamic_cast once, so a base class or an
// interface (a pointer handler, a layout controller) still finds every class derived from it.
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace engine {

class Component;

class ComponentClass {
public:
    /// The record of a concrete class (one per type, created on first use).
    static const ComponentClass& For(const std::type_info& type);

    static constexpr intptr_t Unknown = INTPTR_MIN;
    static constexpr intptr_t NoMatch = INTPTR_MIN + 1;

    /// The offset from the component to its T part, NoMatch, or Unknown when not asked yet.
    intptr_t Offset(size_t slot) const { return slot < mOffsets.size() ? mOffsets[slot] : Unknown; }
    void Remember(size_t slot, intptr_t offset) const;

    /// A small dense number per requested type: the index into every record's offsets.
    template <class T>
    static size_t SlotOf() {
        static const size_t slot = NextSlot();
        return slot;
    }

private:
    static size_t NextSlot();
    mutable std::vector<intptr_t> mOffsets;
};

}  // namespace engine
