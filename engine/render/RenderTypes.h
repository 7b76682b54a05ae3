#pragma once
// What one camera hands the renderer: the draw items of the visible objects, the light, the
// ambient term and how to fill the background. Plain data, so scene code and tests build it
// without a GPU.
#include "engine/core/Math.h"
#include "engine/render/Lens.h"
#include "engine/render/MeshData.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {

/// A mesh known to the renderer: the built-in primitives first, then meshes registered at run time.
using MeshId = uint32_t;
constexpr MeshId MeshIdOf(PrimitiveMesh p) {
    return static_cast<MeshId>(p);
}

/// The built-in shaders a material can name.
enum class ShaderId : uint8_t {
    Lit,           // "Standard": the lit colour (or unlit, as the material says)
    ShadowCaster,  // "ProjectorShadow/ShadowCaster": how near the projector a caster is
};
/// The shader of that name, or empty.
std::optional<ShaderId> FindShader(std::string_view name);

struct Material {
    Vector4 color{1};    // alpha below 1 draws the item blended, after every opaque item
    bool unlit = false;  // the colour as it is, without light (markers, shadows)
    ShaderId shader = ShaderId::Lit;

    bool Transparent() const { return color.a < 0.999f; }
};

struct DrawItem {
    MeshId mesh = 0;
    Material material;
    Matrix4 model{1};
    bool receivesShadow = true;  // darkened where the projected shadow falls on it
};

/// One directional light plus ambient. The direction is the way the light travels.
struct LightSettings {
    Vector3 direction = glm::normalize(Vector3(-0.3f, -1.f, 0.5f));
    Vector3 color{1};
    float intensity = 1;
    Vector3 ambient{0.35f, 0.38f, 0.45f};
};

enum class CameraClear {
    SolidColor,  // the background colour
    Gradient,    // the sky gradient, from the horizon colour at the bottom to the zenith at the top
    DepthOnly,   // keep what earlier cameras drew, clear the depth
    Nothing
};

struct Background {
    CameraClear clear = CameraClear::Gradient;
    Vector4 color{0.19f, 0.30f, 0.47f, 1};    // solid colour
    Vector4 zenith{0.36f, 0.58f, 0.86f, 1};   // gradient top
    Vector4 horizon{0.80f, 0.88f, 0.95f, 1};  // gradient bottom
};

/// Where on the target a camera draws, as fractions of its size (x, y from the bottom left).
struct ViewportRect {
    float x = 0, y = 0, width = 1, height = 1;
};

class RenderTexture;

/// The projected shadow laid over the receivers of a view: a texture that holds, per texel, how
/// near the projector the nearest caster is (0: none), seen through the projector's matrix.
struct ShadowProjection {
    const RenderTexture* texture = nullptr;  // none: no shadow
    Matrix4 viewProjection{1};
    float strength = 0.6f;  // share of the direct light a full shadow takes away
    float softness = 1.5f;  // radius of the soft edge, in shadow-map texels
    int textureSize = 1;
};

struct RenderView {
    /// Where to draw: an off-screen texture, or the screen when null.
    RenderTexture* target = nullptr;
    CameraView camera;
    Background background;
    ViewportRect viewport;
    LightSettings light;
    std::vector<DrawItem> items;
    ShadowProjection shadow;
};

struct RenderStats {
    int drawCalls = 0;  // instanced draws count once
    int instances = 0;
    int transparentItems = 0;
    int64_t triangles = 0;

    RenderStats& operator+=(const RenderStats& other) {
        drawCalls += other.drawCalls;
        instances += other.instances;
        transparentItems += other.transparentItems;
        triangles += other.triangles;
        return *this;
    }
};

}  // namespace engine
