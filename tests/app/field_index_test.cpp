// The field index in docs/assets.md is made from the field tables the game registers: every
// component and tree leaf type with the fields a template may give it, every table record with
// its columns. A table that gains or loses a field fails here until the index is made again
// (GS_UPDATE_FIELD_INDEX=1 rewrites it in place).
#include "app/Game.h"
#include "engine/bt/BTLeafRegistry.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/data/RefAchievement.h"
#include "game/data/RefFactory.h"
#include "game/data/RefFloor.h"
#include "game/data/RefHero.h"
#include "game/data/RefLayout.h"
#include "game/data/RefMission.h"
#include "game/data/RefShop.h"
#include "game/data/RefSpin.h"
#include "game/data/RefTipGift.h"
#include "game/data/RefTipGuide.h"
#include "game/data/RefTipNews.h"
#include "game/data/RefUpgrade.h"
#include "support/SceneFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Both markers belong to the index text itself: the test builds them in and cuts them out of the
// document with the rest, so a rewrite keeps them for the next run.
constexpr std::string_view kBegin = "<!-- field index: made from the field tables -->";
constexpr std::string_view kEnd = "<!-- end of field index -->";

// Builds one Markdown table row. For type T with names a and b the cells read T and "a, b", each
// name in code marks; a type without names gets the word none.
std::string Row(std::string_view type, const std::vector<std::string>& names) {
    std::string row = "| `" + std::string(type) + "` | ";
    if (names.empty()) row += "none";
    for (size_t i = 0; i < names.size(); ++i) row += (i ? ", `" : "`") + names[i] + "`";
    return row + " |\n";
}

// The fold over the comma operator adds one row per record, in the order of the template
// arguments, so reordering the arguments in the test changes the index.
template <class... Records>
std::string RecordRows() {
    std::string rows;
    ((rows += Row(Records::ClassName, Records::Fields().Names())), ...);
    return rows;
}

class FieldIndexTest : public testsupport::SceneFixture {};

TEST_F(FieldIndexTest, TheDocsListEveryRegisteredFieldTable) {
    // Has to come before the registries are read, or their types would be missing from the index.
    RegisterAllComponents();
    std::string index = std::string(kBegin) + "\n\n| component | fields |\n|---|---|\n";
    for (const std::string& type : engine::ComponentRegistry::Names())
        index += Row(type, engine::ComponentRegistry::FieldsOf(type).Names());
    index += "\n| tree leaf | fields |\n|---|---|\n";
    for (const std::string& type : engine::BTLeafRegistry::Names())
        index += Row(type, engine::BTLeafRegistry::FieldsOf(type).Names());
    index += "\n| table record | columns, in reading order |\n|---|---|\n";
    index += RecordRows<RefSpin, RefFactory, RefFloor, RefHero, RefLayout, RefTipGift, RefTipNews,
                        RefTipGuide, RefMission, RefAchievement, RefShop, RefUpgrade>();
    index += "\n" + std::string(kEnd);

    const std::filesystem::path docs =
        std::filesystem::path(GS_SOURCE_ASSETS).parent_path() / "docs" / "assets.md";
    std::stringstream text;
    // A document that cannot be opened leaves the text empty, and the check for the begin marker
    // then fails.
    text << std::ifstream(docs).rdbuf();
    std::string doc = text.str();
    const size_t begin = doc.find(kBegin);
    const size_t end = doc.find(kEnd);
    ASSERT_NE(begin, std::string::npos) << docs << " has no field index";
    ASSERT_NE(end, std::string::npos) << docs << " has no end of the field index";
    // The end marker's length is added so that the cut includes it, as the built index does.
    const std::string current = doc.substr(begin, end + kEnd.size() - begin);
    // Any value of the variable turns the rewrite on, even 0, because only its presence is tested.
    // An index that already matches is not written again.
    if (current != index && std::getenv("GS_UPDATE_FIELD_INDEX")) {
        doc.replace(begin, current.size(), index);
        // The file was read in full above, so opening it for writing, which empties it, loses
        // nothing around the index.
        std::ofstream(docs) << doc;
        return;
    }
    EXPECT_EQ(current, index) << "make it again with GS_UPDATE_FIELD_INDEX=1";
}

}  // namespace
