/*
 * Gives an object its mesh from prefab data and keeps the list of enabled renderers with their
 * visibility. ReadMesh takes either a shape's name or an object with parts; ReadParts flattens
 * nested parts into one list, which MeshLibrary merges under the recipe's text. When a recipe or
 * name is refused, the renderer keeps the mesh it had.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/render/MeshLibrary.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Transform.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace engine {

namespace {

constexpr const char* kShapeNames =
    "Box, Sphere, Cylinder, Capsule, Cone, Plane, Quad, Disc, SoftDisc";

/// Adds the parts of a "parts" list, each placed by `parent` and its own position, rotation and
/// scale; a part with "parts" of its own is a group whose placement its parts share. False
/// (reported) at the first part that is not well formed.
bool ReadParts(const nlohmann::json& list, const Matrix4& parent, const std::string& where,
               std::vector<MeshPart>& out, const PrefabContext& ctx) {
    if (!list.is_array()) {
        ctx.ReportError(where + " must be a list of parts");
        return false;
    }
    for (size_t i = 0; i < list.size(); ++i) {
        const nlohmann::json& part = list[i];
        // Grows with the nesting, for example "mesh.parts[2].parts[0]", so an error points at the
        // exact part.
        const std::string at = where + "[" + std::to_string(i) + "]";
        if (!part.is_object()) {
            ctx.ReportError(at + " must be an object");
            return false;
        }
        // These defaults stand for fields the part leaves out.
        Vector3 position(0), degrees(0), scale(1);
        if (auto it = part.find("position");
            it != part.end() && !prefab::ReadVector3(*it, position)) {
            ctx.ReportError(at + ".position must be [x, y, z]");
            return false;
        }
        if (auto it = part.find("rotation");
            it != part.end() && !prefab::ReadVector3(*it, degrees)) {
            ctx.ReportError(at + ".rotation must be [x, y, z] in degrees");
            return false;
        }
        if (auto it = part.find("scale"); it != part.end()) {
            // A single number scales evenly: 2 becomes (2, 2, 2).
            if (it->is_number())
                scale = Vector3(it->get<float>());
            else if (!prefab::ReadVector3(*it, scale)) {
                ctx.ReportError(at + ".scale must be a number or [x, y, z]");
                return false;
            }
        }
        // The same order a transform composes its local matrix in.
        const Matrix4 placement = parent * glm::translate(Matrix4(1.f), position) *
                                  glm::mat4_cast(math::Euler(degrees)) *
                                  glm::scale(Matrix4(1.f), scale);
        const auto mesh = part.find("mesh");
        const auto children = part.find("parts");
        // Compares two "is missing" flags: they are equal when both fields are absent or both are
        // present, and either case is refused.
        if ((mesh == part.end()) == (children == part.end())) {
            ctx.ReportError(at + " must have either a mesh or parts of its own");
            return false;
        }
        if (children != part.end()) {
            // A group adds no part itself, it only hands its placement down: with no rotation or
            // scale, a child at x = 1 in a group at x = 2 ends up at x = 3.
            if (!ReadParts(*children, placement, at + ".parts", out, ctx)) return false;
            continue;
        }
        // A value that is not a string becomes an empty result here, since get<std::string> would
        // throw, and so gets the same error as an unknown name.
        const auto shape =
            mesh->is_string() ? PrimitiveMeshFromName(mesh->get<std::string>()) : std::nullopt;
        if (!shape) {
            ctx.ReportError(at + ".mesh must name a built-in shape (" + kShapeNames + ")");
            return false;
        }
        MeshPart made{*shape, placement, Vector4(1)};
        if (auto it = part.find("color");
            it != part.end() && !prefab::ReadColorValue(*it, made.color)) {
            ctx.ReportError(at + ".color must be \"#rrggbb\", \"#rrggbbaa\" or [r, g, b(, a)]");
            return false;
        }
        // The placement already includes every parent group, so the list needs no nesting.
        out.push_back(made);
    }
    return true;
}

}  // namespace

bool MeshRenderer::SetMesh(std::string_view primitiveName) {
    auto mesh = PrimitiveMeshFromName(primitiveName);
    if (!mesh) return false;
    mMesh = MeshIdOf(*mesh);
    return true;
}

DrawItem MeshRenderer::ToDrawItem() const {
    return {mMesh, mMaterial, transform()->localToWorldMatrix()};
}

void MeshRenderer::OnEnable() {
    sEnabled.push_back(this);
}

void MeshRenderer::OnDisable() {
    // Leaves the list before the visibility event is raised, so a listener no longer finds this
    // renderer in Enabled().
    std::erase(sEnabled, this);
    SetVisible(false);
}

void MeshRenderer::SetVisible(bool visible) {
    // Called after each drawn frame, so only a change may raise the event. The new value is stored
    // before Invoke, so a listener that asks isVisible() gets the current state.
    if (visible == mVisible) return;
    mVisible = visible;
    mOnVisibilityChanged.Invoke(visible);
}

const ComponentFields& MeshRenderer::Fields() {
    // "mesh" goes through a method because it has two forms; the other two are written straight
    // into members of mMaterial.
    static const ComponentFields table{
        {"mesh", &MeshRenderer::ReadMesh},
        {"color", fields::Nested(&MeshRenderer::mMaterial, &Material::color)},
        {"unlit", fields::Nested(&MeshRenderer::mMaterial, &Material::unlit)}};
    return table;
}

void MeshRenderer::ReadMesh(const nlohmann::json& fields, PrefabContext& context) {
    const auto field = fields.find("mesh");
    if (field != fields.end() && field->is_object()) {
        // Merged once per distinct recipe: every later copy of the template finds it by its text.
        const auto parts = field->find("parts");
        if (parts == field->end()) {
            context.ReportError("mesh must be a built-in shape's name or {\"parts\": [...]}");
            return;
        }
        // The json type keeps object keys sorted, so the order of fields in the prefab does not
        // change the key. The spelling of numbers can: 1 and 1.0 give different keys and so two
        // meshes.
        const std::string key = field->dump();
        // Found before the parts are read, which spares later copies both the parsing and the
        // merging. Only recipes that passed the checks below get into the library, so a malformed
        // one is reported each time it is read.
        if (auto known = MeshLibrary::Find(key)) {
            mMesh = *known;
            return;
        }
        std::vector<MeshPart> made;
        // On failure the list may already hold the parts before the bad one; it is local and
        // dropped with the return.
        if (!ReadParts(*parts, Matrix4(1.f), "mesh.parts", made, context)) return;
        // Also catches groups whose own lists are all empty.
        if (made.empty()) {
            context.ReportError("mesh.parts is empty");
            return;
        }
        mMesh = MeshLibrary::Merged(key, made);
        return;
    }
    std::string mesh;
    if (prefab::Read(fields, "mesh", mesh, context) && !SetMesh(mesh))
        context.ReportError("unknown mesh " + mesh + " (built-in shapes: " + kShapeNames + ")");
}

}  // namespace engine
