/*
 * Keeps a table from type name to factory and field table, held in a state slot so that
 * NewContextState can install a fresh one. Register fills the table; Create, Has, FieldsOf and
 * Names read whichever one the slot gives them. A type must therefore be registered before a
 * look-up can find it.
 */
#include "engine/scene/ComponentRegistry.h"

#include <algorithm>

namespace engine {

namespace {
struct Registered {
    std::unordered_map<std::string, ComponentRegistry::Entry> table;
};

StateSlot<Registered> gRegistered;
}  // namespace

std::unordered_map<std::string, ComponentRegistry::Entry>& ComponentRegistry::Table() {
    return gRegistered->table;
}

std::unique_ptr<ModuleState> ComponentRegistry::NewContextState() {
    return gRegistered.InstallFresh();
}

void ComponentRegistry::Register(std::string name, Factory factory, const ComponentFields* fields) {
    // A name registered twice keeps the later entry. A null field table becomes NoFields, which
    // lets FieldsOf dereference the pointer unchecked.
    Table()[std::move(name)] = {std::move(factory), fields ? fields : &NoFields()};
}

const ComponentFields& ComponentRegistry::NoFields() {
    static const ComponentFields none;
    return none;
}

const ComponentFields& ComponentRegistry::FieldsOf(std::string_view name) {
    auto it = Table().find(std::string(name));
    return it == Table().end() ? NoFields() : *it->second.fields;
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) {
    auto it = Table().find(std::string(name));
    if (it == Table().end()) return nullptr;
    return it->second.factory();
}

bool ComponentRegistry::Has(std::string_view name) {
    return Table().count(std::string(name)) > 0;
}

std::vector<std::string> ComponentRegistry::Names() {
    std::vector<std::string> out;
    for (auto& [name, f] : Table()) out.push_back(name);
    // The hash map has no fixed order; sorting makes the list repeatable.
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace engine
