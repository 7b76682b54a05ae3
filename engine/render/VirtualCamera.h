#pragma once
// A virtual camera of the follow rig: it does not draw, it proposes a pose and a lens that the
// camera brain hands to the real camera. Its body frames the follow target: the rig stands
// `cameraDistance` behind the target along its own forward axis (its rotation is its object's,
// set by whoever aims it) and catches up with the target's motion with a damping time per
// camera axis (x right, y up, z forward; 0 = at once). Without a follow target it stays where
// its object is. Prefab fields: "priority", "follow" (object path), "cameraDistance",
// "damping" ([x, y, z] seconds), "lens" ({orthographic, fieldOfView, orthographicSize,
// nearClipPlane, farClipPlane}).
#include "engine/render/Lens.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentFields.h"
#include "engine/scene/Transform.h"

#include <vector>

namespace engine {

struct FramingBody {
    float cameraDistance = 10;
    Vector3 damping{1, 1, 1};  // seconds to cover 99 % of a jump, per camera axis
};

class VirtualCamera final : public Component {
    GS_COMPONENT(VirtualCamera)
public:
    int priority() const { return mPriority; }
    void SetPriority(int p) { mPriority = p; }

    Transform* Follow() const { return mFollow.Get(); }
    void SetFollow(Transform* target) { mFollow = target; }

    const Lens& lens() const { return mLens; }
    Lens& lens() { return mLens; }
    void SetLens(const Lens& lens) { mLens = lens; }

    const FramingBody& body() const { return mBody; }
    FramingBody& body() { return mBody; }
    void SetCameraDistance(float d) { mBody.cameraDistance = d; }
    void SetDamping(const Vector3& d) { mBody.damping = d; }

    /// Where the body wants the rig: `cameraDistance` behind the target (or the rig's own
    /// position without a target).
    Vector3 DesiredPosition() const;
    /// Moves the rig towards its desired position over dt seconds of damping. The first update
    /// after enabling (or after InvalidatePreviousState) jumps straight there.
    void UpdateRig(float dt);
    void InvalidatePreviousState() { mPreviousStateValid = false; }

    /// True while the brain shows this camera.
    bool IsLive() const;

    /// Enabled virtual cameras in the order they were enabled.
    static const std::vector<VirtualCamera*>& Enabled() { return sEnabled; }
    /// The one a brain shows: highest priority; on a tie the one enabled last.
    static VirtualCamera* Live();

    static const engine::ComponentFields& Fields();
    void ReadLensField(const nlohmann::json& fields, engine::PrefabContext& context);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int mPriority = 10;
    Ref<Transform> mFollow;
    Lens mLens;
    FramingBody mBody;
    bool mPreviousStateValid = false;
    static inline std::vector<VirtualCamera*> sEnabled;
};

/// Exponential damping as camera rigs use it: the part of `amount` covered in dt when 99 % of it
/// is covered in `time` seconds.
float Damp(float amount, float time, float dt);

}  // namespace engine
