/*
 * Tests the loading of the reference tables from two sides. One test starts the Init coroutine
 * over a temporary asset root with two tables in it, runs frames until it ends, and then reads the
 * order and the pacing from the captured log and the progress messages. The other points the
 * resource root at the source assets and loads what it finds in the refdata folder, picking the
 * loader by file stem. Both go through the one RefDataMgr instance and the static cacheMap of the
 * record types, so loaded rows are shared by the whole program.
 */
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "framework/core/CoDelegator.h"
#include "framework/core/Send.h"
#include "game/data/RefAchievement.h"
#include "game/data/RefDataMgr.h"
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
#include "support/AssetFixture.h"
#include "support/SceneFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <vector>

namespace {

using engine::LogCapture;
using engine::LogLevel;

// The expected loading order. The test below walks it with a moving log position, so the order of
// the entries counts.
const char* kOrder[] = {"spin",    "factory",  "floor",   "hero",        "layout", "tipgift",
                        "tipnews", "tipguide", "mission", "achievement", "shop",   "upgrade"};

class RefDataMgrTest : public testsupport::SceneFixture {};

TEST_F(RefDataMgrTest, LoadsTheTwelveTablesOnePerFrameInOrder) {
    // Tables without a file leave a failure line in the log, and those lines are what makes the
    // loading order visible.
    gs::test::TempAssetRoot root;
    // The layout is a filler line, the column names, then the rows.
    root.Write("refdata/floor.txt",
               "x\nFloorID\tFactory\tFloorNum\tUnlockTime\tPrefab\tCashPrefab\tPrestigeCost\n"
               "1\t1\t1\t0\tF\tC\t30\n");
    root.Write(
        "refdata/upgrade.txt",
        "x\nIndex\tFactoryID\tUpgradeType\tName\tIcon\tDesc\tBaseCost\tProfit\tProfitType\tMax\t"
        "GrindRate\n1\t1\tCommon\tn\ti\td\t1\t1\tRevenue\t1\t1\n");
    LogCapture log;
    // A receiver for the loading bar, which follows the tables.
    struct ProgressProbe {
        std::vector<float> seen;
        void OnProgress(const MsgPayload& p) { seen.push_back(MsgArg<float>(p, 0)); }
    } probe;
    // The callback points at the local probe, so it is kept and passed to UnregisterMsg before the
    // probe goes out of scope.
    BroadcastCallBack onProgress(&probe, &ProgressProbe::OnProgress);
    Send::RegisterMsg(SendType::LoadingProgress, onProgress);
    engine::RoutineHandle init;
    int endFrame = -1;
    // Twenty passes bound the loop should the coroutine never finish. IsValid comes first because
    // the handle is still empty on pass 0.
    for (int frame = 0; frame < 20 && !(init.IsValid() && init.IsDone()); ++frame) {
        // Pass 0 starts the coroutine instead of running a frame, so endFrame counts the RunFrames
        // calls made after the start.
        if (frame == 0)
            init = CoDelegator::Coroutine(RefDataMgr::Instance().Init(), "Init");
        else
            RunFrames();
        // Keeps the first frame on which the end line is seen; it stays -1 if the line never
        // comes.
        if (endFrame < 0 && log.Contains("RefDataMgr Init End!!!")) endFrame = frame;
    }
    ASSERT_TRUE(init.IsDone());
    // Every table was asked for, in order; the ten absent ones are reported by path.
    int from = log.Find("RefDataMgr Init Start!!!");
    ASSERT_GE(from, 0);
    for (const char* table : kOrder) {
        // These two have files and leave no failure line to look for.
        if (std::string_view(table) == "floor" || std::string_view(table) == "upgrade") continue;
        int at = log.Find(std::string("Failed Load_RefData from refdata/") + table, from);
        // A hit must lie after the previous one. The position then moves on to it, so two swapped
        // tables would fail here.
        EXPECT_GT(at, from) << table;
        from = at;
    }
    EXPECT_GT(log.Find("RefDataMgr Init End!!!"), from);
    EXPECT_EQ(endFrame, 12);  // one frame per table after the first
    EXPECT_EQ(RefFloor::cacheMap.Count(), 1u);
    EXPECT_EQ(RefUpgrade::GetRef(1)->ProfitType, ProfitType::Revenue);
    // A table whose file is absent leaves its map empty, and Init still runs to its end.
    EXPECT_TRUE(RefShop::cacheMap.Empty());
    EXPECT_EQ(RefDataMgr::pendings, 0);
    Send::UnregisterMsg(SendType::LoadingProgress, onProgress);
    ASSERT_EQ(probe.seen.size(), 12u);
    // Progress is the number of finished tables over twelve: 1/12 after the first and 12/12 = 1
    // after the last.
    EXPECT_FLOAT_EQ(probe.seen.front(), 1.f / 12);
    EXPECT_FLOAT_EQ(probe.seen.back(), 1.f);
}

// Every table file the game ships must load without a single complaint.
TEST_F(RefDataMgrTest, ShippedTablesLoadCleanly) {
    const std::filesystem::path refdata = std::filesystem::path(GS_SOURCE_ASSETS) / "refdata";
    // With an error code the check returns false instead of throwing, so a missing folder leads to
    // the skip.
    std::error_code ec;
    if (!std::filesystem::is_directory(refdata, ec)) GTEST_SKIP() << "no tables shipped yet";
    gs::test::TempAssetRoot scratch;  // restores the root afterwards
    engine::Resources::SetRoot(GS_SOURCE_ASSETS);

    RefDataMgr& mgr = RefDataMgr::Instance();
    // LoadGeneric needs its record type at compile time, so a lambda per table hides the type and
    // returns the row count. The keys must equal the file stems, as the loop below looks them up
    // that way.
    const std::map<std::string, std::function<size_t()>> loaders = {
        {"spin",
         [&] {
             mgr.LoadGeneric<int, RefSpin>(RefSpin::cacheMap);
             return RefSpin::cacheMap.Count();
         }},
        {"factory",
         [&] {
             mgr.LoadGeneric<int, RefFactory>(RefFactory::cacheMap);
             return RefFactory::cacheMap.Count();
         }},
        {"floor",
         [&] {
             mgr.LoadGeneric<int, RefFloor>(RefFloor::cacheMap);
             return RefFloor::cacheMap.Count();
         }},
        {"hero",
         [&] {
             mgr.LoadGeneric<int, RefHero>(RefHero::cacheMap);
             return RefHero::cacheMap.Count();
         }},
        {"layout",
         [&] {
             mgr.LoadGeneric<int, RefLayout>(RefLayout::cacheMap);
             return RefLayout::cacheMap.Count();
         }},
        {"tipgift",
         [&] {
             mgr.LoadGeneric<int, RefTipGift>(RefTipGift::cacheMap);
             return RefTipGift::cacheMap.Count();
         }},
        {"tipnews",
         [&] {
             mgr.LoadGeneric<int, RefTipNews>(RefTipNews::cacheMap);
             return RefTipNews::cacheMap.Count();
         }},
        {"tipguide",
         [&] {
             mgr.LoadGeneric<int, RefTipGuide>(RefTipGuide::cacheMap);
             return RefTipGuide::cacheMap.Count();
         }},
        {"mission",
         [&] {
             mgr.LoadGeneric<int, RefMission>(RefMission::cacheMap);
             return RefMission::cacheMap.Count();
         }},
        {"achievement",
         [&] {
             mgr.LoadGeneric<int, RefAchievement>(RefAchievement::cacheMap);
             return RefAchievement::cacheMap.Count();
         }},
        {"shop",
         [&] {
             mgr.LoadGeneric<int, RefShop>(RefShop::cacheMap);
             return RefShop::cacheMap.Count();
         }},
        {"upgrade",
         [&] {
             mgr.LoadGeneric<int, RefUpgrade>(RefUpgrade::cacheMap);
             return RefUpgrade::cacheMap.Count();
         }},
    };
    // The folder drives the loop: a file without a loader is a failure, while a loader without a
    // file is not run.
    for (const auto& entry : std::filesystem::directory_iterator(refdata)) {
        const std::string file = entry.path().filename().string();
        const std::string table = entry.path().stem().string();
        auto loader = loaders.find(table);
        if (entry.path().extension() != ".txt" || loader == loaders.end()) {
            // A non-fatal failure, so the loop goes on and reports the other stray files too.
            ADD_FAILURE() << "refdata/" << file << " is not a table the game reads";
            continue;
        }
        // A new capture per file ties every line in it to the file being loaded.
        LogCapture log;
        EXPECT_GT(loader->second(), 0u) << file << " has no rows";
        // A line at a level other than Info fails the test and is quoted with its file.
        for (const auto& line : log.Lines())
            EXPECT_EQ(line.level, LogLevel::Info) << file << ": " << line.text;
    }
}

}  // namespace
