/*
 * Reads walkable rectangles, obstacle rectangles and obstacle circles from JSON and later places
 * them in the world for a mesh build. Loading runs through the field table, whose readers call
 * ReadList, which validates one entry at a time with ReadRect or ReadCircle. The shapes stay in
 * local space; AppendWorldShapes computes world copies at each call, so a moved object needs a new
 * gathering before its shapes follow.
 */
#include "engine/nav/NavMeshArea.h"

#include "engine/scene/Prefab.h"
#include "engine/scene/Transform.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <string>

namespace engine {
namespace {

// Two numbers mean x and z, so [3, 5] becomes (3, 0, 5). Anything else is left to the prefab
// vector reader.
bool ReadCenter(const nlohmann::json& v, Vector3& out) {
    if (v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number()) {
        out = {v[0].get<float>(), 0.f, v[1].get<float>()};
        return true;
    }
    return prefab::ReadVector3(v, out);
}

// Center and yaw may be missing and keep their defaults, but size is required. A failed read can
// leave out partly filled, so callers must drop it on false.
bool ReadRect(const nlohmann::json& v, NavRect& out) {
    if (!v.is_object()) return false;
    if (auto c = v.find("center"); c != v.end() && !ReadCenter(*c, out.center)) return false;
    auto size = v.find("size");
    if (size == v.end() || !size->is_array() || size->size() != 2 || !(*size)[0].is_number() ||
        !(*size)[1].is_number())
        return false;
    out.size = {(*size)[0].get<float>(), (*size)[1].get<float>()};
    if (auto yaw = v.find("yaw"); yaw != v.end()) {
        if (!yaw->is_number()) return false;
        out.yaw = yaw->get<float>();
    }
    // Both sides must be positive, so a rectangle without area is refused.
    return out.size.x > 0.f && out.size.y > 0.f;
}

bool ReadCircle(const nlohmann::json& v, NavCircle& out) {
    if (!v.is_object()) return false;
    if (auto c = v.find("center"); c != v.end() && !ReadCenter(*c, out.center)) return false;
    auto r = v.find("radius");
    if (r == v.end() || !r->is_number()) return false;
    out.radius = r->get<float>();
    return out.radius > 0.f;
}

template <class Shape, class Reader>
void ReadList(const nlohmann::json& fields, const char* key, std::vector<Shape>& out, Reader read,
              PrefabContext& context) {
    auto it = fields.find(key);
    // A missing key is no error and leaves the list as it was. Entries that are present get
    // appended to it.
    if (it == fields.end()) return;
    if (!it->is_array()) {
        context.ReportError(std::string("field ") + key + " must be a list of shapes");
        return;
    }
    for (size_t i = 0; i < it->size(); ++i) {
        // A fresh shape per entry keeps defaults intact and stops values from a rejected entry
        // leaking into the next.
        Shape shape;
        if (read((*it)[i], shape)) {
            out.push_back(shape);
        } else {
            context.ReportError(std::string("field ") + key + " entry " + std::to_string(i) +
                                " is not a valid shape; it is left out");
        }
    }
}

}  // namespace

// Only appends, so several areas can be gathered into the same out one after another.
void NavMeshArea::AppendWorldShapes(NavMeshSources& out) const {
    const Transform* t = transform();
    const Vector3 scale = t->lossyScale();
    // Only the turn about the vertical axis matters on the ground plane.
    Vector3 f = t->forward();
    // Yaw is measured from +z toward +x: a forward of (0, 0, 1) gives 0 degrees and (1, 0, 0)
    // gives 90.
    const float yaw = std::atan2(f.x, f.z) * math::Rad2Deg;
    auto place = [&](Vector3 local) {
        // The full transform is applied before the height is dropped, so the object's own height
        // does not lift the shape off the ground plane.
        Vector3 w = t->TransformPoint(local);
        return Vector3(w.x, 0.f, w.z);
    };
    auto rect = [&](const NavRect& r) {
        NavRect w = r;
        w.center = place(r.center);
        // Absolute scale keeps a mirrored object's sizes positive: 4 by 2 under scale (-2, 1, 3)
        // becomes 8 by 6.
        w.size = {r.size.x * std::abs(scale.x), r.size.y * std::abs(scale.z)};
        w.yaw = r.yaw + yaw;
        return w;
    };
    for (const NavRect& r : mShapes.walkable) out.walkable.push_back(rect(r));
    for (const NavRect& r : mShapes.obstacleRects) out.obstacleRects.push_back(rect(r));
    // A circle stays a circle under uneven scale by taking the larger ground factor, so radius 0.5
    // with scales 1 and 3 becomes 1.5 and covers the stretched outline.
    for (const NavCircle& c : mShapes.obstacleCircles)
        out.obstacleCircles.push_back(
            {place(c.center), c.radius * std::max(std::abs(scale.x), std::abs(scale.z))});
}

const ComponentFields& NavMeshArea::Fields() {
    // These adapters put the arguments in the order the field table passes them and choose the
    // reader for each shape type.
    auto rects = [](std::vector<NavRect>& out, const nlohmann::json& f, const char* key,
                    PrefabContext& c) { ReadList(f, key, out, ReadRect, c); };
    auto circles = [](std::vector<NavCircle>& out, const nlohmann::json& f, const char* key,
                      PrefabContext& c) { ReadList(f, key, out, ReadCircle, c); };
    static const ComponentFields table{
        {"walkable", fields::Nested(&NavMeshArea::mShapes, &NavMeshSources::walkable), rects},
        {"obstacles", fields::Nested(&NavMeshArea::mShapes, &NavMeshSources::obstacleRects), rects},
        {"circles", fields::Nested(&NavMeshArea::mShapes, &NavMeshSources::obstacleCircles),
         circles}};
    return table;
}

}  // namespace engine
