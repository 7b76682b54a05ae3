/*
 * Instantiates a prefab that names a nonexistent sprite and checks the placeholder, its pixels and
 * the log. Component types are registered before the prefab is used, and one LogCapture spans the
 * later steps, so repeated use of the same name must not add a second line.
 */
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/platform/EngineComponents.h"
#include "engine/scene/Prefab.h"
#include "engine/ui/UIImage.h"
#include "support/UiBuilder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace engine;

class MissingSpriteTest : public testsupport::UiFixture {};

TEST_F(MissingSpriteTest, AMissingSpriteShowsAMagentaCheckerAndIsReportedOnce) {
    RegisterEngineComponents();
    std::string error;
    auto prefab = Prefab::Parse(R"({"name": "Row", "components": [
        {"type": "RectTransform"}, {"type": "Image", "sprite": "Atlas/UI/nothing_here"}]})",
                                "ui/Prefab/Row", &error);
    ASSERT_TRUE(prefab) << error;
    GameObject* canvas = testsupport::MakeCanvas();
    LogCapture log;
    std::vector<GameObject*> rows;
    for (int i = 0; i < 3; ++i) rows.push_back(Instantiate(*prefab, canvas->transform()));
    // Looks at the last row, since it must still get a placeholder although the report came from
    // an earlier use.
    auto* image = rows.back()->GetComponent<UIImage>();
    ASSERT_TRUE(image->sprite());
    EXPECT_TRUE(image->sprite()->isPlaceholder());
    EXPECT_EQ(image->sprite()->name(), "Atlas/UI/nothing_here");
    EXPECT_EQ(log.Lines().size(), 1u) << "three rows, one report";
    EXPECT_TRUE(log.Contains("ui/Prefab/Row"));

    // The checker alternates full magenta and black cells.
    const Sprite& s = *image->sprite();
    ASSERT_GT(s.width(), 4);
    // Pixels are four bytes each, stored row by row, so channels 0, 1 and 2 are red, green and
    // blue.
    auto pixel = [&](int x, int y) { return &s.rgba()[(y * s.width() + x) * 4]; };
    EXPECT_EQ(pixel(0, 0)[0], 255);
    EXPECT_EQ(pixel(0, 0)[1], 0);
    EXPECT_EQ(pixel(0, 0)[2], 255);
    // A quarter of the width along the first row falls in a black cell.
    EXPECT_EQ(pixel(s.width() / 4, 0)[0], 0);

    // Setting it from code is the same, and drawing a placeholder frame is harmless.
    EXPECT_FALSE(rows[0]->GetComponent<UIImage>()->SetSprite("Atlas/UI/nothing_here"));
    EXPECT_EQ(log.Lines().size(), 1u);
    RunFrames(2);
}

}  // namespace
