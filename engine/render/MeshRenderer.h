#pragma once
// Draws a mesh at its object's transform in a lit colour. Prefab fields: "mesh" (a built-in
// shape: Box, Sphere, Cylinder, Capsule, Cone, Plane, Quad, Disc, SoftDisc, or {"parts": [...]},
// built-in shapes placed and coloured and merged into one mesh: MeshLibrary), "color", "unlit".
#include "engine/core/Event.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentFields.h"

#include <string_view>
#include <vector>

namespace engine {

class MeshRenderer final : public Component {
    GS_COMPONENT(MeshRenderer)
public:
    MeshId mesh() const { return mMesh; }
    void SetMesh(MeshId mesh) { mMesh = mesh; }
    void SetMesh(PrimitiveMesh mesh) { mMesh = MeshIdOf(mesh); }
    /// False (mesh unchanged) when no built-in shape has that name.
    bool SetMesh(std::string_view primitiveName);

    const Material& material() const { return mMaterial; }
    void SetMaterial(const Material& material) { mMaterial = material; }
    const Vector4& color() const { return mMaterial.color; }
    void SetColor(const Vector4& color) { mMaterial.color = color; }

    /// The draw item for the current transform.
    DrawItem ToDrawItem() const;

    /// Seen by some camera in the latest drawn frame (never in headless runs, which draw none).
    bool isVisible() const { return mVisible; }
    /// Raised with true when the renderer comes into a camera's view, false when it leaves every
    /// view or is disabled while seen.
    Event<bool>& onVisibilityChanged() { return mOnVisibilityChanged; }
    /// Set by the scene renderer after each drawn frame.
    void SetVisible(bool visible);

    /// Every enabled renderer on an active object, in the order they were enabled.
    static const std::vector<MeshRenderer*>& Enabled() { return sEnabled; }

    static const engine::ComponentFields& Fields();
    void ReadMesh(const nlohmann::json& fields, engine::PrefabContext& context);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    MeshId mMesh = MeshIdOf(PrimitiveMesh::Box);
    Material mMaterial;
    bool mVisible = false;
    Event<bool> mOnVisibilityChanged;
    static inline std::vector<MeshRenderer*> sEnabled;
};

}  // namespace engine
