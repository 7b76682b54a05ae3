/*
 * Keeps one offset record per concrete component type, created on first request and reused for the
 * rest of the run.
 */
#include "engine/scene/ComponentClass.h"

#include <memory>
#include <typeindex>
#include <unordered_map>

namespace engine {

const ComponentClass& ComponentClass::For(const std::type_info& type) {
    static std::unordered_map<std::type_index, std::unique_ptr<ComponentClass>> classes;
    auto& slot = classes[std::type_index(type)];
    if (!slot) slot = std::make_unique<ComponentClass>();
    return *slot;
}

void ComponentClass::Remember(size_t slot, intptr_t offset) const {
    // Slots passed over by the growth read Unknown: storing slot 5 in an empty record fills 0 to
    // 4.
    if (slot >= mOffsets.size()) mOffsets.resize(slot + 1, Unknown);
    mOffsets[slot] = offset;
}

size_t ComponentClass::NextSlot() {
    static size_t next = 0;
    return next++;
}

}  // namespace engine
