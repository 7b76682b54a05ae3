/*
 * Checks where LocalAssetMgr looks for each kind of asset, what it logs when one is absent, and
 * how it reads and writes editor files. Each asset test makes a temporary root first and then the
 * manager, and writes files below that root for the manager to find. Loads report failure through
 * a null result and a log message, so the tests check both. The scene test uses the scene fixture
 * instead, because it needs frames to run.
 */
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "framework/data/LocalAssetMgr.h"
#include "support/AssetFixture.h"
#include "support/SceneFixture.h"

#include <gtest/gtest.h>

namespace {

using engine::LogCapture;

TEST(LocalAssetMgr, EachLoadUsesItsFolderAndReportsWhatIsMissing) {
    gs::test::TempAssetRoot root;
    LocalAssetMgr mgr;
    struct Case {
        const char* what;
        std::function<bool()> load;  // true when something was loaded
        const char* file;            // where the asset lives under the root
        const char* missing;         // the message when it is not there
    };
    const Case cases[] = {
        {"window", [&] { return mgr.Load_UI("Main") != nullptr; }, "ui/Win_Main.json",
         "Failed UIPrb_Local from ui/Win_Main"},
        {"prefab", [&] { return mgr.Load_Prefab("Floor/Cash") != nullptr; },
         "Prefab/Floor/Cash.json", "Failed Load_UIPrefab from Prefab/Floor/Cash"},
        {"ui prefab", [&] { return mgr.Load_UIPrefab("Cell") != nullptr; }, "ui/Prefab/Cell.json",
         "Failed Load_UIPrefab from ui/Prefab/Cell"},
        {"avatar", [&] { return mgr.Load_Avatar("Bob") != nullptr; }, "Atlas/Avatar/Bob.json",
         "Failed Load_UIPrefab from Atlas/Avatar/Bob"},
        {"anim", [&] { return mgr.Load_Anim("Spin") != nullptr; }, "Atlas/Anim/Spin.json",
         "Failed Load_Anim from Atlas/Anim/Spin"},
        {"music", [&] { return mgr.Load_Music("bgm") != nullptr; }, "Sound/bgm.wav",
         "Failed Load_Music from Sound/bgm"},
        {"sprite", [&] { return mgr.Load_UISprite("UI", "coin") != nullptr; }, nullptr,
         "Load_UISprite: sprite = Atlas/UI/coin, failed!"},
    };
    // Each case is loaded twice, before and after its file exists, so a failed load must not be
    // remembered as a lasting failure. The sprite case has no file and stops after the first half.
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_FALSE(c.load()) << c.what;
        // The expected path carries no extension: "Main" is looked up as ui/Win_Main, though the
        // file written below is ui/Win_Main.json.
        EXPECT_TRUE(log.Contains(c.missing)) << c.what;
        if (!c.file) continue;
        // Music needs real wave data, while the other kinds are satisfied by a small JSON object.
        if (std::string_view(c.file).ends_with(".wav"))
            root.WriteBytes(c.file, gs::test::MakeWav(8000, 80));
        else
            root.Write(c.file, R"({"name": "thing"})");
        // Drops the message of the failed attempt, so that the successful one can be shown to log
        // nothing.
        log.Clear();
        EXPECT_TRUE(c.load()) << c.what;
        EXPECT_TRUE(log.Lines().empty()) << c.what;
    }
}

TEST(LocalAssetMgr, AnAssetOfAnotherKindCountsAsMissing) {
    gs::test::TempAssetRoot root;
    // The path is the one Load_UI("Text") asks for, but the extension makes it a text asset, which
    // must not be handed out as a window.
    root.Write("ui/Win_Text.txt", "a text, not a window");
    LocalAssetMgr mgr;
    LogCapture log;
    EXPECT_EQ(mgr.Load_UI("Text"), nullptr);
    EXPECT_TRUE(log.Contains("Failed UIPrb_Local from ui/Win_Text"));
}

TEST(LocalAssetMgr, RefDataHandlerRunsBeforeReturningEvenWhenMissing) {
    gs::test::TempAssetRoot root;
    root.Write("refdata/floor.txt", "rows");
    LocalAssetMgr mgr;
    std::vector<std::string> seen;
    // The handler is called with null for a missing file, hence the check before text() is used.
    auto record = [&](std::shared_ptr<const engine::TextAsset> t) {
        seen.push_back(t ? t->text() : "<none>");
    };
    LogCapture log;
    mgr.Load_RefData("floor", record);
    mgr.Load_RefData("shop", record);
    // No frame is run before this check, so both handlers must have been called inside
    // Load_RefData, in the order of the calls.
    EXPECT_EQ(seen, (std::vector<std::string>{"rows", "<none>"}));
    EXPECT_TRUE(log.Contains("Failed Load_RefData from refdata/shop"));
}

// A suite name of its own is needed because GoogleTest does not let TEST and TEST_F share one
// suite.
class LocalAssetMgrScene : public testsupport::SceneFixture {};

TEST_F(LocalAssetMgrScene, LoadSceneWarnsThenSwitches) {
    engine::GameObject::Create("from the old scene");
    LocalAssetMgr mgr;
    LogCapture log;
    mgr.Load_Scene("Factory");
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Warning);
    EXPECT_EQ(log.Lines()[0].text, "Load_Scene : Factory");
    // The active name changes at once, whereas the old scene's objects are checked after a frame
    // has run.
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Factory");
    RunFrames();
    EXPECT_EQ(engine::SceneManager::ObjectCount(), 0u);
}

TEST(LocalAssetMgr, EditorFilesLiveInTheStreamingAssetsEditorFolder) {
    gs::test::TempAssetRoot root;
    LocalAssetMgr mgr;
    EXPECT_EQ(mgr.EditorFilePath, (root.Path() / "StreamingAssets").string() + "/Editor");

    EXPECT_TRUE(mgr.CreateOrOpenFile("level1", "first"));
    // Opening an existing file appends to it, and each text gets its own line end: "first" and
    // "second" read back as "first\nsecond\n".
    EXPECT_TRUE(mgr.CreateOrOpenFile("level1", "second"));
    EXPECT_EQ(mgr.LoadFile("level1"), "first\nsecond\n");

    // One red and one blue pixel, both opaque. PNG is lossless, so the bytes must come back
    // exactly.
    engine::Sprite image("dot", 2, 1, {255, 0, 0, 255, 0, 0, 255, 255});
    EXPECT_TRUE(mgr.CreatPng("dot", image));
    auto back = mgr.LoadPng("dot");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->rgba(), image.rgba());

    root.Write("StreamingAssets/Editor/photo.jpg", "jpeg bytes");
    root.Write("StreamingAssets/Editor/notes.txt", "ignored");
    // Listings return names with their extension, although LoadFile and LoadPng take them without.
    // notes.txt appears in neither list, and photo.jpg counts as a picture by its extension alone.
    EXPECT_EQ(mgr.GetAllDP(), (std::vector<std::string>{"level1.dp"}));
    EXPECT_EQ(mgr.GetAllPng(), (std::vector<std::string>{"dot.png", "photo.jpg"}));

    LogCapture log;
    // A name that climbs out of the folder, one that contains a subfolder and one that does not
    // exist each fail with one error, which makes the three counted below.
    EXPECT_FALSE(mgr.CreateOrOpenFile("../escape", "x"));
    EXPECT_EQ(mgr.LoadFile("sub/level1"), std::nullopt);
    EXPECT_EQ(mgr.LoadFile("absent"), std::nullopt);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 3);
    // This is where "../escape" would have landed, one level above the Editor folder.
    EXPECT_FALSE(std::filesystem::exists(root.Path() / "StreamingAssets/escape.dp"));
}

}  // namespace
