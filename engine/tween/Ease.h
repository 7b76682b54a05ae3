#pragma once
// Easing curves: map the linear progress t in [0, 1] of a tween to the eased progress. The
// curves are the usual Penner set; Back overshoots (values outside [0, 1] mid-way), Bounce stays
// inside.
namespace engine {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

/// The easing a tween gets when none is set: a gentle slow-down towards the end.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

/// The eased progress for t in [0, 1]; t is clamped. Every curve gives 0 at 0 and 1 at 1.
float Evaluate(Ease ease, float t);

}  // namespace engine
