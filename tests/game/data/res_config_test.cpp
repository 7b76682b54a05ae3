/*
 * Follows ResConfig from its JSON asset to the values callers see. Default reads
 * Cfg/res_config.json below the current asset root and keeps the object until Unload, so a test
 * must set the root and write the file before its first call. When the asset is missing Default
 * gives null, and the OrBuiltIn accessors supply the built-in values in its place. A single bad
 * field does not reject the asset: it is logged and that field falls back to its default.
 */
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "game/data/ResConfig.h"
#include "support/AssetFixture.h"

#include <gtest/gtest.h>

namespace {

// The configuration is static state. Unloading before a test hides what an earlier one loaded, and
// unloading after it keeps a temporary asset from reaching later tests.
class ResConfigTest : public ::testing::Test {
protected:
    void SetUp() override { ResConfig::Unload(); }
    void TearDown() override { ResConfig::Unload(); }
};

// Used for both the shipped asset and the built-in values, so a change to one of them must be made
// to the other as well. The expected SpendPercent matches SpendInterval over SpendTotalTime: 0.2 /
// 2 = 0.1.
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
    // Even an Info line would fail here.
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(ResConfig::Default(), config);  // loaded once and kept
}

TEST_F(ResConfigTest, MissingAssetLeavesDefaultEmptyAndCallersUseTheBuiltInValues) {
    gs::test::TempAssetRoot root;
    engine::LogCapture log;
    EXPECT_EQ(ResConfig::Default(), nullptr);
    EXPECT_EQ(ResConfig::Default(), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);  // said once, not on every read
    // A null Default still leaves callers with a complete configuration.
    ExpectNewConfigValues(ResConfig::DefaultOrBuiltIn());
    EXPECT_EQ(ResConfig::StringsOrBuiltIn().AdNotLoadedd, "AD Not Loaded!");
}

TEST_F(ResConfigTest, AssetOverridesWhatItNamesAndReportsWhatItGetsWrong) {
    gs::test::TempAssetRoot root;
    // One good number, one text where a number belongs, one good string and one unknown name, so a
    // single load shows all four outcomes.
    root.Write("Cfg/res_config.json", R"({"type": "ResConfig", "fields": {
        "WatchSecs": 5, "SpendInterval": "fast", "Sprite_Coin": "gold", "Typo": 1}})");
    engine::LogCapture log;
    auto config = ResConfig::Default();
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->WatchSecs, 5.f);
    EXPECT_EQ(config->SpendInterval, 0.2f);  // wrong kind: the default stays
    EXPECT_EQ(config->Sprite_Coin, "gold");
    // The asset names no string table, so the pointer stays null and the strings come from
    // StringsOrBuiltIn, as checked at the end.
    EXPECT_EQ(config->Strings, nullptr);
    EXPECT_TRUE(log.Contains("field SpendInterval should be a number"));
    EXPECT_TRUE(log.Contains("unknown field Typo"));
    EXPECT_EQ(ResConfig::StringsOrBuiltIn().Locked, "Is Locked!");
}

TEST_F(ResConfigTest, TuningValuesOutsideTheirRangeAreAConfigErrorAndTheBuiltInValueIsUsed) {
    struct Case {
        const char* fields;
        // Matched as a part of the logged line, so some cases give just its beginning.
        const char* message;
        // A pointer to member lets one loop check a different field per case. The WatchSecs case
        // overflows: 1e39 is above the largest float, about 3.4e38, and arrives as infinity.
        float ResConfig::*field;
        float used;
    } cases[] = {
        // Negative: the pads would pay the player; zero: they would never take money.
        {R"("SpendInterval": -1)", "field SpendInterval is -1, outside (0, 2]; using 0.2",
         &ResConfig::SpendInterval, 0.2f},
        {R"("SpendInterval": 0)", "field SpendInterval is 0, outside (0, 2]; using 0.2",
         &ResConfig::SpendInterval, 0.2f},
        {R"("SpendInterval": 3)", "field SpendInterval is 3, outside (0, 2]",
         &ResConfig::SpendInterval, 0.2f},
        {R"("SpendTotalTime": 0)", "field SpendTotalTime is 0, outside (0, ...); using 2",
         &ResConfig::SpendTotalTime, 2.f},
        {R"("VistorInterval": -20)", "field VistorInterval is -20", &ResConfig::VistorInterval,
         20.f},
        {R"("WatchSecs": 1e39)", "field WatchSecs is inf", &ResConfig::WatchSecs, 3.f},
        {R"("FlyCoinTime": -0.5)", "field FlyCoinTime is -0.5, outside [0, ...)",
         &ResConfig::FlyCoinTime, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        // Without this, Default would return the object kept from the previous case and never read
        // the new file.
        ResConfig::Unload();
        gs::test::TempAssetRoot root;
        root.Write("Cfg/res_config.json",
                   std::string(R"({"type": "ResConfig", "fields": {)") + c.fields + "}}");
        engine::LogCapture log;
        auto config = ResConfig::Default();
        ASSERT_NE(config, nullptr);
        EXPECT_EQ((*config).*c.field, c.used);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains(std::string("ResConfig res_config: ") + c.message));
        // Whatever the asset said, the share must stay above 0 and at most 1.
        EXPECT_GT(config->SpendPercent(), 0.f);
        EXPECT_LE(config->SpendPercent(), 1.f);
    }
    // The ends that are allowed pass quietly.
    ResConfig::Unload();
    gs::test::TempAssetRoot root;
    // SpendInterval 2 is the closed end of (0, 2], and 0 is the closed end of [0, ...) for
    // FlyCoinTime.
    root.Write("Cfg/res_config.json", R"({"type": "ResConfig", "fields": {
        "SpendInterval": 2, "WatchSecs": 0, "FlyCoinTime": 0}})");
    engine::LogCapture log;
    ASSERT_NE(ResConfig::Default(), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(ResConfigTest, AssetOfAnotherTypeIsNotAConfiguration) {
    gs::test::TempAssetRoot root;
    // The type name alone decides; the empty field list is not what gets the asset turned down.
    root.Write("Cfg/res_config.json", R"({"type": "StringConfig", "fields": {}})");
    engine::LogCapture log;
    EXPECT_EQ(ResConfig::Default(), nullptr);
    EXPECT_TRUE(log.Contains("not a ResConfig"));
}

}  // namespace
