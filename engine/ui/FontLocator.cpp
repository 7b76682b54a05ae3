/*
 * Looks for a font file for each role by trying its sources in a fixed order and returning the
 * first path that is a regular file. A source that fails is passed over, with a warning if someone
 * had set it explicitly. Overrides are process-wide and are read at each search, so they must be
 * set before Find is called to have an effect.
 */
#include "engine/ui/FontLocator.h"

#include "engine/core/Log.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace engine {

namespace {

// Indexed by the value of FontRole, so its size must cover every role; an empty string means no
// setting.
std::array<std::string, 2> sOverrides;

struct RoleInfo {
    const char* label;
    const char* env;
    const char* family;  // fontconfig pattern
    std::array<const char*, 3> knownPaths;
};

const RoleInfo& Info(FontRole role) {
    static const RoleInfo latin{
        "Latin",
        "GS_FONT_LATIN",
        "DejaVu Sans:style=Book",
        {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "/usr/share/fonts/TTF/DejaVuSans.ttf",
         "/usr/share/fonts/dejavu/DejaVuSans.ttf"}};
    static const RoleInfo cjk{"CJK",
                              "GS_FONT_CJK",
                              "WenQuanYi Micro Hei",
                              {"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
                               "/usr/share/fonts/wenquanyi/wqy-microhei/wqy-microhei.ttc",
                               "/usr/share/fonts/wqy-microhei/wqy-microhei.ttc"}};
    // Every role but Latin gets the CJK entry, so a further role needs its own branch here.
    return role == FontRole::Latin ? latin : cjk;
}

bool IsFile(const std::string& path) {
    // The error_code overload reports a missing or unreachable path as false instead of throwing.
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

// Asks fontconfig for the first file of the family; the pattern is a constant of ours, never
// outside input.
std::string FromFontconfig(const char* family) {
    std::string command = std::string("fc-list -q '") + family + "' file 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return {};
    std::array<char, 1024> line{};
    std::string result;
    if (fgets(line.data(), static_cast<int>(line.size()), pipe)) {
        result = line.data();
        // "path: \n" — keep the path
        auto colon = result.find(':');
        if (colon != std::string::npos) result.resize(colon);
        while (!result.empty() && (result.back() == '\n' || result.back() == ' '))
            result.pop_back();
    }
    pclose(pipe);
    return IsFile(result) ? result : std::string();
}

}  // namespace

void FontLocator::SetOverride(FontRole role, std::string path) {
    // The path is stored unchecked; Find tests it and moves on if it is not a file.
    sOverrides[static_cast<size_t>(role)] = std::move(path);
}

void FontLocator::ClearOverrides() {
    sOverrides = {};
}

const char* FontLocator::EnvironmentVariable(FontRole role) {
    return Info(role).env;
}

std::string FontLocator::Find(FontRole role, bool useFontconfig) {
    const RoleInfo& info = Info(role);
    // A reference into the overrides, so a change made by SetOverride shows at the next search.
    const std::string& setting = sOverrides[static_cast<size_t>(role)];
    if (!setting.empty()) {
        if (IsFile(setting)) {
            LogInfo("Font ({}): {} (setting)", info.label, setting);
            return setting;
        }
        LogWarning("Font ({}) set to {}, which is not a readable file; searching further",
                   info.label, setting);
    }
    // A variable that is set but empty counts as unset and gives no warning.
    if (const char* env = std::getenv(info.env); env && *env) {
        if (IsFile(env)) {
            LogInfo("Font ({}): {} ({})", info.label, env, info.env);
            return env;
        }
        LogWarning("Font ({}) from {}={} is not a readable file; searching further", info.label,
                   info.env, env);
    }
    // Tried in the order listed; a missing one is normal and is not logged.
    for (const char* known : info.knownPaths)
        if (IsFile(known)) {
            LogInfo("Font ({}): {}", info.label, known);
            return known;
        }
    // Comes last, so a process is started only after the setting, the environment and the known
    // paths have all failed.
    if (useFontconfig) {
        std::string found = FromFontconfig(info.family);
        if (!found.empty()) {
            LogInfo("Font ({}): {} (fontconfig)", info.label, found);
            return found;
        }
    }
    LogWarning("No {} font found (install it or set {} to a font file); {}", info.label, info.env,
               role == FontRole::Latin ? "using the built-in font"
                                       : "Chinese text shows as missing glyphs");
    // Empty means not found; callers must test for it before opening the path.
    return {};
}

}  // namespace engine
