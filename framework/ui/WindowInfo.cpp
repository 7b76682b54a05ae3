/*
 * Describes to the template loader which window settings can be authored and how the enum ones are
 * read. Layer and animation kinds go through name-to-value choices, and the remaining settings are
 * listed as plain members.
 */
#include "framework/ui/WindowInfo.h"

#include "engine/scene/Prefab.h"

#include <array>
#include <string_view>

namespace Vornex::UI {

const engine::ComponentFields& WindowInfo::Fields() {
    using engine::ComponentFields;
    using engine::fields::Choice;
    // Templates name the kinds or give their numbers.
    const Choice<OpenAnimType> anim({{"None", OpenAnimType::None},
                                     {"Position", OpenAnimType::Position},
                                     {"Scale", OpenAnimType::Scale},
                                     {"Alpha", OpenAnimType::Alpha},
                                     {"ScaleAndAlpha", OpenAnimType::ScaleAndAlpha},
                                     {"Custom", OpenAnimType::Custom}},
                                    true);
    // Built on the first call and shared by later ones. Opening and closing use the same anim
    // choices, so "ScaleAndAlpha" or 4 means the same in either field. A new animation kind needs
    // an entry in that list as well as in the enum, or templates cannot name it.
    static const ComponentFields table{{"windowType", &WindowInfo::windowType,
                                        Choice<WindowType>({{"Normal", WindowType::Normal},
                                                            {"Modal", WindowType::Modal},
                                                            {"Tips", WindowType::Tips},
                                                            {"System", WindowType::System}},
                                                           true)},
                                       {"openAnimType", &WindowInfo::openAnimType, anim},
                                       {"closeAnimType", &WindowInfo::closeAnimType, anim},
                                       GS_FIELDS(WindowInfo, animTime, closeOnEmpty, mask,
                                                 defaultPos, openPos, group, ResetWindow)};
    return table;
}

}  // namespace Vornex::UI
