#pragma once
// Component types by name, so prefabs can create them. Each layer registers its types in one
// function the app calls at start-up (static registrars in static libraries would be dropped by
// the linker).
#include "engine/core/EngineState.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentFields.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;

    /// Registers T with its field table (`T::Fields()`; a type without one takes no fields).
    template <class T>
    static void Register() {
        Register(
            std::string(T::StaticTypeName), [] { return std::unique_ptr<Component>(new T()); },
            &FieldTableOf<T>());
    }
    static void Register(std::string name, Factory factory,
                         const ComponentFields* fields = nullptr);
    /// A new component of the named type, or null when the name is unknown.
    static std::unique_ptr<Component> Create(std::string_view name);
    static bool Has(std::string_view name);
    /// The fields a template may give the named type (none for an unknown type).
    static const ComponentFields& FieldsOf(std::string_view name);
    static std::vector<std::string> Names();
    /// An empty registry for a new engine context: each context registers what it uses.
    static std::unique_ptr<ModuleState> NewContextState();

    template <class T>
    static const ComponentFields& FieldTableOf() {
        if constexpr (requires { T::Fields(); })
            return T::Fields();
        else
            return NoFields();
    }
    static const ComponentFields& NoFields();

    struct Entry {
        Factory factory;
        const ComponentFields* fields = nullptr;
    };

private:
    static std::unordered_map<std::string, Entry>& Table();
};

}  // namespace engine
