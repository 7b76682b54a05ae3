/*
 * Maps type names to factories in a table held by a state slot; registration fills it, and
 * creation by name reads it.
 */
#include "engine/scene/ComponentRegistry.h"

#include <algorithm>

namespace engine {

namespace {
struct Registered {
    std::unordered_map<std::string, ComponentRegistry::Factory> table;
};

StateSlot<Registered> gRegistered;
}  // namespace

std::unordered_map<std::string, ComponentRegistry::Factory>& ComponentRegistry::Table() {
    return gRegistered->table;
}

std::unique_ptr<ModuleState> ComponentRegistry::NewContextState() {
    return gRegistered.InstallFresh();
}

void ComponentRegistry::Register(std::string name, Factory factory) {
    // Registering a name again replaces its earlier factory.
    Table()[std::move(name)] = std::move(factory);
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) {
    auto it = Table().find(std::string(name));
    if (it == Table().end()) return nullptr;
    return it->second();
}

bool ComponentRegistry::Has(std::string_view name) {
    return Table().count(std::string(name)) > 0;
}

std::vector<std::string> ComponentRegistry::Names() {
    std::vector<std::string> out;
    for (auto& [name, f] : Table()) out.push_back(name);
    // The hash map has no order of its own, so sorting gives a list that doesn't depend on the
    // order of registration.
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace engine
