/*
 * Turns asset names into file paths below a root, and finds that root for a given executable. The
 * name check works on the text alone, so a returned path may still name a file that does not
 * exist.
 */
#include "engine/assets/AssetPath.h"

#include "engine/core/Log.h"

#include <system_error>

namespace engine {

bool IsSafeAssetPath(std::string_view path) {
    if (path.empty() || path.front() == '/') return false;
    if (path.find('\\') != std::string_view::npos) return false;
    if (path.find('\0') != std::string_view::npos) return false;
    size_t start = 0;
    // The <= lets a trailing slash be seen: for "a/" the last round starts at 2, the size, finds
    // an empty segment and refuses the path.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        std::string_view segment = path.substr(start, end - start);
        if (segment.empty() || segment == "." || segment == "..") return false;
        start = end + 1;
    }
    return true;
}

std::optional<std::filesystem::path> AssetFile(const std::filesystem::path& root,
                                               std::string_view path, std::string_view extension) {
    if (!IsSafeAssetPath(path)) {
        LogError("Resources: refused asset path \"{}\" (it must stay inside the asset root)", path);
        return std::nullopt;
    }
    std::filesystem::path file = root / std::filesystem::path(std::string(path));
    // Appended as text, since the / operator would start a new path component: "refdata/floor"
    // with ".json" gives "refdata/floor.json".
    file += std::string(extension);
    return file;
}

std::filesystem::path FindAssetRootFrom(const std::filesystem::path& executable) {
    // With an error code, a folder that cannot be examined counts as absent instead of throwing.
    std::error_code ec;
    const std::filesystem::path dir = executable.parent_path();
    for (const char* up : {"assets", "../assets", "../../assets"}) {
        std::filesystem::path candidate = dir / up;
        if (std::filesystem::is_directory(candidate, ec)) return candidate;
    }
#ifdef GS_SOURCE_ASSETS
    if (std::filesystem::is_directory(GS_SOURCE_ASSETS, ec)) return GS_SOURCE_ASSETS;
#endif
    return {};
}

}  // namespace engine
