/*
 * Checks that GlyphSet collects characters from UTF-8 strings and text files, leaves out those in
 * its fixed ranges, and lists the rest as ranges. Membership is read back through Contains, growth
 * through AddText's return value.
 */
#include "engine/ui/GlyphSet.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using engine::GlyphSet;

TEST(GlyphSet, KeepsOnlyCharactersOutsideTheFixedRanges) {
    struct Case {
        const char* what;
        std::string text;
        std::vector<uint32_t> expected;
    };
    const std::vector<Case> cases = {
        {"plain ASCII", "fps:60 UNLOCK", {}},
        {"Latin-1 and the menu arrows", "caf\xC3\xA9 \xE2\x88\xA8\xE2\x88\xA7", {}},
        {"Chinese, each once", "\xE9\x9A\x90\xE8\x97\x8F\xE9\x9A\x90", {0x85CF, 0x9690}},
        {"truncated and stray bytes are skipped", "\xE9\x9A \x80\xE8\x97\x8F", {0x85CF}},
        {"beyond 16 bits is skipped", "\xF0\x9F\x98\x80", {}},
    };
    for (const Case& c : cases) {
        GlyphSet set;
        set.AddText(c.text);
        std::vector<uint32_t> got;
        // Scans upwards, so expected lists must be in ascending order, not in the order of the
        // text: 0x85CF stands before 0x9690.
        for (uint32_t cp = 0; cp <= 0xFFFF; ++cp)
            if (set.Contains(cp)) got.push_back(cp);
        EXPECT_EQ(got, c.expected) << c.what;
    }
}

TEST(GlyphSet, ReportsGrowthAndMergesRunsIntoRanges) {
    GlyphSet set;
    EXPECT_TRUE(set.AddText("\xE4\xB8\x80\xE4\xB8\x81"));  // U+4E00 U+4E01
    EXPECT_FALSE(set.AddText("\xE4\xB8\x80")) << "nothing new";
    EXPECT_TRUE(set.AddText("\xE4\xB8\x83"));  // U+4E03
    // Pairs of first and last character, both inclusive, closed by a 0. U+4E02 is missing, so
    // U+4E03 forms a range of its own; an empty set is just the 0.
    EXPECT_EQ(set.Ranges(), (std::vector<uint16_t>{0x4E00, 0x4E01, 0x4E03, 0x4E03, 0}));
    EXPECT_EQ(GlyphSet().Ranges(), std::vector<uint16_t>{0});
}

TEST(GlyphSet, ReadsTheTextFilesOfAFolderTree) {
    auto dir = std::filesystem::temp_directory_path() / "gs_glyph_set_test";
    // Clears what an interrupted run may have left, which would change the count.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "nested");
    // Each temporary stream closes at the end of its statement, so the text is on disk before the
    // folder is read.
    std::ofstream(dir / "a.json") << "{\"label\": \"\xE9\x9A\x90\"}";
    std::ofstream(dir / "nested" / "b.txt") << "1\t\xE8\x97\x8F";
    std::ofstream(dir / "c.png") << "\xE4\xB8\x80";  // not a text
    GlyphSet set;
    set.AddFilesUnder(dir);
    // A folder that does not exist adds nothing and does not fail.
    set.AddFilesUnder(dir / "missing");
    EXPECT_EQ(set.size(), 2u);
    EXPECT_TRUE(set.Contains(0x9690));
    EXPECT_TRUE(set.Contains(0x85CF));
    std::filesystem::remove_all(dir);
}

}  // namespace
