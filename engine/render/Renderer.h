#pragma once
// The drawing back end. The windowed platform installs the OpenGL ES one; headless runs keep the
// null renderer, so no GL call ever happens without a window.
#include "engine/core/EngineState.h"
#include "engine/render/RenderTypes.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

/// RGBA8 pixels, rows from the top.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    bool Empty() const { return width <= 0 || height <= 0; }
    /// The pixel at (x, y), y from the top; transparent black outside the image.
    Vector4 Pixel(int x, int y) const;
};

class Renderer {
public:
    virtual ~Renderer() = default;
    virtual bool IsNull() const = 0;
    /// Starts a frame drawn into a target of the given pixel size.
    virtual void BeginFrame(int pixelWidth, int pixelHeight) = 0;
    /// Draws one camera's view; cameras draw in call order.
    virtual RenderStats Render(const RenderView& view) = 0;
    /// What the frame shows so far (an empty image when nothing can be read).
    virtual Image ReadPixels() = 0;
};

class NullRenderer final : public Renderer {
public:
    bool IsNull() const override { return true; }
    void BeginFrame(int, int) override {}
    RenderStats Render(const RenderView&) override { return {}; }
    Image ReadPixels() override { return {}; }
};

/// The process's renderer: the null one until a windowed platform installs its own.
class Graphics {
public:
    static Renderer& renderer();
    static void SetRenderer(std::unique_ptr<Renderer> renderer);
    /// Back to the null renderer (the window is closing).
    static void Reset();
    static bool IsNull() { return renderer().IsNull(); }
    /// The null renderer for a new engine context.
    static std::unique_ptr<ModuleState> NewContextState();
};

}  // namespace engine
