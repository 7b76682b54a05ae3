#pragma once
// How a window behaves, authored per window template: its layer, its open and close animations,
// the close area and dimming mask it asks for, its group and whether every opening starts fresh.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentFields.h"

#include <cstdint>

namespace Vornex::UI {

enum class WindowType : int32_t { Normal = 0, Modal = 1, Tips = 2, System = 3 };

enum class OpenAnimType : int32_t {
    None = 0,
    Position = 1,
    Scale = 2,
    Alpha = 3,
    ScaleAndAlpha = 4,
    Custom = 5,
};

enum class UIMaskState : int32_t { None = 0, Use = 1 };

class WindowInfo final : public engine::Component {
    GS_COMPONENT(WindowInfo)
public:
    WindowType windowType = WindowType::Normal;
    OpenAnimType openAnimType = OpenAnimType::None;
    OpenAnimType closeAnimType = OpenAnimType::None;
    float animTime = 0.3f;
    bool closeOnEmpty = false;
    bool mask = false;
    engine::Vector3 defaultPos{0, 0, 0};
    engine::Vector3 openPos{0, 0, 0};
    int group = 0;
    bool ResetWindow = true;

    /// Enum fields take their member name ("Modal", "ScaleAndAlpha") or its number.
    static const engine::ComponentFields& Fields();
};

}  // namespace Vornex::UI
