#pragma once
// Leaf types by name, filled by the game at start-up, so tree templates can name its actions.
#include "engine/bt/BTLeaf.h"
#include "engine/bt/LeafFields.h"
#include "engine/core/EngineState.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class BTLeafRegistry {
public:
    using Factory = std::function<std::unique_ptr<BTLeaf>()>;

    /// Registers T with its field table (`T::Fields()`; a type without one takes no fields).
    template <class T>
    static void Register() {
        const LeafFields* fields = nullptr;
        if constexpr (requires { T::Fields(); }) fields = &T::Fields();
        Register(
            std::string(T::StaticTypeName), [] { return std::unique_ptr<BTLeaf>(new T()); },
            fields);
    }
    /// Registers (or replaces) a leaf type. The control node names (Sequence, Selector, Repeat,
    /// Inverter, ForceSuccess) are refused: templates would become ambiguous.
    static bool Register(std::string name, Factory factory, const LeafFields* fields = nullptr);
    /// The fields a template may give the named leaf type (none for an unknown type).
    static const LeafFields& FieldsOf(std::string_view name);
    static void Unregister(std::string_view name);
    /// A new leaf of the named type, or null when the name is unknown.
    static std::unique_ptr<BTLeaf> Create(std::string_view name);
    static bool Has(std::string_view name);
    static std::vector<std::string> Names();
    /// An empty registry for a new engine context.
    static std::unique_ptr<ModuleState> NewContextState();
};

}  // namespace engine
