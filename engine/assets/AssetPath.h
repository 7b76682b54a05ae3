#pragma once
// Asset paths are relative, extension-less and '/'-separated ("refdata/floor"). Anything that
// could reach outside the asset root is refused before the file system is touched.
#include <filesystem>
#include <optional>
#include <string_view>

namespace engine {

/// True when `path` names something inside a root: not empty, not absolute, no "..", no "\",
/// no NUL. Empty segments ("a//b") and "." are refused too, so one asset has one spelling.
bool IsSafeAssetPath(std::string_view path);

/// `root/path` + `extension` if `path` is safe (logs an error naming the path otherwise).
std::optional<std::filesystem::path> AssetFile(const std::filesystem::path& root,
                                               std::string_view path, std::string_view extension);

/// The asset folder for an executable: `<exe dir>/assets`, `<exe dir>/../assets`,
/// `<exe dir>/../../assets`, then the source tree's folder; empty when none exists.
std::filesystem::path FindAssetRootFrom(const std::filesystem::path& executable);

}  // namespace engine
