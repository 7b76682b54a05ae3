/*
 * Checks how the configuration is read from its JSON asset, and what callers get when that asset
 * is absent, partial or of another type. The result is kept between reads, so the fixture unloads
 * it around each test, and a test sets its asset root before the first read. One set of expected
 * values serves the shipped asset and the built-in fallback, which must therefore agree.
 */
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "game/data/ResConfig.h"
#include "support/AssetFixture.h"

#include <gtest/gtest.h>

namespace {

class ResConfigTest : public ::testing::Test {
protected:
    // A result kept from an earlier test would otherwise hide this test's asset.
    void SetUp() override { ResConfig::Unload(); }
    void TearDown() override { ResConfig::Unload(); }
};

void ExpectNewConfigValues(const ResConfig& c) {
    EXPECT_EQ(c.WatchSecs, 3.f);
    EXPECT_EQ(c.VistorInterval, 20.f);
    EXPECT_EQ(c.SpendTotalTime, 2.f);
    EXPECT_EQ(c.SpendInterval, 0.2f);
    EXPECT_EQ(c.FlyCoinTime, 0.5f);
    EXPECT_FLOAT_EQ(c.SpendPercent(), 0.1f);
    EXPECT_EQ(c.Sprite_Fire, "CustomUI/jingzhungongji");
    EXPECT_EQ(c.Sprite_Guide, "tip!03");
    EXPECT_EQ(c.Sprite_Diamond, "diamond_11");
}

TEST_F(ResConfigTest, ShippedAssetHoldsTheNewConfigurationValues) {
    gs::test::TempAssetRoot scratch;  // restores the root afterwards
    engine::Resources::SetRoot(GS_SOURCE_ASSETS);
    engine::LogCapture log;
    auto config = ResConfig::Default();
    ASSERT_NE(config, nullptr);
    ExpectNewConfigValues(*config);
    ASSERT_NE(config->Strings, nullptr);
    EXPECT_EQ(config->Strings->NoEnoughtGold, "Gold Not Enought ");
    EXPECT_EQ(config->Strings->CheckFailed, "Check Failed!");
    // Unknown or mistyped fields leave a line in the log, so the shipped asset may contain
    // neither.
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(ResConfig::Default(), config);  // loaded once and kept
}

TEST_F(ResConfigTest, MissingAssetLeavesDefaultEmptyAndCallersUseTheBuiltInValues) {
    gs::test::TempAssetRoot root;
    engine::LogCapture log;
    EXPECT_EQ(ResConfig::Default(), nullptr);
    // A failed load is remembered as well: two reads, one warning.
    EXPECT_EQ(ResConfig::Default(), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);  // said once, not on every read
    ExpectNewConfigValues(ResConfig::DefaultOrBuiltIn());
    EXPECT_EQ(ResConfig::StringsOrBuiltIn().AdNotLoadedd, "AD Not Loaded!");
}

TEST_F(ResConfigTest, AssetOverridesWhatItNamesAndReportsWhatItGetsWrong) {
    gs::test::TempAssetRoot root;
    // Two good fields, one of the wrong kind and one unknown. A bad field costs only itself; the
    // others still apply.
    root.Write("Cfg/res_config.json", R"({"type": "ResConfig", "fields": {
        "WatchSecs": 5, "SpendInterval": "fast", "Sprite_Coin": "gold", "Typo": 1}})");
    engine::LogCapture log;
    auto config = ResConfig::Default();
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->WatchSecs, 5.f);
    EXPECT_EQ(config->SpendInterval, 0.2f);  // wrong kind: the default stays
    EXPECT_EQ(config->Sprite_Coin, "gold");
    // The asset does not name Strings, so it stays null although the configuration loaded, and the
    // built-in strings step in.
    EXPECT_EQ(config->Strings, nullptr);
    EXPECT_TRUE(log.Contains("field SpendInterval should be a number"));
    EXPECT_TRUE(log.Contains("unknown field Typo"));
    EXPECT_EQ(ResConfig::StringsOrBuiltIn().Locked, "Is Locked!");
}

TEST_F(ResConfigTest, AssetOfAnotherTypeIsNotAConfiguration) {
    gs::test::TempAssetRoot root;
    // Well-formed JSON, but the type name decides: the result is null, as for a missing asset.
    root.Write("Cfg/res_config.json", R"({"type": "StringConfig", "fields": {}})");
    engine::LogCapture log;
    EXPECT_EQ(ResConfig::Default(), nullptr);
    EXPECT_TRUE(log.Contains("not a ResConfig"));
}

}  // namespace
