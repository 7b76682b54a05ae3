/*
 * Checks the state dump at both ends: the JSON written when a running game shuts down, and the
 * file writer beneath it. The first test attaches a dumper to a booted game, changes the wallet by
 * known amounts, quits and compares the parsed file with those amounts. The second calls the
 * writer alone, on paths that can be replaced and on paths that cannot.
 */
#include "app/tools/BootedGameTest.h"
#include "app/tools/StateDump.h"
#include "framework/core/Send.h"
#include "game/economy/DataMgr.h"
#include "support/ScopedTempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

nlohmann::json ReadJson(const fs::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in);
}

class StateDumpTest : public testsupport::BootedGameTest {
protected:
    // A fixture member outlives TearDown, so the folder still exists while the game is being taken
    // down.
    gs::test::ScopedTempDir dir;
};

TEST_F(StateDumpTest, AtQuitTheModelIsWrittenAndReadsBack) {
    Boot();
    auto* dumper = engine::GameObject::Create("StateDumper")->AddComponent<tools::StateDumper>();
    // The path has to be set before the shutdown, which is when the file is expected.
    dumper->mPath = dir.Path() / "state.json";
    RunUntil(2.0);  // the avatar comes with the factory view's half-second tick
    ASSERT_TRUE(Launch::Instance()->inited);
    DataMgr* data = DataMgr::Instance();
    data->AddCoin(1000);
    data->AddDiamond(7);
    // A pad's instalment: it leaves the balance and is announced.
    data->AddCoin(-15);
    // The balance change and the announcement are separate steps. The ledger takes "spent" from
    // the first and "spentOnPads" from the second, so 15 must appear once in each and "spent" must
    // not become 30.
    Send::SendMsg(SendType::SpendCoin, {15.0});
    // Everything below reads the file alone, since the live objects are gone after this call.
    app->Shutdown();

    ASSERT_TRUE(fs::exists(dir.Path() / "state.json"));
    nlohmann::json s = ReadJson(dir.Path() / "state.json");
    EXPECT_EQ(s["status"], "Running");
    EXPECT_DOUBLE_EQ(s["wallet"]["coin"].get<double>(), 985);
    EXPECT_DOUBLE_EQ(s["wallet"]["diamond"].get<double>(), 7);
    EXPECT_GE(s["gameTime"].get<double>(), 2.0);
    EXPECT_TRUE(s.contains("playSeconds"));
    EXPECT_EQ(s["ledger"]["earned"], 1000.0);
    EXPECT_EQ(s["ledger"]["spent"], 15.0);
    EXPECT_EQ(s["ledger"]["spentOnPads"], 15.0);
    // The ledger has to agree with the wallet: the starting coins plus 1000 earned less 15 spent
    // give the 985 above.
    EXPECT_DOUBLE_EQ(s["ledger"]["coinAtStart"].get<double>() + 1000 - 15, 985);
    EXPECT_EQ(s["currentFactory"], 1);

    ASSERT_GE(s["factories"].size(), 2u);
    const auto& first = s["factories"][0];
    EXPECT_EQ(first["id"], 1);
    EXPECT_TRUE(first["unlocked"].get<bool>());
    EXPECT_FALSE(s["factories"][1]["unlocked"].get<bool>());
    EXPECT_EQ(first["gate"]["mainLevel"]["level"], 1);
    EXPECT_EQ(first["gate"]["mainLevel"]["upCost"], 150.0);
    EXPECT_EQ(first["gate"]["checkTimeLevel"]["level"], 1);
    EXPECT_EQ(first["gate"]["unitPrice"], 10.0);
    ASSERT_EQ(first["floors"].size(), 8u);
    EXPECT_EQ(first["floors"][0]["state"], "Unlock");
    EXPECT_EQ(first["floors"][0]["level"], 1);
    EXPECT_EQ(first["floors"][0]["unitPrice"], 10.0);
    EXPECT_EQ(first["floors"][1]["state"], "Lock");
    EXPECT_EQ(first["floors"][1]["unlockCost"], 600.0);

    EXPECT_EQ(s["buffs"].size(), 4u);
    EXPECT_EQ(s["buffs"][0]["type"], "Shop_Profit_2");
    EXPECT_EQ(s["missions"]["slots"].size(), 3u);
    EXPECT_GT(s["missions"]["totalEarn"].get<double>(), 999);
    EXPECT_FALSE(s["achievements"].empty());
    EXPECT_EQ(s["achievements"][0]["state"], "Doing");
    EXPECT_EQ(first["achievementProfit"], 0.0);
    ASSERT_TRUE(s["tips"].is_object());
    EXPECT_EQ(s["tips"]["gift"]["pending"], 0);
    EXPECT_TRUE(s["tips"]["gift"]["firstGift"].get<bool>());
    // Only the last entry is checked, so other windows may be listed before it.
    EXPECT_EQ(s["openWindows"].back(), "MainWindow");
    ASSERT_TRUE(s["scene"].is_object());
    EXPECT_TRUE(s["scene"]["avatar"].contains("x")) << "the avatar has spawned";
    EXPECT_EQ(s["ads"]["rewardCount"], 0);
    EXPECT_EQ(s["ads"]["playing"], false);
}

// The first write creates the file and the second replaces it. The refusals after that must report
// an error and leave what is on disk as it was.
TEST(StateFile, ReplacesTheOldFileWholeOrLeavesItAlone) {
    gs::test::ScopedTempDir dir;
    fs::path file = dir.Path() / "state.json";
    std::string error;
    ASSERT_TRUE(tools::WriteFileAtomically(file, "old", &error)) << error;
    ASSERT_TRUE(tools::WriteFileAtomically(file, "new", &error)) << error;
    std::ifstream in(file);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(text, "new");
    // Counts the folder's entries: the state file must be the only one.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 1)
        << "no temporary file is left behind";

    // The parent folder "gone" does not exist. The writer reports this instead of creating the
    // folder.
    EXPECT_FALSE(tools::WriteFileAtomically(dir.Path() / "gone" / "state.json", "x", &error));
    EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
    fs::create_directory(dir.Path() / "taken");
    EXPECT_FALSE(tools::WriteFileAtomically(dir.Path() / "taken", "x", &error))
        << "a folder in the way is not replaced";
    EXPECT_TRUE(fs::is_directory(dir.Path() / "taken"));
}

}  // namespace
