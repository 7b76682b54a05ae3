/*
 * Reads a window's settings from its template fields. Enum settings go through ReadEnum, which
 * accepts a name or a number, and the others through the prefab readers.
 */
#include "framework/ui/WindowInfo.h"

#include "engine/scene/Prefab.h"

#include <array>
#include <string_view>

namespace Vornex::UI {

namespace {

// A missing key keeps the default silently; a bad value keeps it too but is reported. Names must
// match exactly, including case, and a number written as text (\"1\") or with a fraction (1.0) is
// refused.
template <class E, size_t N>
void ReadEnum(const nlohmann::json& fields, const char* key,
              const std::array<std::string_view, N>& names, E& out,
              const engine::PrefabContext& ctx) {
    auto it = fields.find(key);
    if (it == fields.end()) return;
    if (it->is_number_integer()) {
        const int v = it->get<int>();
        // N is the number of names, so windowType takes 0 to 3 and 4 falls through to the error.
        if (v >= 0 && v < static_cast<int>(N)) {
            out = static_cast<E>(v);
            return;
        }
    } else if (it->is_string()) {
        const std::string text = it->get<std::string>();
        for (size_t i = 0; i < N; ++i) {
            if (names[i] == text) {
                out = static_cast<E>(i);
                return;
            }
        }
    }
    ctx.ReportError(std::string("WindowInfo: bad value for ") + key + ": " + it->dump());
}

// A name's position becomes the enum value, so both tables must follow their enum's order without
// gaps: \"ScaleAndAlpha\" sits at index 4 and gives OpenAnimType 4.
constexpr std::array<std::string_view, 4> kWindowTypes{"Normal", "Modal", "Tips", "System"};
constexpr std::array<std::string_view, 6> kAnimTypes{"None",  "Position",      "Scale",
                                                     "Alpha", "ScaleAndAlpha", "Custom"};

}  // namespace

void WindowInfo::Deserialize(const nlohmann::json& fields, engine::PrefabContext& context) {
    namespace pf = engine::prefab;
    ReadEnum(fields, "windowType", kWindowTypes, windowType, context);
    ReadEnum(fields, "openAnimType", kAnimTypes, openAnimType, context);
    ReadEnum(fields, "closeAnimType", kAnimTypes, closeAnimType, context);
    pf::Read(fields, "animTime", animTime, context);
    pf::Read(fields, "closeOnEmpty", closeOnEmpty, context);
    pf::Read(fields, "mask", mask, context);
    pf::Read(fields, "defaultPos", defaultPos, context);
    pf::Read(fields, "openPos", openPos, context);
    pf::Read(fields, "group", group, context);
    pf::Read(fields, "ResetWindow", ResetWindow, context);
}

}  // namespace Vornex::UI
