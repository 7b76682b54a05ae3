#include "engine/render/MeshRenderer.h"

#include "engine/scene/Prefab.h"
#include "engine/scene/Transform.h"

#include <algorithm>

namespace engine {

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
    std::erase(sEnabled, this);
    SetVisible(false);
}

void MeshRenderer::SetVisible(bool visible) {
    if (visible == mVisible) return;
    mVisible = visible;
    mOnVisibilityChanged.Invoke(visible);
}

const ComponentFields& MeshRenderer::Fields() {
    static const ComponentFields table{
        {"mesh", &MeshRenderer::ReadMesh},
        {"color", fields::Nested(&MeshRenderer::mMaterial, &Material::color)},
        {"unlit", fields::Nested(&MeshRenderer::mMaterial, &Material::unlit)}};
    return table;
}

void MeshRenderer::ReadMesh(const nlohmann::json& fields, PrefabContext& context) {
    std::string mesh;
    if (prefab::Read(fields, "mesh", mesh, context) && !SetMesh(mesh))
        context.ReportError("unknown mesh " + mesh +
                            " (built-in shapes: Box, Sphere, Cylinder, "
                            "Capsule, Cone, Plane, Quad, Disc, SoftDisc)");
}

}  // namespace engine
