#pragma once
// What the two floor labels share: the label root shown or hidden, the coin text, the bound
// floor and the 0.1 s timer that refreshes the label.
#include "engine/core/Math.h"
#include "engine/core/Rect.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentFields.h"
#include "engine/scene/Object.h"
#include "engine/ui/Text.h"
#include "framework/core/CountDown.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class BaseFloor;
namespace engine {
class Camera;
class Canvas;
}  // namespace engine
class FloorInfo;

class FloorLabel : public engine::Component {
public:
    static constexpr float REFRESH_INTERVAL = 0.1f;
    /// A label farther from the camera than this share of its designed distance grows with the
    /// distance, up to MAX_GROW times, so it stays readable when the view backs away to show
    /// more floors.
    static constexpr float LEGIBLE_DEPTH_SHARE = 1.3f;
    static constexpr float MAX_GROW = 2.0f;
    /// A label whose spot lies under the main display slides clear of it by at most its own
    /// size on each axis; one deeper under the interface (or off screen) hides until the view
    /// brings its spot back, as it would stand out of place anywhere else.
    static constexpr float MAX_NUDGE_SHARE = 1.0f;

    engine::Ref<engine::GameObject> mUIContainer;
    engine::Ref<engine::Text> mTxtCoin;
    std::unique_ptr<CountDown> mCountDown;
    engine::Ref<BaseFloor> mBaseFloor;
    FloorInfo* mFloorInfo = nullptr;

    /// Binds the floor view and its floor and refreshes at once.
    void SetData(BaseFloor* floor);
    void FixedLogicUpdate() { RefreshView(); }
    virtual void RefreshView() = 0;
    void SetInvisible();
    void LogicUpdate();
    /// Sizes the label for its distance from the camera (see LEGIBLE_DEPTH_SHARE).
    void KeepLegible();
    /// Places the label at its spot, nudged clear of the main display or hidden (see
    /// MAX_NUDGE_SHARE), with the pose the camera has this frame.
    void KeepClear();

    /// Where the label stands when nothing covers its spot.
    engine::Vector3 HomePosition() const;
    /// Drawn this frame: its panel is up and the interface does not hide it.
    bool IsShown() const;
    /// Hidden only because its spot lies under the interface.
    bool IsHiddenByInterface() const { return mHiddenByInterface; }
    /// The four corners of the label facing the camera (right and up are the camera's axes),
    /// with the label standing at `at`.
    std::vector<engine::Vector3> CornersAt(const engine::Vector3& at, const engine::Vector3& right,
                                           const engine::Vector3& up) const;

    static const engine::ComponentFields& Fields();

protected:
    void LateUpdate() override;

private:
    void RestoreHome();
    void SetHiddenByInterface(bool hidden);

    // What the last placement read besides the transforms; while it and the transforms (the
    // label's and its parents') stand, the label stands where that placement left it.
    struct ClearInputs {
        const engine::Camera* camera = nullptr;
        uint64_t projection = 0;
        engine::Rect free;
        int screenWidth = 0, screenHeight = 0;
        float worldScale = 0;
        engine::Vector2 size{0}, pivot{0};
        bool operator==(const ClearInputs&) const = default;
    };
    struct Placement {
        ClearInputs inputs;
        uint64_t stamp = 0;
        bool hidden = false;
    };
    void Place(engine::Canvas& canvas, engine::Camera& camera, const engine::Rect& hudFree);

    std::optional<Placement> mPlacement;
    engine::Vector3 mHomeLocal{0};
    bool mHomeKnown = false;
    bool mHiddenByInterface = false;
};
