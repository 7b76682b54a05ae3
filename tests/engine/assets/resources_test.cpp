/*
 * Checks how assets are found and loaded: which paths are accepted, where the asset root is looked
 * for, and what a load gives for good, missing and damaged files. The tests build scratch folders
 * with a few files and load them by path without an extension. A missing file gives null silently,
 * while a refused path or a file that does not parse or decode gives null and an error. Root and
 * output folders are static settings, so tests that change the output folders put them back.
 */
#include "engine/assets/Resources.h"
#include "engine/assets/AssetPath.h"
#include "engine/core/Log.h"
#include "support/AssetFixture.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <fstream>

namespace {

using engine::Resources;
using gs::test::TempAssetRoot;

TEST(AssetPath, RefusesAnythingThatLeavesTheRoot) {
    struct Case {
        const char* path;
        bool safe;
    };
    // Backslashes, a leading slash and empty, "." or ".." parts are refused. The check goes by the
    // parts and not by where the path ends up: "a/.." would stay at the root and is still refused.
    const Case cases[] = {
        {"refdata/floor", true}, {"Cfg/res_config", true}, {"a", true},          {"", false},
        {"/etc/passwd", false},  {"../secret", false},     {"a/../../b", false}, {"a/..", false},
        {"a\\..\\b", false},     {"a//b", false},          {"./a", false},       {"a/", false},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::IsSafeAssetPath(c.path), c.safe) << c.path;
}

TEST(AssetPath, RefusedPathIsLoggedAndLoadsNothing) {
    TempAssetRoot root;
    root.Write("inside.txt", "x");
    engine::LogCapture log;
    EXPECT_EQ(Resources::LoadText("../inside"), nullptr);
    EXPECT_EQ(Resources::LoadAudioClip("/tmp/x"), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);  // one line per refused load
    EXPECT_TRUE(log.Contains("../inside"));
}

TEST(AssetPath, DefaultRootIsFoundBesideOrAboveTheExecutable) {
    TempAssetRoot scratch;
    const auto base = scratch.Path();
    struct Case {
        const char* assetsAt;
        const char* exeDir;
    };
    // The assets folder lies beside the executable, then one level above its folder, then two
    // levels above.
    const Case cases[] = {
        {"one/assets", "one"}, {"two/assets", "two/bin"}, {"three/assets", "three/build/debug"}};
    for (const Case& c : cases) {
        std::filesystem::create_directories(base / c.assetsAt);
        std::filesystem::create_directories(base / c.exeDir);
        // equivalent asks whether both paths lead to the same folder, so a different spelling of
        // the path does not matter. The executable itself is not created; its path is enough.
        EXPECT_TRUE(std::filesystem::equivalent(
            engine::FindAssetRootFrom(base / c.exeDir / "gearstack"), base / c.assetsAt))
            << c.exeDir;
    }
    // Nothing near the executable: the source tree's folder.
    std::filesystem::create_directories(base / "lonely/a/b/c");
    // The folders made for the earlier cases are siblings of "lonely", not parents, so the search
    // upwards does not meet them.
    EXPECT_EQ(engine::FindAssetRootFrom(base / "lonely/a/b/c/gearstack"),
              std::filesystem::path(GS_SOURCE_ASSETS));
}

TEST(Resources, TextIsNamedAfterItsFileAndCached) {
    TempAssetRoot root;
    root.Write("refdata/floor.txt", "line1\nline2");
    auto text = Resources::LoadText("refdata/floor");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->name(), "floor");
    EXPECT_EQ(text->text(), "line1\nline2");
    // Comparing the pointers shows that the second load returns the same object and not an equal
    // copy.
    EXPECT_EQ(Resources::LoadText("refdata/floor"), text);
}

TEST(Resources, MissingAssetIsNullWithoutAMessage) {
    TempAssetRoot root;
    engine::LogCapture log;
    EXPECT_EQ(Resources::LoadText("refdata/none"), nullptr);
    EXPECT_EQ(Resources::LoadConfig("Cfg/none"), nullptr);
    EXPECT_EQ(Resources::LoadSprite("Atlas/UI/none"), nullptr);
    EXPECT_EQ(Resources::LoadAudioClip("Sound/none"), nullptr);
    EXPECT_TRUE(log.Lines().empty());
    // A file that appears later is found: misses are not cached.
    root.Write("refdata/none.txt", "now here");
    EXPECT_NE(Resources::LoadText("refdata/none"), nullptr);
}

TEST(Resources, ConfigAssetNeedsATypeAndFields) {
    TempAssetRoot root;
    root.Write("Cfg/good.json", R"({"type": "ResConfig", "fields": {"WatchSecs": 4}})");
    root.Write("Cfg/untyped.json", R"({"fields": {}})");
    root.Write("Cfg/broken.json", R"({"type": )");
    auto good = Resources::LoadConfig("Cfg/good");
    ASSERT_NE(good, nullptr);
    EXPECT_EQ(good->type(), "ResConfig");
    EXPECT_EQ(good->fields().at("WatchSecs"), 4);

    // Capturing starts after the good load, so the count of two belongs to the two bad files.
    engine::LogCapture log;
    EXPECT_EQ(Resources::LoadConfig("Cfg/untyped"), nullptr);
    EXPECT_EQ(Resources::LoadConfig("Cfg/broken"), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
}

// Writes a plain image of the given size, creating the folders above it. The tests tell files
// apart by their size, so the pixel value does not matter.
void WritePng(const std::filesystem::path& file, int w, int h) {
    std::filesystem::create_directories(file.parent_path());
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4, 200);
    // Four channels of one byte make a row w * 4 bytes long.
    ASSERT_TRUE(stbi_write_png(file.c_str(), w, h, 4, rgba.data(), w * 4));
}

TEST(Resources, SpritesComeFromTheRootThenFromTheBuiltSpriteFolder) {
    TempAssetRoot root;
    TempAssetRoot built;  // a second scratch folder stands in for the build's PNG output
    // Kept so that the last line can restore it for the tests that run later.
    const auto previousSpriteDir = Resources::SpriteDir();
    // Two scratch roots exist at this point, so the one that counts as the root is named
    // explicitly.
    Resources::SetRoot(root.Path());
    Resources::SetSpriteDir(built.Path());
    // The same asset exists in both places with different sizes: a width of 3 means the root's
    // file was taken, 9 would mean the built one.
    WritePng(root.Path() / "Atlas/UI/both.png", 3, 2);
    WritePng(built.Path() / "Atlas/UI/both.png", 9, 9);
    WritePng(built.Path() / "Atlas/UI/svgonly.png", 5, 4);

    auto both = Resources::LoadSprite("Atlas/UI/both");
    ASSERT_NE(both, nullptr);
    EXPECT_EQ(both->width(), 3);
    auto svgOnly = Resources::LoadSprite("Atlas/UI/svgonly");
    ASSERT_NE(svgOnly, nullptr);
    EXPECT_EQ(svgOnly->name(), "svgonly");
    EXPECT_EQ(svgOnly->height(), 4);
    // Five by four pixels with four bytes each make 80 bytes.
    EXPECT_EQ(svgOnly->rgba().size(), 5u * 4u * 4u);

    root.Write("Atlas/UI/garbage.png", "not a png");
    engine::LogCapture log;
    EXPECT_EQ(Resources::LoadSprite("Atlas/UI/garbage"), nullptr);
    // A file that exists but does not decode is an error, unlike a missing one.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    Resources::SetSpriteDir(previousSpriteDir);
}

TEST(Resources, AudioComesFromTheRootThenFromTheBuiltSoundFolder) {
    TempAssetRoot root;
    TempAssetRoot built;  // stands in for the build's synthesised clips
    const auto previousSoundDir = Resources::SoundDir();
    Resources::SetRoot(root.Path());
    Resources::SetSoundDir(built.Path());
    // 100 samples at 1000 per second last 0.1 s, which identifies this clip below.
    root.WriteBytes("Sound/both.wav", gs::test::MakeWav(1000, 100));
    built.WriteBytes("Sound/both.ogg", {'O', 'g', 'g', 'S'});  // would not decode
    built.WriteBytes("Sound/builtonly.ogg", {'O', 'g', 'g', 'S'});

    auto both = Resources::LoadAudioClip("Sound/both");
    ASSERT_NE(both, nullptr) << "the root's own file wins";
    EXPECT_FLOAT_EQ(both->length(), 0.1f);
    engine::LogCapture log;
    // The stub holds four bytes of a header and no sound, so null alone would not tell a failed
    // decode from a missing file. The log line naming it does.
    EXPECT_EQ(Resources::LoadAudioClip("Sound/builtonly"), nullptr);
    EXPECT_TRUE(log.Contains("builtonly")) << "the built file was found and tried";
    EXPECT_EQ(Resources::LoadAudioClip("Sound/../../etc/passwd"), nullptr);
    Resources::SetSoundDir(previousSoundDir);
}

TEST(Resources, AudioClipsAreDecodedWithTheirLength) {
    TempAssetRoot root;
    // 4000 samples at 8000 per second make the half second expected below.
    root.WriteBytes("Sound/click.wav", gs::test::MakeWav(8000, 4000));
    auto clip = Resources::LoadAudioClip("Sound/click");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), "click");
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_FLOAT_EQ(clip->length(), 0.5f);

    root.Write("Sound/bad.ogg", "OggS but not really");
    engine::LogCapture log;
    EXPECT_EQ(Resources::LoadAudioClip("Sound/bad"), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

}  // namespace
