/*
 * Checks how typed properties translate between in-memory values and PlayerPrefs entries, covering
 * numbers, booleans, strings and lists. A property reads its entry when it is constructed and then
 * keeps its own value, so the tests write through SetVal or straight into PlayerPrefs and build a
 * fresh property on the same key to see what loads. Defaults are mostly picked to differ from the
 * expected result, which tells a value that was loaded apart from a fallback. The tests also pin
 * change events, logging and the cases that must leave the store untouched.
 */
#include "framework/core/KeyCfgProp.h"
#include "framework/core/KeyListCfgProp.h"

#include "engine/core/Log.h"
#include "engine/store/PlayerPrefs.h"
#include "support/MemoryPrefsTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using engine::PlayerPrefs;

namespace {

class KeyCfgPropTest : public gs::test::MemoryPrefsTest {
protected:
    engine::LogCapture log;
};

// The stored text serves twice: as what SetVal must write and as the source of the value expected
// after a reload.
struct DoubleText {
    double value;
    const char* stored;
};

class DoubleEncoding : public KeyCfgPropTest, public testing::WithParamInterface<DoubleText> {};

// The expected reload comes from the text, not from the value set, because the text can lose
// digits: 0.1 + 0.2 is slightly above 0.3, is stored as "0.3" and comes back as exactly 0.3.
TEST_P(DoubleEncoding, StoresTheGeneralTextAndReloadsItsValue) {
    KeyDoubleCfgProp prop("d", 0);
    prop.SetVal(GetParam().value);
    EXPECT_EQ(PlayerPrefs::GetString("d"), GetParam().stored);

    KeyDoubleCfgProp reloaded("d", 0);
    double want = 0;
    engine::NumberFormat::TryParseDouble(GetParam().stored, want);
    // NaN compares unequal to itself, so EXPECT_EQ would fail even on a correct reload.
    if (std::isnan(want)) {
        EXPECT_TRUE(std::isnan(reloaded.Val()));
    } else {
        EXPECT_EQ(reloaded.Val(), want);
    }
}

// The texts carry at most 15 significant digits, so 123456789012345678 ends in ...346E+17.
// Exponents have a sign and at least two digits, as in 1E-05.
INSTANTIATE_TEST_SUITE_P(
    Texts, DoubleEncoding,
    testing::Values(DoubleText{1234.5, "1234.5"}, DoubleText{1e15, "1E+15"},
                    DoubleText{123456789012345678.0, "1.23456789012346E+17"},
                    DoubleText{1e-5, "1E-05"}, DoubleText{0.1 + 0.2, "0.3"},
                    DoubleText{-0.5, "-0.5"},
                    DoubleText{std::numeric_limits<double>::quiet_NaN(), "NaN"},
                    DoubleText{std::numeric_limits<double>::infinity(), "Infinity"},
                    DoubleText{-std::numeric_limits<double>::infinity(), "-Infinity"}));

// Nothing is stored under this key, yet the default is still rounded as a saved value would be, so
// a property reads the same before and after its first save.
TEST_F(KeyCfgPropTest, DefaultOfAMissingKeyPassesThroughItsText) {
    EXPECT_EQ(KeyDoubleCfgProp("missing", 0.1 + 0.2).Val(), 0.3);
    EXPECT_EQ(KeyDoubleCfgProp("missing", 123456789012345678.0).Val(), 1.23456789012346E+17);
}

TEST_F(KeyCfgPropTest, StoredTextsLoadByEnUsRulesAndAnythingElseAsZero) {
    // Commas are dropped as group separators wherever they stand, so "12,5" is 125 and not 12.5.
    // The default of 5 shows that an unreadable entry gives 0 and does not fall back.
    struct {
        const char* text;
        double want;
    } doubles[] = {{"abc", 0},
                   {"", 0},
                   {"1,234,567.25", 1234567.25},
                   {"  -12.5e2 ", -1250},
                   {"1.5E+300", 1.5e300},
                   {"12,5", 125},
                   {"1.2.3", 0}};
    for (auto& c : doubles) {
        PlayerPrefs::SetString("d", c.text);
        EXPECT_EQ(KeyDoubleCfgProp("d", 5).Val(), c.want) << '"' << c.text << '"';
    }
    // Integers are stricter than doubles: surrounding spaces pass, but separators and fractions
    // give 0. One past INT64_MAX also gives 0 instead of clamping.
    struct {
        const char* text;
        int64_t want;
    } longs[] = {{"abc", 0},
                 {"-1", -1},
                 {" 42 ", 42},
                 {"9223372036854775807", INT64_MAX},
                 {"9223372036854775808", 0},
                 {"1,000", 0},
                 {"1.5", 0}};
    for (auto& c : longs) {
        PlayerPrefs::SetString("l", c.text);
        EXPECT_EQ(KeyLongCfgProp("l", 5).Val(), c.want) << '"' << c.text << '"';
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0) << "unreadable numbers load silently";
}

TEST_F(KeyCfgPropTest, LongIsStoredAsDecimalText) {
    KeyLongCfgProp prop("l", 0);
    prop.SetVal(-1);
    EXPECT_EQ(PlayerPrefs::GetString("l"), "-1");
    EXPECT_EQ(KeyLongCfgProp("l", 0).Val(), -1);
    // INT64_MIN has no positive counterpart in int64_t, so a conversion that goes through the
    // absolute value would break here.
    prop.SetVal(INT64_MIN);
    EXPECT_EQ(PlayerPrefs::GetString("l"), "-9223372036854775808");
    EXPECT_EQ(KeyLongCfgProp("l", 0).Val(), INT64_MIN);
    EXPECT_EQ(KeyLongCfgProp("missing", 7).Val(), 7);
}

// In the first four cases the default is the opposite of the wanted result, so it cannot be what
// made the case pass. The string "1" reads as false because only an integer entry of 1 counts; the
// default applies only once the key is gone.
TEST_F(KeyCfgPropTest, BoolReadsTrueOnlyForOne) {
    struct {
        std::function<void()> store;
        bool defaultValue;
        bool want;
    } cases[] = {
        {[] { PlayerPrefs::SetInt("b", 1); }, false, true},
        {[] { PlayerPrefs::SetInt("b", 2); }, true, false},
        {[] { PlayerPrefs::SetInt("b", 0); }, true, false},
        {[] { PlayerPrefs::SetString("b", "1"); }, true, false},
        {[] { PlayerPrefs::DeleteKey("b"); }, true, true},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        cases[i].store();
        EXPECT_EQ(KeyBoolCfgProp("b", cases[i].defaultValue).Val(), cases[i].want) << "case " << i;
    }
    KeyBoolCfgProp("b", false).SetVal(true);
    EXPECT_EQ(PlayerPrefs::GetInt("b"), 1);
    KeyBoolCfgProp("b", true).SetVal(false);
    // The fallback 9 tells a stored 0 from a missing entry.
    EXPECT_EQ(PlayerPrefs::GetInt("b", 9), 0);
}

TEST_F(KeyCfgPropTest, NativeEntriesRoundTrip) {
    KeyIntCfgProp("i", 0).SetVal(-7);
    KeyFloatCfgProp("f", 0).SetVal(0.25f);
    KeyStringCfgProp("s", "").SetVal("金币");
    EXPECT_EQ(PlayerPrefs::GetInt("i"), -7);
    EXPECT_EQ(PlayerPrefs::GetFloat("f"), 0.25f);
    EXPECT_EQ(PlayerPrefs::GetString("s"), "金币");
    EXPECT_EQ(KeyIntCfgProp("i", 0).Val(), -7);
    EXPECT_EQ(KeyFloatCfgProp("f", 0).Val(), 0.25f);
    EXPECT_EQ(KeyStringCfgProp("s", "").Val(), "金币");
    EXPECT_EQ(KeyIntCfgProp("none", 3).Val(), 3);
    EXPECT_EQ(KeyStringCfgProp("none", "d").Val(), "d");
}

TEST_F(KeyCfgPropTest, EveryAssignmentWritesAndRaisesBothEventsInOrder) {
    KeyIntCfgProp prop("coins", 5);
    std::vector<std::string> seen;
    // The handler records the property and the store as they are during the event, which proves
    // that both already hold the new value when listeners run.
    prop.OnChange.AddPermanent([&](int32_t now, int32_t old) {
        seen.push_back(fmt::format("change {} {} val {} store {}", now, old, prop.Val(),
                                   PlayerPrefs::GetInt("coins")));
    });
    prop.OnChangeAct().AddPermanent([&] { seen.push_back("act"); });
    OnChangeTrigger& trigger = prop;
    EXPECT_EQ(&trigger.OnChangeAct(), &prop.OnChangeAct());

    prop.SetVal(8);
    // Without this deletion, the 8 left by the first assignment would hide a skipped second write.
    PlayerPrefs::DeleteKey("coins");
    prop.SetVal(8);  // equal value: written again, announced again
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 8);
    EXPECT_EQ(seen, (std::vector<std::string>{"change 8 5 val 8 store 8", "act",
                                              "change 8 8 val 8 store 8", "act"}));
}

// With an empty key, SetVal still changes the value and raises the event; only the write is left
// out. A default used for a missing key is not saved either.
TEST_F(KeyCfgPropTest, ConstructionNeverWritesAndAnEmptyKeyNeverWrites) {
    KeyDoubleCfgProp loaded("d", 2.5);
    KeyIntCfgProp unkeyed("", 1);
    KeyCfgProp<int> plain(4);
    int events = 0;
    unkeyed.OnChangeAct().AddPermanent([&] { ++events; });
    unkeyed.SetVal(2);
    plain.SetVal(5);
    EXPECT_EQ(unkeyed.Val(), 2);
    EXPECT_EQ(plain.Val(), 5);
    EXPECT_EQ(events, 1);
    EXPECT_FALSE(PlayerPrefs::HasPendingChanges());
    EXPECT_FALSE(PlayerPrefs::HasKey(""));
    EXPECT_FALSE(PlayerPrefs::HasKey("d"));
}

// A live property does not notice writes made through another one: a still reads 1 after b has
// stored 2, and the last write is what a new property loads.
TEST_F(KeyCfgPropTest, TwoPropertiesOnOneKeyShareTheEntryNotTheValue) {
    KeyIntCfgProp a("k", 0);
    KeyIntCfgProp b("k", 0);
    a.SetVal(1);
    b.SetVal(2);
    EXPECT_EQ(a.Val(), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("k"), 2);
    EXPECT_EQ(KeyIntCfgProp("k", 0).Val(), 2);
}

TEST_F(KeyCfgPropTest, IntListJoinsWithCommasAndSkipsBadElements) {
    KeyIntListCfgProp("list", {}).SetVal({1, -2, 30});
    EXPECT_EQ(PlayerPrefs::GetString("list"), "1,-2,30");
    EXPECT_TRUE(log.Contains("KeyIntListCfgProp SaveVal key list val 3 str 1,-2,30"));
    EXPECT_EQ(KeyIntListCfgProp("list", {}).Val(), (std::vector<int32_t>{1, -2, 30}));
    EXPECT_TRUE(log.Contains("KeyIntListCfgProp LoadVal key list str 1,-2,30"));

    // An entry that is present but empty means an empty list, so the default {9} is not used.
    PlayerPrefs::SetString("list", "");
    EXPECT_TRUE(KeyIntListCfgProp("list", {9}).Val().empty());
    PlayerPrefs::SetString("list", "4,x,,5");
    // Cleared so that the count covers this load alone: "4,x,,5" warns once for "x" and once for
    // the empty element.
    log.Clear();
    EXPECT_EQ(KeyIntListCfgProp("list", {}).Val(), (std::vector<int32_t>{4, 5}));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2);
    EXPECT_TRUE(log.Contains("KeyIntListCfgProp key list skips \"x\""));
    EXPECT_EQ(KeyIntListCfgProp("missing", {7, 8}).Val(), (std::vector<int32_t>{7, 8}));
}

struct Slot {
    int id = 0;
    std::string name;
    bool operator==(const Slot&) const = default;
};
// nlohmann::json finds this pair by argument-dependent lookup, so both must stay in Slot's
// namespace.
void to_json(nlohmann::json& j, const Slot& s) {
    j = {{"id", s.id}, {"name", s.name}};
}
// at() throws on a missing field and get_to() on a wrong type, which is how a malformed element
// makes itself known to the loader.
void from_json(const nlohmann::json& j, Slot& s) {
    j.at("id").get_to(s.id);
    j.at("name").get_to(s.name);
}

TEST_F(KeyCfgPropTest, ObjectListTravelsAsJson) {
    std::vector<Slot> slots{{1, "gate"}, {2, "floor \"2\""}};
    KeyListCfgProp<Slot>("slots", {}).SetVal(slots);
    EXPECT_EQ(KeyListCfgProp<Slot>("slots", {}).Val(), slots);
    EXPECT_EQ(KeyListCfgProp<Slot>("missing", slots).Val(), slots);

    // Three different failures: text that does not parse, valid JSON that is not an array, and an
    // array whose element has a wrongly typed id. Each gives an empty list and a log entry, not
    // the non-empty default.
    for (const char* bad : {"not json", "{\"id\":1}", "[{\"id\":\"x\"}]"}) {
        PlayerPrefs::SetString("slots", bad);
        log.Clear();
        EXPECT_TRUE(KeyListCfgProp<Slot>("slots", slots).Val().empty()) << bad;
        EXPECT_TRUE(log.Contains("KeyListCfgProp key slots")) << bad;
    }
}

}  // namespace
