#pragma once
// Finds the interface fonts at run time; no font file ships with the game. The Latin face is
// DejaVu Sans, the CJK face (merged into it for the Chinese labels) WenQuanYi Micro Hei. Each
// path comes from, in order: the setting, the environment (GS_FONT_LATIN, GS_FONT_CJK), the
// usual Debian locations, fontconfig. A missing face is logged and the built-in font stands in.
#include <string>

namespace engine {

enum class FontRole { Latin, Cjk };

struct FontPaths {
    std::string latin;  // empty when not found
    std::string cjk;
};

class FontLocator {
public:
    /// Paths set by the program (command line or settings); empty clears the setting.
    static void SetOverride(FontRole role, std::string path);
    static void ClearOverrides();
    /// Looks up one face; logs where it came from, or why none was found. With `useFontconfig`
    /// off the search never starts a process.
    static std::string Find(FontRole role, bool useFontconfig = true);
    static FontPaths FindAll(bool useFontconfig = true) {
        return {Find(FontRole::Latin, useFontconfig), Find(FontRole::Cjk, useFontconfig)};
    }
    static const char* EnvironmentVariable(FontRole role);
};

}  // namespace engine
