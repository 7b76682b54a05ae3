#pragma once
// Readable names of C++ types for log lines ("Vornex::Schedule::Simulation::Call").
#include <string>
#include <typeinfo>

namespace engine {

/// The demangled, fully qualified name of a type.
std::string TypeName(const std::type_info& type);
/// The name without its namespaces and enclosing classes ("Call").
std::string ShortTypeName(const std::type_info& type);

}  // namespace engine
