/*
 * Checks that a save exported as a JSON file or as one line of text reads back the same, and that
 * unusable input is refused with a one-line reason. Most cases start from Sample(), turn it into
 * one of the two forms, alter that string and hand it to SaveArchive::Read. An edit to the file
 * form also breaks its checksum, so tests that aim at a later check pass the edited file through
 * ResealedSave first. Replace makes those edits and fails the test if the text to be changed is
 * not there.
 */
#include "engine/store/SaveArchive.h"

#include "support/ResealedSave.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::PrefsEntry;
using engine::SaveArchive;

namespace {

// Covers the three value types and the awkward contents: non-ASCII text, quotes, a line break and
// the smallest 32-bit integer. 0.25 is exact in binary, so it can be compared with ==.
SaveArchive Sample() {
    SaveArchive a;
    a.game = "Gearstack";
    a.exportedUnix = 1799022975;
    a.entries = {{"Coin", std::string("11205.5")},
                 {"Floor_LV_1_1", int32_t(10)},
                 {"Missiont_Desc_0", std::string("开 {0} \"floors\"\n")},
                 {"Ratio", 0.25f},
                 {"Tiny", int32_t(-2147483647 - 1)}};
    return a;
}

// Compares by position, so the order of the entries must survive too. The size is asserted first
// because the loop indexes both lists.
void ExpectSameEntries(const SaveArchive& got, const SaveArchive& want) {
    ASSERT_EQ(got.entries.size(), want.entries.size());
    for (size_t i = 0; i < want.entries.size(); ++i) {
        EXPECT_EQ(got.entries[i].key, want.entries[i].key);
        EXPECT_EQ(got.entries[i].value, want.entries[i].value) << want.entries[i].key;
    }
    EXPECT_EQ(got.exportedUnix, want.exportedUnix);
    EXPECT_EQ(got.game, "Gearstack");
}

// Changes the first match only. A missing `from` is reported, since the caller would otherwise go
// on with an unedited save.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

TEST(SaveArchive, BothFormsCarryEveryEntryWithItsType) {
    const SaveArchive a = Sample();
    for (const std::string& form : {a.ToFile(), a.ToText()}) {
        SaveArchive back;
        std::string why;
        ASSERT_TRUE(SaveArchive::Read(form, "Gearstack", back, why)) << why;
        ExpectSameEntries(back, a);
    }
    // rfind with position 0 can match only at the start, so this is a "starts with" check. The
    // date below is 1799022975 in UTC.
    EXPECT_EQ(a.ToText().rfind("GS1.", 0), 0u);
    EXPECT_NE(a.ToFile().find("\"exported\": \"2027-01-04T00:36:15Z\""), std::string::npos);
}

TEST(SaveArchive, TextWrappedByAChatProgramStillReads) {
    const std::string text = Sample().ToText();
    std::string wrapped = "  \r\n";
    // Breaks fall inside the text after each 20 characters, so trimming the two ends would not be
    // enough to read it.
    for (size_t i = 0; i < text.size(); i += 20) wrapped += text.substr(i, 20) + "\n  ";
    SaveArchive back;
    std::string why;
    EXPECT_TRUE(SaveArchive::Read(wrapped, "Gearstack", back, why)) << why;
}

TEST(SaveArchive, TheLayoutOfTheFileDoesNotMatterButItsContentsDo) {
    const std::string file = Sample().ToFile();
    std::string flat;
    // This removes the line breaks of the layout. The one inside the sample's text is unaffected,
    // because JSON writes it as an escape.
    for (char c : file)
        if (c != '\n') flat.push_back(c);
    SaveArchive back;
    std::string why;
    EXPECT_TRUE(SaveArchive::Read(flat, "Gearstack", back, why)) << why;
}

struct Refusal {
    const char* name;
    std::string input;
    const char* reason;  // a part of the one line
};

class SaveArchiveRefuses : public testing::TestWithParam<Refusal> {};

TEST_P(SaveArchiveRefuses, WithOneLineSayingWhy) {
    SaveArchive out;
    std::string why;
    EXPECT_FALSE(SaveArchive::Read(GetParam().input, "Gearstack", out, why));
    EXPECT_NE(why.find(GetParam().reason), std::string::npos) << why;
    // The reason is meant to be shown as a single line, whatever the input contained.
    EXPECT_EQ(why.find('\n'), std::string::npos);
}

std::vector<Refusal> Refusals() {
    const SaveArchive a = Sample();
    const std::string file = a.ToFile();
    const std::string text = a.ToText();
    SaveArchive newer = a;
    // ToFile writes this archive itself, so the format number is the thing that is wrong with it,
    // not the checksum.
    newer.format = SaveArchive::kFormat + 1;
    std::string flipped = text;
    // Index 10 lies behind the four characters of "GS1.". Choosing between two letters makes sure
    // that the character really changes.
    flipped[10] = flipped[10] == 'A' ? 'B' : 'A';
    // OtherGamesSave is not resealed, yet it expects the other game's name as the reason and not a
    // checksum mismatch.
    return {
        {"Empty", "", "empty"},
        {"OnlySpace", " \n\t", "empty"},
        {"DamagedChecksum", Replace(file, "11205.5", "99205.5"), "checksum does not match"},
        {"MissingChecksum", Replace(file, "\"checksum\"", "\"sum\""), "no checksum"},
        {"TruncatedText", text.substr(0, text.size() / 2), "cut short"},
        {"TruncatedFile", file.substr(0, file.size() / 2), "cut short"},
        {"FlippedCharacter", flipped, "checksum does not match"},
        {"ForeignJson", R"({"name": "inventory", "items": [1, 2, 3]})", "another kind"},
        {"OtherGamesSave", Replace(file, "\"Gearstack\"", "\"Other\""), "save of \"Other\""},
        {"NewerFormat", newer.ToFile(), "newer version"},
        {"NewerTextForm", "GS2." + text.substr(4), "newer version"},
        {"NotASave", "hello there", "neither its file form nor its text form"},
        {"NoPrefix", "GSx" + text.substr(3), "prefix"},
    };
}

INSTANTIATE_TEST_SUITE_P(Inputs, SaveArchiveRefuses, testing::ValuesIn(Refusals()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SaveArchive, ResealedEditsReadAndBadEntriesAreRefused) {
    SaveArchive a = Sample();
    a.entries = {{"Floor_LV_1_1", int32_t(3)}};
    const std::string file = a.ToFile();
    SaveArchive out;
    std::string why;
    // Shows first that a resealed edit is accepted, so the refusals below come from the entry and
    // not from the seal.
    ASSERT_TRUE(SaveArchive::Read(
        gs::test::ResealedSave(Replace(file, "[\"int\",3]", "[\"int\",4]")), "Gearstack", out, why))
        << why;
    EXPECT_EQ(out.entries.at(0).value, engine::PrefsValue(int32_t(4)));
    struct Case {
        const char* to;
        const char* reason;
    };
    // 4294967299 is 2^32 + 3: cut down to 32 bits it would become 3 and pass unnoticed. 1e300 is a
    // valid double but far above the largest float, about 3.4e38.
    for (const Case& c :
         {Case{"[\"int\",4294967299]", "not a 32-bit integer"},
          Case{"[\"int\",1.5]", "not a 32-bit integer"},
          Case{"[\"float\",1e300]", "not a 32-bit float"}, Case{"[\"blob\",3]", "unknown type"},
          Case{"[\"text\",3]", "not a text"}, Case{"3", "not a [type, value] pair"}}) {
        EXPECT_FALSE(SaveArchive::Read(gs::test::ResealedSave(Replace(file, "[\"int\",3]", c.to)),
                                       "Gearstack", out, why))
            << c.to;
        EXPECT_NE(why.find(c.reason), std::string::npos) << c.to << ": " << why;
    }
    // The file states the export time as a number and as a date. Changing the number alone is
    // refused even though the seal fits.
    EXPECT_FALSE(SaveArchive::Read(gs::test::ResealedSave(Replace(file, "1799022975", "12")),
                                   "Gearstack", out, why));
    EXPECT_NE(why.find("export time"), std::string::npos) << why;
}

}  // namespace
