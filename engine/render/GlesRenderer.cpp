/*
 * Draws each view by turning its visible items into per-instance floats, gathering neighbours that
 * share a mesh and level into groups, and issuing one instanced draw per group. Init has to
 * succeed first, since it makes the programs, buffers and vertex arrays the draws use. BeginFrame
 * then sets the screen size, and Render takes one view at a time through RenderBound, Clear and
 * DrawItems. The views share one instance buffer, the size of whatever is bound and the GL state,
 * so several steps put back what a later one counts on.
 */
#include "engine/render/GlesRenderer.h"

#include "engine/render/RenderTexture.h"

#include "engine/core/Log.h"
#include "engine/render/DetailLevel.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/Visibility.h"

#include <algorithm>
#include <cstring>

namespace engine {

namespace {

// Per instance: model matrix (16), normal matrix columns (9), colour (4), unlit flag (1),
// receives-shadow flag (1).
constexpr int kInstanceFloats = 31;
// 31 floats of 4 bytes make 124 bytes from one instance to the next, with no padding between them.
constexpr GLsizei kInstanceStride = kInstanceFloats * sizeof(float);

// These numbers must equal the layout locations written in the shaders. A matrix takes one
// location per column, hence the gaps after kModel and kNormalM. The caster shader reads only
// locations 0 and 3, so the same vertex arrays serve both passes.
enum Attribute : GLuint {
    kPosition = 0,
    kNormal = 1,
    kVertexColor = 2,
    kModel = 3,    // 3..6
    kNormalM = 7,  // 7..9
    kColor = 10,
    kUnlit = 11,
    kReceive = 12,
};

// The instance colour multiplies the vertex colour, so a white vertex shows the material's colour
// unchanged. The normal leaves here at any length, as the fragment shader normalises it after
// interpolation.
const char* kLitVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aVertexColor;
layout(location = 3) in mat4 iModel;
layout(location = 7) in mat3 iNormal;
layout(location = 10) in vec4 iColor;
layout(location = 11) in float iUnlit;
layout(location = 12) in float iReceive;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec4 vColor;
out float vUnlit;
out float vReceive;
out vec3 vWorld;
void main() {
    vNormal = iNormal * aNormal;
    vColor = iColor * aVertexColor;
    vUnlit = iUnlit;
    vReceive = iReceive;
    vec4 world = iModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    gl_Position = uViewProjection * world;
}
)";

// The projected shadow darkens the direct light only, so faces turned away from the sun (lit
// by ambient alone) never show the shadow map's stair-steps. Each tap compares the caster's
// nearness to the projector with the fragment's; a 3 x 3 spread of bilinear taps softens the
// edge over `softness` texels.
const char* kLitFragment = R"(#version 300 es
precision mediump float;
in vec3 vNormal;
in vec4 vColor;
in float vUnlit;
in float vReceive;
in highp vec3 vWorld;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform highp mat4 uShadowMatrix;
uniform highp vec4 uShadowParams;  // strength, texel size, bias, 1 when a shadow map is bound
uniform highp float uShadowSpread;  // tap spacing in texture units
uniform sampler2D uShadowTex;
out vec4 oColor;
float ShadowAt(highp vec3 world) {
    highp vec4 p = uShadowMatrix * vec4(world, 1.0);
    highp vec3 q = p.xyz / p.w * 0.5 + 0.5;
    if (q.x <= 0.0 || q.y <= 0.0 || q.x >= 1.0 || q.y >= 1.0 || q.z <= 0.0 || q.z >= 1.0)
        return 0.0;
    highp float mine = 1.0 - q.z;
    highp float bias = uShadowParams.z;
    float sum = 0.0;
    for (int i = -1; i <= 1; ++i)
        for (int j = -1; j <= 1; ++j) {
            highp float caster = texture(uShadowTex, q.xy + vec2(i, j) * uShadowSpread).r;
            sum += smoothstep(mine + bias, mine + 2.0 * bias, caster);
        }
    // Fades out towards the square's border, so its edge never shows as a line.
    highp vec2 edge = min(q.xy, 1.0 - q.xy);
    return sum / 9.0 * smoothstep(0.0, 0.04, min(edge.x, edge.y));
}
void main() {
    if (vUnlit > 0.5) {
        oColor = vColor;
        return;
    }
    float diffuse = max(dot(normalize(vNormal), -uLightDirection), 0.0);
    if (vReceive > 0.5 && uShadowParams.w > 0.5 && diffuse > 0.0)
        diffuse *= 1.0 - uShadowParams.x * ShadowAt(vWorld);
    oColor = vec4(vColor.rgb * (uAmbient + uLightColor * diffuse), vColor.a);
}
)";

// Shadow casters: how near the projector each fragment is (1 at the near plane, 0 at the far),
// kept at its largest by MAX blending, so no depth buffer is needed.
const char* kCasterVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 3) in mat4 iModel;
uniform mat4 uViewProjection;
out highp float vNear;
void main() {
    gl_Position = uViewProjection * (iModel * vec4(aPosition, 1.0));
    vNear = 1.0 - (gl_Position.z / gl_Position.w * 0.5 + 0.5);
}
)";

// Only red carries the nearness, and ShadowAt in the lit shader reads just that channel. Both
// sides measure it as one minus depth, so the two values can be compared directly.
const char* kCasterFragment = R"(#version 300 es
precision highp float;
in highp float vNear;
out vec4 oColor;
void main() { oColor = vec4(clamp(vNear, 0.0, 1.0), 0.0, 0.0, 1.0); }
)";

// One triangle covering the viewport; the gradient runs over the viewport's height.
const char* kSkyVertex = R"(#version 300 es
out float vHeight;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vHeight = p.y * 0.5 + 0.5;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Height 0, the bottom of the viewport, shows the horizon colour and height 1 the zenith. The
// gradient is fixed to the viewport and does not turn with the camera.
const char* kSkyFragment = R"(#version 300 es
precision mediump float;
in float vHeight;
uniform vec4 uZenith;
uniform vec4 uHorizon;
out vec4 oColor;
void main() { oColor = mix(uHorizon, uZenith, clamp(vHeight, 0.0, 1.0)); }
)";

// Points the instance attributes of the bound vertex array at a given instance. ES 3.0 has no
// base-instance draw, so a group that starts mid-buffer is reached by moving the pointers instead.
// The instance buffer must be bound to GL_ARRAY_BUFFER, because each pointer call records that
// binding.
void SetInstanceAttributes(size_t firstInstance) {
    // Byte offset of a float within the first instance: for instance 2 and the colour at float 25,
    // (2 * 31 + 25) * 4 = 348.
    auto offset = [&](int floats) {
        return reinterpret_cast<const void*>((firstInstance * kInstanceFloats + floats) *
                                             sizeof(float));
    };
    for (GLuint i = 0; i < 4; ++i)
        glVertexAttribPointer(kModel + i, 4, GL_FLOAT, GL_FALSE, kInstanceStride,
                              offset(static_cast<int>(i) * 4));
    // The normal matrix is packed as three columns of three floats, so it fills floats 16 to 24
    // and the colour starts at 25.
    for (GLuint i = 0; i < 3; ++i)
        glVertexAttribPointer(kNormalM + i, 3, GL_FLOAT, GL_FALSE, kInstanceStride,
                              offset(16 + static_cast<int>(i) * 3));
    glVertexAttribPointer(kColor, 4, GL_FLOAT, GL_FALSE, kInstanceStride, offset(25));
    glVertexAttribPointer(kUnlit, 1, GL_FLOAT, GL_FALSE, kInstanceStride, offset(29));
    glVertexAttribPointer(kReceive, 1, GL_FLOAT, GL_FALSE, kInstanceStride, offset(30));
}

// Appends exactly kInstanceFloats values in the order SetInstanceAttributes reads them. A field
// added or moved here needs the same change there, in the stride and in the shader locations, or
// every later instance is read shifted.
void AppendInstance(std::vector<float>& out, const DrawItem& item) {
    const float* m = glm::value_ptr(item.model);
    out.insert(out.end(), m, m + 16);
    // The inverse transpose keeps normals perpendicular to their surface under uneven scale: a
    // model stretched by 2 along x scales the normal's x by 0.5. The translation plays no part, so
    // the upper 3 x 3 is enough.
    glm::mat3 n = glm::transpose(glm::inverse(glm::mat3(item.model)));
    const float* nm = glm::value_ptr(n);
    out.insert(out.end(), nm, nm + 9);
    const float* c = glm::value_ptr(item.material.color);
    out.insert(out.end(), c, c + 4);
    out.push_back(item.material.unlit ? 1.f : 0.f);
    out.push_back(item.receivesShadow ? 1.f : 0.f);
}

}  // namespace

// The deletions are GL calls, so the context must still be current when the renderer is destroyed.
GlesRenderer::~GlesRenderer() {
    RenderTexture::ReleaseAll();
    for (GpuMesh& m : mGpuMeshes) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vertexBuffer);
        glDeleteBuffers(1, &m.indexBuffer);
    }
    if (mInstanceBuffer) glDeleteBuffers(1, &mInstanceBuffer);
    if (mSkyVao) glDeleteVertexArrays(1, &mSkyVao);
}

bool GlesRenderer::Init() {
    // The first program that fails to build ends the start-up, before any buffer or mesh is made.
    if (!mLit.Build("lit", kLitVertex, kLitFragment) ||
        !mSky.Build("sky", kSkyVertex, kSkyFragment) ||
        !mCaster.Build("shadow caster", kCasterVertex, kCasterFragment))
        return false;
    // The instance buffer must exist before the first Upload, which ties every mesh's vertex array
    // to it.
    glGenBuffers(1, &mInstanceBuffer);
    // This vertex array stays without attributes: the sky's vertex shader makes its corners from
    // gl_VertexID alone.
    glGenVertexArrays(1, &mSkyVao);
    // Going through the shapes in enum order makes a shape's value its index in mMeshes, which is
    // how DrawItems looks it up.
    for (uint32_t p = 0; p < static_cast<uint32_t>(PrimitiveMesh::Count); ++p) {
        const auto shape = static_cast<PrimitiveMesh>(p);
        // The first upload index is taken before the loop below adds to mGpuMeshes. Levels go up
        // from 0, so first + level finds the right one.
        MeshLevels levels{static_cast<uint32_t>(mGpuMeshes.size()), PrimitiveDetailLevels(shape)};
        for (int level = 0; level < levels.count; ++level) Upload(BuildPrimitiveMesh(shape, level));
        mMeshes.push_back(levels);
    }
    return gl::CheckErrors("renderer start-up");
}

// Merged mesh ids carry on after the built-in shapes, so the size of mMeshes is also the next id
// to fetch. Each round appends one entry, and when nothing new was made the loop does not run at
// all.
void GlesRenderer::UploadMergedMeshes() {
    const size_t wanted = static_cast<size_t>(PrimitiveMesh::Count) + MeshLibrary::Count();
    while (mMeshes.size() < wanted) {
        const std::vector<MeshData> levels =
            MeshLibrary::Levels(static_cast<MeshId>(mMeshes.size()));
        // Counts at least one level even for an empty list, matching the single box uploaded in
        // its place.
        MeshLevels placed{static_cast<uint32_t>(mGpuMeshes.size()),
                          std::max(static_cast<int>(levels.size()), 1)};
        for (const MeshData& level : levels) Upload(level);
        // A mesh without levels is drawn as a box. The entry is still needed, because skipping it
        // would shift the index of all later ids.
        if (levels.empty()) Upload(BuildPrimitiveMesh(PrimitiveMesh::Box));
        mMeshes.push_back(placed);
    }
}

// Makes one vertex array that holds both the per-vertex and the per-instance layout, and returns
// its index in mGpuMeshes. Nothing is removed from that list while the renderer lives, so the
// index stays valid.
uint32_t GlesRenderer::Upload(const MeshData& data) {
    GpuMesh m;
    glGenVertexArrays(1, &m.vao);
    glGenBuffers(1, &m.vertexBuffer);
    glGenBuffers(1, &m.indexBuffer);
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, m.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(Vertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(kPosition);
    glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(kNormal);
    glVertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(kVertexColor);
    glVertexAttribPointer(kVertexColor, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, color)));
    // From here on the pointers refer to the instance buffer. The switch has to come after the
    // vertex pointers, which have already recorded the mesh's own buffer.
    glBindBuffer(GL_ARRAY_BUFFER, mInstanceBuffer);
    for (GLuint a = kModel; a <= kReceive; ++a) {
        glEnableVertexAttribArray(a);
        // A divisor of 1 moves these attributes on once per instance rather than once per vertex.
        glVertexAttribDivisor(a, 1);
    }
    // Only a starting layout: DrawGroups sets the pointers again for every group it draws.
    SetInstanceAttributes(0);
    // The element buffer binding belongs to the vertex array, so it is made while the array is
    // bound and is not undone before the array is released.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    m.indexCount = static_cast<GLsizei>(data.indices.size());
    mGpuMeshes.push_back(m);
    return static_cast<uint32_t>(mGpuMeshes.size() - 1);
}

void GlesRenderer::BeginFrame(int pixelWidth, int pixelHeight) {
    // A size of zero or less, as from a minimised window, becomes 1, so the viewport and
    // ReadPixels have at least one pixel.
    mWidth = std::max(pixelWidth, 1);
    mHeight = std::max(pixelHeight, 1);
    // glClear obeys the scissor, so a rectangle left enabled would keep the rest of the screen
    // from being cleared.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, mWidth, mHeight);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Prepares the view's background. RenderBound has set the scissor, so the clears touch only this
// view's rectangle and leave its neighbours alone.
void GlesRenderer::Clear(const RenderView& view) {
    const Background& bg = view.background;
    switch (bg.clear) {
        case CameraClear::SolidColor:
            glClearColor(bg.color.r, bg.color.g, bg.color.b, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClear::Gradient:
            // The colour needs no clear, as the sky covers the whole viewport. The depth test and
            // blending go off so that the sky overwrites what was there.
            glClear(GL_DEPTH_BUFFER_BIT);
            glDisable(GL_DEPTH_TEST);
            glDisable(GL_BLEND);
            mSky.Use();
            glUniform4fv(mSky.Uniform("uZenith"), 1, glm::value_ptr(bg.zenith));
            glUniform4fv(mSky.Uniform("uHorizon"), 1, glm::value_ptr(bg.horizon));
            glBindVertexArray(mSkyVao);
            // Vertices 0, 1 and 2 land at (-1, -1), (3, -1) and (-1, 3), a triangle large enough
            // to contain the whole viewport.
            glDrawArrays(GL_TRIANGLES, 0, 3);
            break;
        case CameraClear::DepthOnly:
            // Earlier colours stay while their depths go, so this view's items are drawn over
            // whatever earlier views left.
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClear::Nothing:
            break;
    }
}

// Issues one instanced draw per group and adds it to the counts. The caller must already have
// chosen the program and blend state and filled the instance buffer, which the groups index by
// their first instance.
void GlesRenderer::DrawGroups(const std::vector<Group>& groups, RenderStats& stats) {
    for (const Group& g : groups) {
        const GpuMesh& m = mGpuMeshes[g.gpuMesh];
        glBindVertexArray(m.vao);
        glBindBuffer(GL_ARRAY_BUFFER, mInstanceBuffer);
        SetInstanceAttributes(static_cast<size_t>(g.first));
        glDrawElementsInstanced(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_INT, nullptr, g.count);
        ++stats.drawCalls;
        stats.instances += g.count;
        // A mesh of 36 indices drawn 10 times counts as 12 * 10 = 120 triangles; the 64-bit
        // product keeps large scenes from overflowing.
        stats.triangles += static_cast<int64_t>(m.indexCount / 3) * g.count;
    }
}

RenderStats GlesRenderer::Render(const RenderView& view) {
    if (!view.target) return RenderBound(view);
    const GLuint framebuffer = view.target->Framebuffer();
    // Framebuffer 0 is the screen itself, so going on without a real one would draw the target's
    // view over it.
    if (!framebuffer) return {};
    // The viewport and scissor follow the target's own size while it is bound.
    const int screenWidth = mWidth, screenHeight = mHeight;
    mWidth = view.target->width();
    mHeight = view.target->height();
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    RenderStats stats = RenderBound(view);
    // Returns to the screen and its size, which later views without a target and ReadPixels rely
    // on.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    mWidth = screenWidth;
    mHeight = screenHeight;
    glViewport(0, 0, mWidth, mHeight);
    return stats;
}

// Draws a view into the framebuffer already bound. The viewport is given in fractions of that
// target, so a width of 0.5 on 1080 pixels gives 540, and partial pixels are cut off.
RenderStats GlesRenderer::RenderBound(const RenderView& view) {
    RenderStats stats;
    const ViewportRect& r = view.viewport;
    GLint x = static_cast<GLint>(r.x * mWidth), y = static_cast<GLint>(r.y * mHeight);
    GLsizei w = static_cast<GLsizei>(r.width * mWidth),
            h = static_cast<GLsizei>(r.height * mHeight);
    // An empty rectangle leaves before any GL state is touched.
    if (w <= 0 || h <= 0) return stats;
    glViewport(x, y, w, h);
    glScissor(x, y, w, h);
    glEnable(GL_SCISSOR_TEST);
    // glClear leaves the depth buffer alone while depth writes are off, so they must be on before
    // Clear.
    glDepthMask(GL_TRUE);
    Clear(view);
    DrawItems(view, stats);
    return stats;
}

void GlesRenderer::DrawItems(const RenderView& view, RenderStats& stats) {
    // Opaque items grouped by mesh and level (each group one instanced draw), then blended ones
    // from the farthest to the nearest; shadow casters in a pass of their own. What the camera
    // cannot see would still cost its vertices, so it is left out here.
    struct Placed {
        const DrawItem* item;
        uint32_t gpuMesh;
    };
    const Matrix4 viewProjection = view.camera.ViewProjection();
    const Frustum frustum(viewProjection);
    std::vector<Placed> opaque, blended, casters;
    // Has to run before the loop, or items using a newly merged mesh would fail the id check below
    // and not be drawn.
    UploadMergedMeshes();
    for (const DrawItem& item : view.items) {
        if (item.mesh >= mMeshes.size()) continue;
        const BoundingSphere bounds = WorldBounds(MeshBounds(item.mesh), item.model);
        if (!frustum.Intersects(bounds)) continue;
        const bool caster = item.material.shader == ShaderId::ShadowCaster;
        const MeshLevels& levels = mMeshes[item.mesh];
        // A mesh with a single level skips the size calculation. The bounds are in world space, so
        // the item's scale and distance both count towards its size in pixels.
        const int level = levels.count > 1 ? DetailLevelFor(PixelRadius(view.camera, bounds),
                                                            caster ? kShadowDetailTolerance
                                                                   : kScreenDetailTolerance,
                                                            levels.count)
                                           : 0;
        const Placed placed{&item, levels.first + static_cast<uint32_t>(level)};
        if (caster)
            casters.push_back(placed);
        else
            (item.material.Transparent() ? blended : opaque).push_back(placed);
    }
    // Sorting by upload index places equal meshes side by side, which is what lets collect join
    // them. The stable sort keeps the given order among equals.
    auto byMesh = [](const Placed& a, const Placed& b) { return a.gpuMesh < b.gpuMesh; };
    std::stable_sort(opaque.begin(), opaque.end(), byMesh);
    std::stable_sort(casters.begin(), casters.end(), byMesh);
    Matrix4 viewMatrix = view.camera.ViewMatrix();
    // Column 3 of the model is its origin. View space looks along +z, so a larger z is farther: an
    // item at 12 is drawn before one at 5. Each item is ordered by its origin alone, not by its
    // extent.
    auto depth = [&](const Placed& d) { return (viewMatrix * d.item->model[3]).z; };
    std::stable_sort(blended.begin(), blended.end(),
                     [&](const Placed& a, const Placed& b) { return depth(a) > depth(b); });

    mInstanceData.clear();
    std::vector<Group> opaqueGroups, blendedGroups, casterGroups;
    // Joins only direct neighbours with the same mesh, so the order of the items is kept, which
    // the blended list needs. Meshes A A B A become three groups with counts 2, 1 and 1.
    auto collect = [&](const std::vector<Placed>& items, std::vector<Group>& groups) {
        for (const Placed& p : items) {
            // The instance number is worked out before the append: 62 floats already stored mean
            // this item is instance 2.
            int index = static_cast<int>(mInstanceData.size() / kInstanceFloats);
            if (!groups.empty() && groups.back().gpuMesh == p.gpuMesh)
                ++groups.back().count;
            else
                groups.push_back({p.gpuMesh, index, 1});
            AppendInstance(mInstanceData, *p.item);
        }
    };
    collect(opaque, opaqueGroups);
    collect(blended, blendedGroups);
    collect(casters, casterGroups);
    stats.transparentItems = static_cast<int>(blended.size());
    // Even with nothing to draw, the scissor that RenderBound enabled must be switched off.
    if (mInstanceData.empty()) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }

    // One upload holds all three lists back to back, and the groups' first indices count through
    // the whole buffer.
    glBindBuffer(GL_ARRAY_BUFFER, mInstanceBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mInstanceData.size() * sizeof(float)),
                 mInstanceData.data(), GL_STREAM_DRAW);

    if (!opaqueGroups.empty() || !blendedGroups.empty()) {
        mLit.Use();
        glUniformMatrix4fv(mLit.Uniform("uViewProjection"), 1, GL_FALSE,
                           glm::value_ptr(viewProjection));
        // A direction of length zero cannot be normalised, so such a light shines straight down.
        Vector3 dir = glm::length(view.light.direction) > 0 ? glm::normalize(view.light.direction)
                                                            : Vector3(0, -1, 0);
        Vector3 lightColor = view.light.color * view.light.intensity;
        glUniform3fv(mLit.Uniform("uLightDirection"), 1, glm::value_ptr(dir));
        glUniform3fv(mLit.Uniform("uLightColor"), 1, glm::value_ptr(lightColor));
        glUniform3fv(mLit.Uniform("uAmbient"), 1, glm::value_ptr(view.light.ambient));
        BindShadow(view.shadow);

        // The world is left-handed, so outward faces wind clockwise on screen.
        glEnable(GL_DEPTH_TEST);
        // Of two surfaces at exactly the same depth, the one drawn later shows.
        glDepthFunc(GL_LEQUAL);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        glFrontFace(GL_CW);
        glDisable(GL_BLEND);
        DrawGroups(opaqueGroups, stats);

        glEnable(GL_BLEND);
        // Colour mixes by the source alpha, while alpha itself adds up as coverage: 0.5 over 0.5
        // gives 0.5 + 0.5 * 0.5 = 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // Blended items are still hidden by opaque ones in front, but write no depth, so they
        // cannot cut out one another.
        glDepthMask(GL_FALSE);
        DrawGroups(blendedGroups, stats);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
        // The sky triangle winds counter-clockwise, which counts as a back face under GL_CW, so
        // culling left on would remove the next view's gradient.
        glDisable(GL_CULL_FACE);
        glBindTexture(GL_TEXTURE_2D, 0);
    }
    if (!casterGroups.empty()) {
        mCaster.Use();
        glUniformMatrix4fv(mCaster.Uniform("uViewProjection"), 1, GL_FALSE,
                           glm::value_ptr(viewProjection));
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        // MAX keeps the larger value whatever the draw order: nearness 0.4 and 0.7 on one pixel
        // leave 0.7. The blend factors set below do not affect it.
        glBlendEquation(GL_MAX);
        glBlendFunc(GL_ONE, GL_ONE);
        DrawGroups(casterGroups, stats);
        // The lit pass sets only the blend factors and expects the additive equation to be in
        // place.
        glBlendEquation(GL_FUNC_ADD);
        glDisable(GL_BLEND);
    }
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
}

// Fills the shadow uniforms of the lit program, which must be in use because glUniform acts on the
// current program.
void GlesRenderer::BindShadow(const ShadowProjection& shadow) {
    // The shadow camera draws first, so its texture exists by now; a missing one lays nothing.
    const GLuint texture = shadow.texture ? shadow.texture->colorTexture() : 0;
    // Passed on as the last shadow parameter, this makes the shader skip the lookup when there is
    // no texture.
    const bool bound = texture != 0;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glUniform1i(mLit.Uniform("uShadowTex"), 0);
    glUniformMatrix4fv(mLit.Uniform("uShadowMatrix"), 1, GL_FALSE,
                       glm::value_ptr(shadow.viewProjection));
    const float texel = 1.0f / static_cast<float>(std::max(shadow.textureSize, 1));
    // Two steps of the 8-bit nearness: above the rounding of a caster's own surface.
    const float bias = 2.0f / 255.0f;
    // With this bias, a caster two steps nearer than the surface casts nothing, three steps give
    // half the shadow and four the full one.
    glUniform4f(mLit.Uniform("uShadowParams"), shadow.strength, texel, bias, bound ? 1.f : 0.f);
    // The tap spacing in texture units: a softness of 2 on a 1024-texel map puts the taps 2 / 1024
    // apart.
    glUniform1f(mLit.Uniform("uShadowSpread"), texel * shadow.softness);
}

// Copies the bound framebuffer into an image with its top row first. GL returns the bottom row
// first, so with a height of 4, row 0 comes from row 3.
Image GlesRenderer::ReadPixels() {
    Image image;
    image.width = mWidth;
    image.height = mHeight;
    std::vector<uint8_t> bottomUp(static_cast<size_t>(mWidth) * mHeight * 4);
    // Rows arrive without padding, as the row size used in the copy below assumes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, mWidth, mHeight, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    // An error pending from earlier GL calls also ends up here and gives an empty image.
    if (!gl::CheckErrors("reading the frame")) return {};
    image.rgba.resize(bottomUp.size());
    size_t row = static_cast<size_t>(mWidth) * 4;
    for (int y = 0; y < mHeight; ++y)
        std::memcpy(&image.rgba[static_cast<size_t>(y) * row],
                    &bottomUp[static_cast<size_t>(mHeight - 1 - y) * row], row);
    // The screen shows no transparency, whatever blending left in the alpha channel.
    for (size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
    return image;
}

}  // namespace engine
