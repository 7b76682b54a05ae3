/*
 * Keeps the table that maps leaf type names to factories and field tables, held in a state slot
 * that each new engine context refills with an empty one. Registration refuses control node names,
 * and lookups answer unknown names with null or an empty field table instead of failing.
 */
#include "engine/bt/BTLeafRegistry.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <array>

namespace engine {
namespace {

struct Entry {
    BTLeafRegistry::Factory factory;
    // Borrowed, not owned: the table must outlive the entry. Null means the type takes no fields.
    const LeafFields* fields = nullptr;
};

struct Registered {
    std::unordered_map<std::string, Entry> table;
};

StateSlot<Registered> gRegistered;

std::unordered_map<std::string, Entry>& Table() {
    return gRegistered->table;
}

const LeafFields& NoFields() {
    // Static, so the reference FieldsOf hands out stays valid after the call.
    static const LeafFields none;
    return none;
}

constexpr std::array<std::string_view, 5> kControlNodes = {"Sequence", "Selector", "Repeat",
                                                           "Inverter", "ForceSuccess"};

}  // namespace

std::unique_ptr<ModuleState> BTLeafRegistry::NewContextState() {
    return gRegistered.InstallFresh();
}

bool BTLeafRegistry::Register(std::string name, Factory factory, const LeafFields* fields) {
    if (std::find(kControlNodes.begin(), kControlNodes.end(), name) != kControlNodes.end()) {
        LogError("BehaviorTree: {} is a control node and cannot be registered as a leaf", name);
        return false;
    }
    // A second registration under the same name replaces both factory and fields.
    Table().insert_or_assign(std::move(name), Entry{std::move(factory), fields});
    return true;
}

void BTLeafRegistry::Unregister(std::string_view name) {
    Table().erase(std::string(name));
}

std::unique_ptr<BTLeaf> BTLeafRegistry::Create(std::string_view name) {
    auto it = Table().find(std::string(name));
    return it == Table().end() ? nullptr : it->second.factory();
}

const LeafFields& BTLeafRegistry::FieldsOf(std::string_view name) {
    auto it = Table().find(std::string(name));
    return it == Table().end() || !it->second.fields ? NoFields() : *it->second.fields;
}

bool BTLeafRegistry::Has(std::string_view name) {
    return Table().count(std::string(name)) > 0;
}

std::vector<std::string> BTLeafRegistry::Names() {
    std::vector<std::string> out;
    for (const auto& [name, factory] : Table()) out.push_back(name);
    // The hash map has no useful order, so sorting makes the list repeatable.
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace engine
