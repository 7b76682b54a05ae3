/*
 * Checks that creating a config property, or setting a single key through LocalSave, declares that
 * key in the current save schema, and that the schema then measures stored entries against the
 * declared type and range. Check answers with an empty text for an entry it accepts and with a
 * reason for one it refuses. The second test expects an empty schema, so declarations must not
 * carry over from one test to the next.
 */
#include "framework/core/SaveSchema.h"

#include "framework/core/KeyCfgProp.h"
#include "framework/core/LocalSave.h"
#include "support/MemoryPrefsTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class SaveSchemaTest : public gs::test::MemoryPrefsTest {};

// The keys a model touches declare themselves with the checks their properties load with.
TEST_F(SaveSchemaTest, PropertiesAndSingleKeysDeclareWhatTheyLoad) {
    KeyIntCfgProp level("Floor_LV_1_1", 0, 0, 10);
    KeyDoubleCfgProp coin("Coin", 0, 0, 1e299);
    KeyBoolCfgProp sound("Sound", true);
    KeyLongCfgProp last("LastTime", 0);
    KeyStringCfgProp desc("Missiont_Desc_0", "");
    // No property stands behind this key: the write alone declares it as an integer, so 7 passes
    // below and 1.0f is refused.
    LocalSave::SetInt("PLAYER_AD_COUNT", 3);
    const SaveSchema& schema = SaveSchema::Current();
    struct Case {
        engine::PrefsEntry entry;
        const char* refusal;  // empty: accepted
    };
    // Doubles and longs are stored as text, so Coin takes "1234.5" but refuses the integer 5.
    const std::vector<Case> cases = {
        {{"Floor_LV_1_1", int32_t(10)}, ""},
        {{"Floor_LV_1_1", int32_t(11)}, "key Floor_LV_1_1 holds 11, outside 0..10"},
        {{"Floor_LV_1_1", std::string("3")}, "holds a text where an integer is expected"},
        {{"Coin", std::string("1234.5")}, ""},
        {{"Coin", std::string("-5")}, "outside 0..1E+299"},
        {{"Coin", std::string("NaN")}, "outside"},
        {{"Coin", std::string("lots")}, "not a number"},
        {{"Coin", int32_t(5)}, "holds an integer where a text is expected"},
        {{"Sound", int32_t(1)}, ""},
        {{"Sound", int32_t(2)}, "neither 1 nor 0"},
        {{"LastTime", std::string("63934619021")}, ""},
        {{"LastTime", std::string("6.3E+10")}, "not a whole number"},
        {{"Missiont_Desc_0", std::string("任何文本")}, ""},
        {{"PLAYER_AD_COUNT", int32_t(7)}, ""},
        {{"PLAYER_AD_COUNT", 1.0f}, "holds a float where an integer is expected"},
        {{"Cheat_Coins", std::string("1E+20")}, "not one this version of the game keeps"},
    };
    for (const Case& c : cases) {
        const std::string why = schema.Check(c.entry);
        // An accepted entry must give exactly the empty text; a refusal only has to contain the
        // quoted part.
        if (std::string(c.refusal).empty())
            EXPECT_EQ(why, "") << c.entry.key;
        else
            EXPECT_NE(why.find(c.refusal), std::string::npos) << c.entry.key << ": " << why;
    }
}

TEST_F(SaveSchemaTest, AKeyWithoutAPropertyKeyIsNotDeclared) {
    KeyIntCfgProp unbounded("", 0, 0, 3);
    KeyDoubleCfgProp plain("", 0);
    EXPECT_TRUE(SaveSchema::Current().keys.empty());
}

}  // namespace
