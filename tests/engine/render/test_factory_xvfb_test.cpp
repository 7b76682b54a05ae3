// The test factory prefab drawn through the scene components: sky where nothing stands, lit
// objects where they do, and the blob shadows on the ground.
#include "engine/assets/Resources.h"
#include "engine/core/Application.h"
#include "engine/platform/EngineComponents.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/XvfbWindow.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "support/SceneFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;
using gs_test::XvfbWindow;

float Luminance(const Vector4& c) {
    return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
}

class TestFactoryXvfb : public testsupport::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        Screen::SetSize(XvfbWindow::Width, XvfbWindow::Height);
        RegisterEngineComponents();
    }
    Image Draw() {
        Renderer& r = XvfbWindow::Get().renderer();
        SceneRenderer::DrawFrame(r, XvfbWindow::Width, XvfbWindow::Height);
        return r.ReadPixels();
    }
    Vector4 At(const Image& image, Vector3 world) {
        Vector3 s = Camera::main()->WorldToScreenPoint(world);
        return image.Pixel(static_cast<int>(s.x), image.height - 1 - static_cast<int>(s.y));
    }
};

TEST_F(TestFactoryXvfb, ShowsSkyLitObjectsAndShadows) {
    GS_REQUIRE_WINDOW();
    Resources::SetRoot(GS_SOURCE_ASSETS);
    auto prefab = Resources::LoadPrefab("Prefab/Scene/TestFactory");
    ASSERT_TRUE(prefab);
    GameObject* root = Instantiate(*prefab);
    RunFrames(3);  // the brain puts the camera on its rig
    ASSERT_TRUE(Camera::main());
    Image image = Draw();
    ASSERT_FALSE(image.Empty());

    // Nothing stands above the far end of the floor: the sky's zenith colour at the top.
    Vector4 sky = image.Pixel(XvfbWindow::Width / 2, 2);
    const Vector4& zenith = Camera::main()->background().zenith;
    EXPECT_NEAR(sky.r, zenith.r, 0.03f);
    EXPECT_NEAR(sky.b, zenith.b, 0.03f);

    // The robot's white body stands at the centre, lit by the sun: brighter than ambient alone.
    Vector4 body = At(image, {0, 0.9f, -0.35f});
    EXPECT_GT(body.r, 0.8f);
    EXPECT_GT(body.b, 0.8f);
    root->transform()->Find("Directional Light")->gameObject()->SetActive(false);
    Vector4 unlitBody = At(Draw(), {0, 0.9f, -0.35f});
    EXPECT_LT(Luminance(unlitBody), Luminance(body) - 0.2f);

    // The barrel's blob shadow darkens the ground in front of it.
    Vector4 ground = At(image, {1.9f, 0, -2.6f});
    Vector4 shadow = At(image, {2.6f, 0, -1.4f - 0.45f});
    EXPECT_LT(Luminance(shadow), Luminance(ground) * 0.9f);
    EXPECT_GT(Luminance(shadow), Luminance(ground) * 0.4f);
}

}  // namespace
