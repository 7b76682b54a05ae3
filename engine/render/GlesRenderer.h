#pragma once
// The forward renderer on OpenGL ES 3.0: a sky or clear per camera, then the opaque items grouped
// by mesh into instanced draws, then the blended items back to front. Items outside the camera's
// frustum are left out, and a round built-in shape is drawn at the coarsest level of detail that
// still looks round at its size on the target. Lighting is one directional light plus ambient,
// per pixel. Needs a current GL context for its whole life.
#include "engine/render/Renderer.h"
#include "engine/render/ShaderProgram.h"

#include <vector>

namespace engine {

class GlesRenderer final : public Renderer {
public:
    GlesRenderer() = default;
    ~GlesRenderer() override;
    /// Compiles the shaders and uploads the built-in meshes; false (logged) when the driver
    /// refuses.
    bool Init();

    bool IsNull() const override { return false; }
    void BeginFrame(int pixelWidth, int pixelHeight) override;
    RenderStats Render(const RenderView& view) override;
    Image ReadPixels() override;

private:
    struct GpuMesh {
        GLuint vao = 0, vertexBuffer = 0, indexBuffer = 0;
        GLsizei indexCount = 0;
    };
    /// A mesh's levels of detail: `count` uploads from `first` on, the finest first.
    struct MeshLevels {
        uint32_t first = 0;
        int count = 1;
    };
    struct Group {
        uint32_t gpuMesh;
        int first, count;
    };
    uint32_t Upload(const MeshData& data);
    /// Uploads the merged meshes made since the last call (MeshLibrary), so their ids index
    /// mMeshes like the built-in shapes'.
    void UploadMergedMeshes();
    void Clear(const RenderView& view);
    RenderStats RenderBound(const RenderView& view);
    void DrawItems(const RenderView& view, RenderStats& stats);
    void DrawGroups(const std::vector<Group>& groups, RenderStats& stats);
    void BindShadow(const ShadowProjection& shadow);

    ShaderProgram mLit;
    ShaderProgram mSky;
    ShaderProgram mCaster;
    GLuint mSkyVao = 0;
    GLuint mInstanceBuffer = 0;
    std::vector<GpuMesh> mGpuMeshes;
    std::vector<MeshLevels> mMeshes;   // by MeshId
    std::vector<float> mInstanceData;  // reused between views
    int mWidth = 1, mHeight = 1;
};

}  // namespace engine
