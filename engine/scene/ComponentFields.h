#pragma once
// The serialised fields of a component type: what a prefab's component entry may carry. A type
// declares them in one table, `static const ComponentFields& Fields()`, which the registry keeps
// with the type; the prefab loader reads every field the entry names through it and warns about
// a name the table lacks.
#include "engine/core/FieldTable.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"

#include <nlohmann/json_fwd.hpp>

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

using ComponentFields = FieldTable<Component, nlohmann::json, PrefabContext>;

// The readers of the field types components use. Each returns false (leaving out unchanged)
// when the field is absent; a present field of the wrong kind is reported through the context.
template <class T>
requires requires(const nlohmann::json& f, T& out, PrefabContext& c) {
    prefab::Read(f, "", out, c);
}
bool ReadField(const nlohmann::json& f, const char* key, T& out, PrefabContext& c) {
    return prefab::Read(f, key, out, c);
}
/// Four components are always a colour in a template.
inline bool ReadField(const nlohmann::json& f, const char* key, Vector4& out, PrefabContext& c) {
    return prefab::ReadColor(f, key, out, c);
}
template <class T>
bool ReadField(const nlohmann::json& f, const char* key, Ref<T>& out, PrefabContext& c) {
    return prefab::ReadRef(f, key, out, c);
}
template <class T>
bool ReadField(const nlohmann::json& f, const char* key, std::vector<Ref<T>>& out,
               PrefabContext& c) {
    return prefab::ReadRefList(f, key, out, c);
}

namespace fields {

/// A field holding one of an enumeration's members by name; with `numbers` a member's value
/// as a whole number is taken too.
template <class E>
class Choice {
public:
    Choice(std::initializer_list<std::pair<std::string_view, E>> members, bool numbers = false)
        : mMembers(members), mNumbers(numbers) {}

    bool operator()(E& out, const nlohmann::json& f, const char* key, PrefabContext& c) const {
        std::vector<std::pair<std::string_view, int>> names;
        for (const auto& [name, value] : mMembers)
            names.emplace_back(name, static_cast<int>(value));
        int chosen = 0;
        if (!prefab::ReadChoice(f, key, names, mNumbers, chosen, c)) return false;
        out = static_cast<E>(chosen);
        return true;
    }

private:
    std::vector<std::pair<std::string_view, E>> mMembers;
    bool mNumbers;
};

}  // namespace fields
}  // namespace engine
