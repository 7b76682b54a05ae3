#pragma once
// The fields a behaviour tree template may give a leaf type, in one table per type
// (`static const LeafFields& Fields()`) that the leaf registry keeps with the type. Plain values
// are constants; parameters take a constant or {"var": name} bound to the blackboard.
#include "engine/bt/BTLeaf.h"
#include "engine/core/FieldTable.h"

#include <nlohmann/json_fwd.hpp>

namespace engine {

using LeafFields = FieldTable<BTLeaf, nlohmann::json, BTBuildContext>;

template <class T>
bool ReadField(const nlohmann::json& f, const char* key, T& out, BTBuildContext& c) {
    return c.Read(f, key, out);
}
template <class T>
bool ReadField(const nlohmann::json& f, const char* key, BBParameter<T>& out, BTBuildContext& c) {
    return c.ReadParam(f, key, out);
}

}  // namespace engine
