// Every scene template the game ships builds without a logged error or a field its component
// type does not have, once every component type is registered, and the factory content carries what
// the world code looks up by name and tag.
#include "app/Game.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "game/economy/DataMgr.h"
#include "game/world/BaseFloorCash.h"
#include "game/world/RenderVis.h"
#include "support/SceneFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using engine::GameObject;

// The prefab path ("Prefab/Floor/Stage_1_1") of every template file under a folder.
std::vector<std::string> TemplatesUnder(const std::string& folder) {
    std::vector<std::string> paths;
    const fs::path root(GS_SOURCE_ASSETS);
    // With an error code the walk ends instead of throwing, so a missing folder gives an empty
    // list. A caller that must find something has to check for that.
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(root / folder, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file() || it->path().extension() != ".json") continue;
        // Cuts the root and the extension off, which leaves the form LoadPrefab takes:
        // Prefab/Floor/Stage_1_1.json under the root becomes Prefab/Floor/Stage_1_1.
        std::string rel = fs::relative(it->path(), root).replace_extension().generic_string();
        paths.push_back(rel);
    }
    // The file system decides the order of a directory walk; sorting makes failures come in the
    // same order on each machine.
    std::sort(paths.begin(), paths.end());
    return paths;
}

// One column of a balancing table, in row order.
std::vector<std::string> TableColumn(const std::string& table, const std::string& column) {
    // A table that cannot be opened gives an empty list and no error.
    std::ifstream in(fs::path(GS_SOURCE_ASSETS) / "refdata" / (table + ".txt"));
    std::string line;
    std::getline(in, line);  // description
    std::getline(in, line);
    std::vector<std::string> header;
    // The stream holds its own copy of the line, so the variable can be used again for the single
    // cells. The rows below are split the same way.
    for (std::stringstream ss(line); std::getline(ss, line, '\t');) header.push_back(line);
    // For an unknown column this is the number of columns, one past the last valid place, so rows
    // no longer than the header add nothing and the result stays empty.
    auto at = std::find(header.begin(), header.end(), column) - header.begin();
    std::vector<std::string> cells;
    while (std::getline(in, line)) {
        // With Windows line ends the last cell would otherwise keep the carriage return, and a
        // blank line would not count as empty.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        std::vector<std::string> row;
        for (std::stringstream ss(line); std::getline(ss, line, '\t');) row.push_back(line);
        // A row too short to reach the column adds nothing, not even an empty cell. Two columns
        // can therefore be matched by index only if each row fills both.
        if (at < static_cast<long>(row.size())) cells.push_back(row[at]);
    }
    return cells;
}

class ShippedTemplatesTest : public testsupport::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        RegisterAllComponents();
        // The same folder that TemplatesUnder and TableColumn read, so what they list can be
        // loaded by its path.
        engine::Resources::SetRoot(GS_SOURCE_ASSETS);
        // Windows read the game data as they are built, as they only are in a started game.
        engine::GameObject::Create("DataMgr")->AddComponent<DataMgr>()->Init();
    }

    // Builds the template and reports every error its build logs.
    GameObject* Build(const std::string& path) {
        // Starts listening before the load, so that errors from reading the template are caught as
        // well as those from building it.
        engine::LogCapture log;
        auto prefab = engine::Resources::LoadPrefab(path);
        EXPECT_TRUE(prefab) << path;
        // The failure is already recorded. Returning null lets a caller that goes through many
        // templates go on with the next one.
        if (!prefab) return nullptr;
        GameObject* go = engine::Instantiate(*prefab);
        // A message about a missing field fails the template whatever its level; other messages
        // fail it only as errors.
        for (const auto& line : log.Lines())
            EXPECT_TRUE(line.level != engine::LogLevel::Error &&
                        line.text.find("has no field") == std::string::npos)
                << path << ": " << line.text;
        return go;
    }

    // Frees a built template at once, so the scene's object list stays short across hundreds
    // of builds.
    static void Drop(GameObject* go) {
        engine::DestroyImmediate(go);
        engine::SceneManager::FlushDestroyed();
    }
};

// The colliders of an object and everything below it, inactive ones too.
std::vector<engine::Collider*> CollidersTagged(GameObject* root, const std::string& tag) {
    std::vector<engine::Collider*> found;
    // The flag includes inactive objects. Without it the prestige pad, which starts hidden, would
    // not be found.
    for (auto* c : root->GetComponentsInChildren<engine::Collider>(true))
        if (c->gameObject()->tag() == tag) found.push_back(c);
    return found;
}

TEST_F(ShippedTemplatesTest, EveryTemplateBuildsWithoutAnError) {
    std::vector<std::string> all = TemplatesUnder("Prefab");
    for (const std::string& ui : TemplatesUnder("ui")) all.push_back(ui);
    // An empty list would let the test pass without building anything, for example with a wrong
    // asset folder.
    ASSERT_FALSE(all.empty());
    for (const std::string& path : all) {
        SCOPED_TRACE(path);
        // Each template is dropped before the next is built, and one that failed to load is passed
        // over after Build has reported it.
        if (GameObject* go = Build(path)) Drop(go);
    }
}

TEST_F(ShippedTemplatesTest, EveryTemplateTheTablesNameExists) {
    // A cell is joined to its folder and the extension: Stage_1_1 in the Prefab column of the
    // floor table would have to exist as Prefab/Floor/Stage_1_1.json. The floor table is listed
    // twice because it names both the stage and its pile of cash.
    const struct {
        const char* table;
        const char* column;
        const char* folder;
    } kRefs[] = {
        {"factory", "PrefabName", "Prefab/Factory/"}, {"floor", "Prefab", "Prefab/Floor/"},
        {"floor", "CashPrefab", "Prefab/Floor/"},     {"layout", "PrefabName", "Prefab/Layout/"},
        {"hero", "PrefabName", "Prefab/Agent/"},
    };
    for (const auto& ref : kRefs) {
        std::vector<std::string> names = TableColumn(ref.table, ref.column);
        // A misspelt table or column gives an empty list, which would otherwise pass as nothing
        // missing.
        EXPECT_FALSE(names.empty()) << ref.table << "." << ref.column;
        for (const std::string& name : names)
            EXPECT_TRUE(fs::exists(fs::path(GS_SOURCE_ASSETS) / (ref.folder + name + ".json")))
                << ref.table << "." << ref.column << " names " << ref.folder << name;
    }
    // These are named by none of the columns above, so they are listed by hand.
    for (const char* fixed :
         {"Prefab/Agent/player", "Prefab/Particle/CoinFlyTxt", "Prefab/Particle/Cash"})
        EXPECT_TRUE(fs::exists(fs::path(GS_SOURCE_ASSETS) / (std::string(fixed) + ".json")))
            << fixed;
}

TEST_F(ShippedTemplatesTest, FactoriesCarryTheirAnchorsAndGatePads) {
    // The columns are read separately and matched by index: entry i of the first two is one
    // factory row, entry f of the last two one floor row.
    const std::vector<std::string> factories = TableColumn("factory", "Index");
    const std::vector<std::string> names = TableColumn("factory", "PrefabName");
    const std::vector<std::string> floorWorlds = TableColumn("floor", "Factory");
    const std::vector<std::string> floorNums = TableColumn("floor", "FloorNum");
    for (size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i]);
        GameObject* go = Build("Prefab/Factory/" + names[i]);
        ASSERT_TRUE(go);
        for (const char* anchor :
             {"Floors", "RobotBornPos", "PersonBornPos", "GatePos", "LeavePos"})
            EXPECT_TRUE(go->transform()->Find(anchor)) << anchor;
        for (size_t f = 0; f < floorWorlds.size(); ++f) {
            // Compared as text, since both sides are table cells. A floor row with factory 1 and
            // number 3 asks for Floors/Floor_3 in the factory whose index is 1, and rows of other
            // factories are skipped.
            if (floorWorlds[f] != factories[i]) continue;
            EXPECT_TRUE(go->transform()->Find("Floors/Floor_" + floorNums[f]))
                << "Floor_" << floorNums[f];
        }
        for (const char* tag : {"TriggerGateMainLV", "TriggerGateCheckTimeLV"}) {
            auto pads = CollidersTagged(go, tag);
            // Exactly one pad for each tag: with none, nothing could set the gate off, and with
            // two, the check below would look at only the first.
            ASSERT_EQ(pads.size(), 1u) << tag;
            EXPECT_TRUE(pads[0]->isTrigger()) << tag;
        }
        Drop(go);
    }
}

TEST_F(ShippedTemplatesTest, StagesHaveElevenLevelsTheUnlockedPartsAFloorPadAndAPrestigePad) {
    for (const std::string& name : TableColumn("floor", "Prefab")) {
        SCOPED_TRACE(name);
        GameObject* go = Build("Prefab/Floor/" + name);
        ASSERT_TRUE(go);
        // Both ends count, so levels 0 to 10 are eleven parts. The unlocked part has a name of its
        // own and is checked separately.
        for (int level = 0; level <= 10; ++level)
            EXPECT_TRUE(go->transform()->Find("Level_" + std::to_string(level))) << level;
        EXPECT_TRUE(go->transform()->Find("Level_Unlocked"));
        auto pads = CollidersTagged(go, "TriggerFloor");
        // The prestige pad has a different tag, so it does not count here although it belongs to
        // the same stage.
        ASSERT_EQ(pads.size(), 1u);
        EXPECT_TRUE(pads[0]->isTrigger());
        // The prestige pad waits hidden beside the floor's own, with its label.
        auto prestige = CollidersTagged(go, "TriggerFloorPrestige");
        ASSERT_EQ(prestige.size(), 1u);
        EXPECT_TRUE(prestige[0]->isTrigger());
        // The pad itself must be switched off in the template, so that a new stage does not offer
        // prestige before the game turns it on.
        EXPECT_FALSE(prestige[0]->gameObject()->activeSelf());
        EXPECT_TRUE(go->transform()->Find("PrestigeUI"));
        Drop(go);
    }
}

TEST_F(ShippedTemplatesTest, PilesAndTheAvatarMeetThroughTriggers) {
    for (const std::string& name : TableColumn("floor", "CashPrefab")) {
        GameObject* pile = Build("Prefab/Floor/" + name);
        ASSERT_TRUE(pile) << name;
        auto cash = CollidersTagged(pile, "Cash");
        // One collider with this tag for each pile, so that walking into a pile touches it once.
        ASSERT_EQ(cash.size(), 1u) << name;
        EXPECT_TRUE(cash[0]->isTrigger()) << name;
        Drop(pile);
    }
    GameObject* avatar = Build("Prefab/Agent/player");
    ASSERT_TRUE(avatar);
    // The avatar's side of the meeting: it moves by a character controller, while the piles carry
    // the triggers.
    EXPECT_TRUE(avatar->GetComponent<engine::CharacterController>());
    EXPECT_TRUE(avatar->GetComponent<engine::Animator>());
}

// Piles are never merged and may lie about by the thousand: each is one object, one renderer
// (its banknotes one merged mesh, a single instance of one instanced draw) and one shadow caster.
TEST_F(ShippedTemplatesTest, APileIsOneObjectWithOneRendererThatCastsAShadow) {
    for (const std::string& name : TableColumn("floor", "CashPrefab")) {
        SCOPED_TRACE(name);
        GameObject* pile = Build("Prefab/Floor/" + name);
        ASSERT_TRUE(pile);
        // Together with the renderer on the root this proves the single object: a banknote kept as
        // a child would bring an object of its own for each pile.
        EXPECT_EQ(pile->transform()->childCount(), 0);
        EXPECT_TRUE(pile->GetComponent<BaseFloorCash>());
        auto* renderer = pile->GetComponent<engine::MeshRenderer>();
        ASSERT_TRUE(renderer);
        const std::vector<engine::MeshData> mesh = engine::MeshLibrary::Levels(renderer->mesh());
        // Exactly one mesh, so the triangles counted below are all that the pile has.
        ASSERT_EQ(mesh.size(), 1u) << "a merged mesh of boxes";
        // A box has 6 sides of 2 triangles, which makes 12. Four notes with a band each are 8
        // boxes, so 96 triangles in all.
        EXPECT_EQ(mesh[0].TriangleCount(), 8u * 12) << "four notes, each with its band";
        EXPECT_TRUE(pile->GetComponent<RenderVis>());
        Drop(pile);
    }
}

}  // namespace
