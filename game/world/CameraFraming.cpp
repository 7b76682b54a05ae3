#include "game/world/CameraFraming.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Vornex::Mgrs::CameraFraming {

namespace {

using engine::Vector3;

// Points this close to the camera plane would be clipped by the near plane.
constexpr float kNearMargin = 0.5f;

// The free area as the tangents of the view directions that bound it (x right, y up).
struct Bounds {
    float left, right, bottom, top;
};

Bounds FreeBounds(const Request& r) {
    float w = static_cast<float>(std::max(r.screenWidth, 1));
    float h = static_cast<float>(std::max(r.screenHeight, 1));
    float tanV = std::tan(r.lens.fieldOfView * 0.5f * engine::math::Deg2Rad);
    float tanH = tanV * w / h;
    engine::Rect a = r.freeArea;
    if (a.width <= 0 || a.height <= 0) a = engine::Rect(0, 0, w, h);
    return {(2 * a.xMin() / w - 1) * tanH, (2 * a.xMax() / w - 1) * tanH,
            (1 - 2 * a.yMax() / h) * tanV, (1 - 2 * a.yMin() / h) * tanV};
}

// The interval of camera offsets along one screen axis that keeps every point between the
// tangents lo and hi, with the camera plane at depth cz.
struct Interval {
    float lo = -std::numeric_limits<float>::infinity();
    float hi = std::numeric_limits<float>::infinity();
};

Interval Allowed(const std::vector<Vector3>& pts, int axis, float lo, float hi, float cz) {
    Interval in;
    for (const Vector3& p : pts) {
        float depth = p.z - cz;
        in.lo = std::max(in.lo, p[axis] - hi * depth);
        in.hi = std::min(in.hi, p[axis] - lo * depth);
    }
    return in;
}

// What the nearest camera plane depends on, folded over a set of points: on each screen axis
// the least of p[axis] - lo * p.z and the greatest of p[axis] - hi * p.z, and the least depth.
// A goal is tried by folding its points on to what the points kept so far gave, so a frame
// costs one pass over the points instead of one per goal.
struct PlaneFold {
    float minLow[2] = {std::numeric_limits<float>::infinity(),
                       std::numeric_limits<float>::infinity()};
    float maxHigh[2] = {-std::numeric_limits<float>::infinity(),
                        -std::numeric_limits<float>::infinity()};
    float minDepth = std::numeric_limits<float>::infinity();

    void Add(const Vector3& p, const Bounds& b) {
        minLow[0] = std::min(minLow[0], p.x - b.left * p.z);
        maxHigh[0] = std::max(maxHigh[0], p.x - b.right * p.z);
        minLow[1] = std::min(minLow[1], p.y - b.bottom * p.z);
        maxHigh[1] = std::max(maxHigh[1], p.y - b.top * p.z);
        minDepth = std::min(minDepth, p.z - kNearMargin);
    }
    // The nearest camera plane (largest depth coordinate) from which every point fits between
    // the free area's tangents on both axes and stays clear of the near plane.
    float NearestPlane(const Bounds& b) const {
        const float x = (minLow[0] - maxHigh[0]) / (b.right - b.left);
        const float y = (minLow[1] - maxHigh[1]) / (b.top - b.bottom);
        return std::min(std::min(x, y), minDepth);
    }
};

}  // namespace

Result Frame(const Request& r) {
    const Bounds b = FreeBounds(r);
    const engine::Quaternion inverse = glm::inverse(r.rotation);
    const Vector3 focus = inverse * r.focus;
    // Centring the focus in the free area rather than on the screen keeps it off the
    // interface when nothing else constrains the view.
    const float centreX = (b.left + b.right) * 0.5f;
    const float centreY = (b.bottom + b.top) * 0.5f;

    std::vector<Vector3> pts{focus};
    PlaneFold fold;
    fold.Add(focus, b);
    std::vector<bool> kept;
    kept.reserve(r.goals.size());
    float cz = focus.z - r.baseDistance;
    std::vector<Vector3> goalPoints;
    for (const Goal& goal : r.goals) {
        PlaneFold with = fold;
        goalPoints.clear();
        for (const Vector3& p : goal.points) {
            goalPoints.push_back(inverse * p);
            with.Add(goalPoints.back(), b);
        }
        float nearest = with.NearestPlane(b);
        float plane = std::min(focus.z - r.baseDistance, nearest);
        bool fits = focus.z - plane <= r.maxDistance;
        kept.push_back(fits);
        if (!fits) continue;
        pts.insert(pts.end(), goalPoints.begin(), goalPoints.end());
        fold = with;
        cz = plane;
    }
    cz = std::min(cz, fold.NearestPlane(b));
    const float depth = focus.z - cz;
    Interval x = Allowed(pts, 0, b.left, b.right, cz);
    Interval y = Allowed(pts, 1, b.bottom, b.top, cz);
    auto place = [](float want, const Interval& in) {
        // An empty interval (the focus alone cannot fit) splits the difference.
        return in.lo > in.hi ? (in.lo + in.hi) * 0.5f : std::clamp(want, in.lo, in.hi);
    };
    // The camera stands at least this high for the front to lie at or below the free area's
    // bottom edge.
    float wantY = focus.y - centreY * depth;
    for (const Vector3& p : r.front) {
        const Vector3 q = inverse * p;
        wantY = std::max(wantY, q.y - b.bottom * (q.z - cz));
    }
    Vector3 local(place(focus.x - centreX * depth, x), place(wantY, y), cz);
    size_t count = static_cast<size_t>(std::count(kept.begin(), kept.end(), true));
    return {r.rotation * local, depth, std::move(kept), count};
}

}  // namespace Vornex::Mgrs::CameraFraming
