/*
 * Turns type_info names into readable text, falling back to the raw name when demangling fails.
 */
#include "engine/core/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace engine {

std::string TypeName(const std::type_info& type) {
    int status = 0;
    // The demangled buffer comes from malloc, hence free as deleter.
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

std::string ShortTypeName(const std::type_info& type) {
    std::string full = TypeName(type);
    // Template arguments may hold "::" themselves; only the part before them is trimmed.
    size_t end = full.find('<');
    // For "a::B<c::D>" the search runs back from "<", giving "B<c::D>".
    size_t cut = full.rfind("::", end == std::string::npos ? std::string::npos : end);
    return cut == std::string::npos ? full : full.substr(cut + 2);
}

}  // namespace engine
