#include "app/tools/AutoPlayer.h"
#include "app/tools/BootedGameTest.h"
#include "engine/ads/AdNetwork.h"
#include "engine/store/PlayerPrefs.h"
#include "framework/core/Send.h"
#include "framework/ui/WindowMgr.h"
#include "game/ads/AdManager.h"
#include "game/economy/DataMgr.h"
#include "game/economy/FactoryMgr.h"
#include "game/economy/FloorInfo.h"
#include "game/economy/GateAttrs.h"
#include "game/economy/UpgradeInfo.h"
#include "game/economy/UpgradeMgr.h"
#include "game/world/BaseFactory.h"
#include "game/world/BaseFloor.h"
#include "game/world/BaseFloorCash.h"
#include "game/world/GameLogicMgr.h"
#include "game/world/Person.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

namespace {

using tools::AutoPlayer;

TEST(AutoPlayerChoice, TheCheapestAffordablePadKeepingTheNextFloorInHand) {
    // Pads lie on the x axis and the chooser is called from the origin, so x is also the distance.
    auto pad = [](double remaining, bool opensFloor, float x) {
        AutoPlayer::Pad p;
        p.remaining = remaining;
        p.opensFloor = opensFloor;
        p.position = {x, 0, 0};
        return p;
    };
    // The expected value is an index into pads, or -1 for no choice. With a floor at 600 and
    // another pad at 150, 850 coins leave 700 after the cheap one, enough for the floor, so the
    // cheap one wins. With 700 only 550 would remain, so the floor goes first. With 500 the floor
    // cannot be paid anyway, and the cheap pad is chosen again.
    struct Case {
        const char* what;
        std::vector<AutoPlayer::Pad> pads;
        double coins;
        int chosen;
    } cases[] = {
        {"nothing affordable", {pad(150, false, 1), pad(600, true, 2)}, 100, -1},
        {"the cheapest", {pad(300, false, 1), pad(150, false, 5)}, 400, 1},
        {"equal prices: the nearer", {pad(150, false, 5), pad(150, false, 1)}, 400, 1},
        {"cheap first while the floor stays in reach",
         {pad(600, true, 1), pad(150, false, 9)},
         850,
         1},
        {"the floor when the cheap one would spend its price",
         {pad(600, true, 1), pad(150, false, 9)},
         700,
         0},
        {"a floor out of reach does not hold back",
         {pad(600, true, 1), pad(150, false, 9)},
         500,
         1},
        {"the price already paid counts", {pad(0, false, 9), pad(10, false, 1)}, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AutoPlayer::ChoosePad(c.pads, c.coins, {0, 0, 0}), c.chosen) << c.what;
}

TEST(AutoPlayerChoice, APrestigeOnceEveryFloorIsAtLevelTenWhenItPaysBackBeforeTheNextWorld) {
    auto pad = [](double remaining, bool opensFloor, bool prestige, double payback) {
        AutoPlayer::Pad p;
        p.remaining = remaining;
        p.opensFloor = opensFloor;
        p.prestige = prestige;
        p.payback = payback;
        return p;
    };
    auto level = [&](double remaining) {
        AutoPlayer::Pad p = pad(remaining, false, false, 0);
        p.levelsFloor = true;
        return p;
    };
    const double inf = std::numeric_limits<double>::infinity();
    const double soon = AutoPlayer::kPrestigePayback / 2;
    struct Case {
        const char* what;
        std::vector<AutoPlayer::Pad> pads;
        double saveSeconds;
        int chosen;
    } cases[] = {
        {"a prestige that pays back soon", {pad(500, false, true, soon)}, inf, 0},
        {"the cheaper of a prestige and a gate level",
         {pad(800, false, false, 0), pad(500, false, true, soon)},
         inf,
         1},
        {"a gate level cheaper than the prestige",
         {pad(300, false, false, 0), pad(500, false, true, soon)},
         inf,
         0},
        {"a floor still to level, even dearer", {level(900), pad(500, false, true, soon)}, inf, 0},
        {"a floor still to level, out of reach",
         {level(1e9), pad(500, false, true, soon)},
         inf,
         -1},
        {"a floor still to open, even out of reach",
         {pad(500, false, true, soon), pad(1e9, true, false, 0)},
         inf,
         -1},
        {"a payback beyond the limit",
         {pad(500, false, true, AutoPlayer::kPrestigePayback * 1.5)},
         inf,
         -1},
        {"the next world comes sooner", {pad(500, false, true, soon)}, soon / 2, -1},
        {"the next world's price in hand", {pad(500, false, true, soon)}, 0, -1},
        {"the next world later than the payback", {pad(500, false, true, soon)}, soon * 2, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AutoPlayer::ChoosePad(c.pads, 1000, {0, 0, 0}, c.saveSeconds), c.chosen)
            << c.what;
}

class AutoPlayTest : public testsupport::BootedGameTest {
protected:
    struct Outcome {
        double coins = 0, spent = 0, spentOnPads = 0, earned = 0;
        int floor2Level = 0, gateLevels = 0, purchases = 0;
    };
    // A fresh save holding `coins`, the bot playing for `seconds` of game time.
    Outcome Play(double coins, double seconds, uint32_t seed) {
        // Play boots the game itself, so it needs a fresh engine. The first second of game time
        // lets the launch finish before the managers are used.
        Boot(0.05);
        RunUntil(1.0);
        EXPECT_TRUE(Launch::Instance()->inited);
        DataMgr* data = DataMgr::Instance();
        // The grant comes before the ledger listens, so it does not count as earned; that is why
        // the balance check adds the 1000 separately.
        data->AddCoin(coins);
        Outcome out;
        // The direction of a change decides its side: 1000 to 850 adds 150 to spent, 850 to 900
        // adds 50 to earned.
        engine::Subscription ledger = data->KeyCoinProp->OnChange.Add([&](double now, double old) {
            (now > old ? out.earned : out.spent) += std::abs(now - old);
        });
        // Pad payments are summed from their own message, independently of the balance, so the two
        // totals can be compared.
        auto onPad = [&](const MsgPayload& p) { out.spentOnPads += MsgArg<double>(p, 0); };
        BroadcastCallBack padListener(onPad);
        Send::RegisterMsg(SendType::SpendCoin, padListener);
        AutoPlayer bot(seed);
        bot.Start();
        RunUntil(1.0 + seconds);
        bot.Stop();
        // Both listeners refer to locals of this function and have to be detached before it
        // returns.
        Send::UnregisterMsg(SendType::SpendCoin, padListener);
        ledger.Reset();
        out.coins = data->KeyCoinProp->Val();
        FactoryInfo* f = FactoryMgr::Instance().CurFactoryInfo();
        out.floor2Level = f->FloorByNum(2)->Level();
        out.gateLevels = f->mAttrGateMainLV->Level() + f->mAttrGateCheckTimeLV->Level();
        out.purchases = bot.purchases();
        return out;
    }
};

TEST_F(AutoPlayTest, SpendsOnlyOnPadsAndOpensTheSecondFloor) {
    Outcome o = Play(1000, 15, 7);
    EXPECT_EQ(o.floor2Level, 1) << "the second floor is open";
    EXPECT_GE(o.purchases, 3);
    EXPECT_GT(o.spent, 0);
    EXPECT_DOUBLE_EQ(o.spent, o.spentOnPads) << "every coin spent went into a pad";
    // Start plus income minus spending must give the final balance, which shows that the ledger
    // missed no change.
    EXPECT_DOUBLE_EQ(o.coins, 1000 + o.earned - o.spent);
}

TEST_F(AutoPlayTest, FetchesCashInRoundsAndWaitsByTheGateBetween) {
    struct Case {
        const char* what;
        std::vector<double> piles;  // values of the piles laid out a few steps away
        bool fetched;
    } cases[] = {
        {"piles that pay for the cheapest pad", {100, 100}, true},
        {"a handful of small piles", {1, 1, 1, 1, 1, 1}, true},
        {"two small piles wait for more", {1, 1}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs its own game, or piles and coins from the previous one would affect the
        // bot's decision.
        NewEngine();
        Boot(0.05);
        RunUntil(2.0);
        BaseFactory* view = GameLogicMgr::Instance()->mCurFacView.Get();
        ASSERT_TRUE(view && view->mPerson);
        const engine::Vector3 start = view->mPerson->transform()->position();
        std::vector<std::pair<engine::Ref<BaseFloorCash>, engine::Vector3>> piles;
        for (size_t i = 0; i < c.piles.size(); ++i) {
            // GenCash appends the new pile to the factory's list, so the last entry is the one
            // just made. Its position and value are then overwritten with those of the case.
            view->GenCash(nullptr, view->mFloorViewDic.at(1).Get());
            BaseFloorCash* pile = view->mBaseFloorCashes.back().Get();
            // Piles stand 0.6 apart in x, so six of them run from -1.5 to 1.5 beside the start,
            // all 2.5 away in z.
            const engine::Vector3 at =
                start + engine::Vector3(-1.5f + 0.6f * static_cast<float>(i), 0, 2.5f);
            pile->transform()->SetPosition(at);
            pile->mCashAmount = c.piles[i];
            piles.emplace_back(pile, at);
        }
        AutoPlayer bot(1);
        bot.Start();
        RunUntil(10.0);
        // A taken pile is flying or back in the pool (perhaps already handed out again).
        int lying = 0;
        for (const auto& [pile, at] : piles)
            lying += pile->gameObject()->activeInHierarchy() && !pile->mIsRecyling &&
                     pile->transform()->position() == at;
        // Either the whole round was fetched or not a single pile was touched; a partly collected
        // set fails both kinds of case.
        EXPECT_EQ(lying, c.fetched ? 0 : static_cast<int>(piles.size()));
        EXPECT_EQ(bot.goal(), AutoPlayer::Goal::Wander) << "then it waits for more";
        if (!c.fetched) {
            const engine::Vector3 at = view->mPerson->transform()->position();
            const engine::Vector3 gate = view->mGatePos->position();
            // The distance is measured on the ground plane, ignoring height.
            EXPECT_LT(std::hypot(at.x - gate.x, at.z - gate.z), 7.f) << "waiting by the gate";
        }
        bot.Stop();
    }
}

// A world with every floor at level 10: the bot pays floor 1's prestige (the cheapest pad) when
// the next world is already open, and saves for the next world when it is nearer than the
// step's payback.
TEST_F(AutoPlayTest, TakesAPrestigeOnceEveryFloorIsOpenUnlessTheNextWorldIsNearer) {
    struct Case {
        const char* what;
        bool nextWorldOpen;
        int prestige;
    } cases[] = {{"the next world open", true, 1}, {"the next world nearer", false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NewEngine();
        engine::PlayerPrefs::SetInt("Fac_Unlocked_1", 1);
        if (c.nextWorldOpen) engine::PlayerPrefs::SetInt("Fac_Unlocked_2", 1);
        for (int id = 1; id <= 8; ++id)
            engine::PlayerPrefs::SetInt(fmt::format("Floor_LV_1_{}", id), 10);
        Boot(0.05);
        RunUntil(1.0);
        ASSERT_TRUE(Launch::Instance()->inited);
        ASSERT_EQ(FactoryMgr::Instance().CurFactoryID(), 1);
        DataMgr::Instance()->AddCoin(20000);
        FloorInfo* floor1 = FactoryMgr::Instance().CurFactoryInfo()->FloorByNum(1);
        ASSERT_TRUE(floor1->OffersPrestige());
        AutoPlayer bot(5);
        bot.Start();
        RunUntil(30.0);
        bot.Stop();
        EXPECT_EQ(floor1->PrestigeLv(), c.prestige);
    }
}

// Standing still pays into the pad underfoot: an errand (a tap on the interface lifts the thumb)
// waits until the avatar is off a prestige pad the bot did not choose.
TEST_F(AutoPlayTest, NeverStandsStillOnAPrestigePadItDidNotChoose) {
    engine::PlayerPrefs::SetInt("Fac_Unlocked_1", 1);
    engine::PlayerPrefs::SetInt("Floor_LV_1_1", 10);
    engine::PlayerPrefs::SetInt("Floor_LV_1_2", 1);  // a floor to level: no prestige wanted
    Boot(0.05);
    RunUntil(2.0);
    ASSERT_TRUE(Launch::Instance()->inited);
    BaseFactory* view = GameLogicMgr::Instance()->mCurFacView.Get();
    ASSERT_TRUE(view && view->mPerson);
    FloorInfo* floor1 = FactoryMgr::Instance().CurFactoryInfo()->FloorByNum(1);
    engine::Transform* pad = view->mFloorViewDic.at(1)->transform()->Find("Models/PrestigePad");
    ASSERT_TRUE(pad && pad->gameObject()->activeInHierarchy());
    view->mPerson->transform()->SetPosition(pad->position());
    // Research to buy, so the first errand has a tap to make at once.
    DataMgr::Instance()->AddCoin(1e5);
    AutoPlayer bot(2);
    bot.SetErrands(true);
    bot.Start();
    RunUntil(12.0);
    bot.Stop();
    EXPECT_EQ(floor1->PrestigeLv(), 0);
    EXPECT_DOUBLE_EQ(floor1->SpentCoin(), 0) << "nothing went into the prestige";
}

TEST_F(AutoPlayTest, TheSameSeedPlaysTheSameGame) {
    Outcome a = Play(1000, 6, 3);
    // The second run must start from an empty store and a clock at zero, or the seed would not be
    // the only thing the runs share.
    NewEngine();
    Outcome b = Play(1000, 6, 3);
    EXPECT_DOUBLE_EQ(a.coins, b.coins);
    EXPECT_EQ(a.purchases, b.purchases);
    EXPECT_EQ(a.gateLevels, b.gateLevels);
}

}  // namespace

TEST_F(AutoPlayTest, WithErrandsItOpensTheNextWorldThroughTheBottomBar) {
    Boot(0.05);
    RunUntil(1.0);
    ASSERT_TRUE(Launch::Instance()->inited);
    FactoryMgr& factories = FactoryMgr::Instance();
    ASSERT_EQ(factories.UnlockedFacCount(), 1);
    const double price = factories.GetFactoryInfo(2)->UnlockCost();
    // Just the price itself is granted, with no allowance for pads bought on the way.
    DataMgr::Instance()->AddCoin(price);
    AutoPlayer bot(3);
    bot.SetErrands(true);
    bot.Start();
    RunUntil(5.0);
    bot.Stop();
    EXPECT_EQ(factories.UnlockedFacCount(), 2) << "the unlock button was tapped";
    EXPECT_EQ(factories.CurFactoryID(), 2);
}

// The next world's price arrives while the bot walks: its thumb is on the joystick when the
// errand comes round, and the tap on the unlock must still land.
TEST_F(AutoPlayTest, WithErrandsTheUnlockTapLandsWhileTheThumbIsOnTheJoystick) {
    Boot(0.05);
    RunUntil(1.0);
    ASSERT_TRUE(Launch::Instance()->inited);
    FactoryMgr& factories = FactoryMgr::Instance();
    AutoPlayer bot(3);
    bot.SetErrands(true);
    bot.Start();
    RunUntil(2.0);  // the first errand found nothing to do
    // Plenty: the pads it pays meanwhile must not bring the balance under the price.
    DataMgr::Instance()->AddCoin(100 * factories.GetFactoryInfo(2)->UnlockCost());
    std::vector<bool> thumb;  // per frame
    // The thumb is sampled before each frame. The loop ends on the unlock, or at 30 seconds so
    // that a missed tap fails instead of hanging.
    while (engine::Time::timeAsDouble() < 30 && factories.UnlockedFacCount() == 1) {
        thumb.push_back(bot.thumbDown());
        RunUntil(engine::Time::timeAsDouble() + 0.05);
    }
    bot.Stop();
    // The errand lifts the thumb, and the tap takes a frame for each of its two edges.
    ASSERT_GE(thumb.size(), 5u);
    // Five samples cover the last 0.25 seconds before the unlock; the size check above keeps end()
    // - 5 inside the vector.
    EXPECT_TRUE(std::any_of(thumb.end() - 5, thumb.end(), [](bool down) { return down; }))
        << "the case needs the thumb down when the errand comes";
    EXPECT_EQ(factories.UnlockedFacCount(), 2);
}

// A player sits through an advert and closes it; left on screen, no advert would load again and
// the piles would pile up for good.
TEST_F(AutoPlayTest, SitsThroughTheCollectAllAdvertAndClosesIt) {
    engine::AdNetwork::SetMode(engine::AdMode::Manual);
    Boot(0.05);
    RunUntil(2.0);
    BaseFactory* view = GameLogicMgr::Instance()->mCurFacView.Get();
    ASSERT_TRUE(view);
    for (int i = 0; i < 60; ++i) view->GenCash(nullptr, view->mFloorViewDic.at(1).Get());
    AutoPlayer bot(1);
    bot.Start();
    bool shown = false;
    // The loop runs until an advert has been seen and has gone again, with 20 seconds as the
    // limit. The flag latches, because IsShowing alone cannot tell "not yet" from "already
    // closed".
    while (engine::Time::timeAsDouble() < 20 && (!shown || engine::AdNetwork::IsShowing())) {
        shown = shown || engine::AdNetwork::IsShowing();
        RunUntil(engine::Time::timeAsDouble() + 0.05);
    }
    ASSERT_TRUE(shown) << "collect-all asked for its advert";
    EXPECT_FALSE(engine::AdNetwork::IsShowing()) << "the bot closed it";
    // Loading the next advert takes kLoadSeconds; the extra 0.1 adds two frames of margin.
    RunUntil(engine::Time::timeAsDouble() + engine::AdNetwork::kLoadSeconds + 0.1);
    // Sixty piles were laid out, and the factory may add more while time passes, so the check is
    // an upper bound and not zero.
    EXPECT_LE(view->mBaseFloorCashes.size(), 50u) << "the piles were collected";
    EXPECT_TRUE(engine::AdNetwork::IsRewardedLoaded()) << "the next advert loaded";
    bot.Stop();
}

// The flying reward crosses the screen for a few seconds: the bot taps it, then takes the
// window's advert once the window stands.
TEST_F(AutoPlayTest, WithErrandsItTapsTheFlyingRewardAndWatchesItsAdvert) {
    engine::AdNetwork::SetMode(engine::AdMode::Instant);
    Boot(0.05);
    RunUntil(2.0);
    AutoPlayer bot(1);
    bot.SetErrands(true);
    bot.Start();
    RunUntil(3.0);
    // The count is taken before the reward appears, so the check below measures this advert alone.
    const int adverts = Orbwell::AdManager::Instance()->RewardAdCount();
    Send::SendMsg(SendType::ShowFlyReward);
    bool windowShown = false;
    // This loop runs its full time without stopping at the window, since the window must also have
    // closed by the end. Sampling every frame catches it even if it is open only briefly.
    while (engine::Time::timeAsDouble() < 15) {
        windowShown = windowShown || Vornex::UI::WindowMgr::Instance().IsOpen("FlyRewardWindow");
        RunUntil(engine::Time::timeAsDouble() + 0.05);
    }
    bot.Stop();
    EXPECT_TRUE(windowShown) << "the drone was tapped";
    EXPECT_EQ(Orbwell::AdManager::Instance()->RewardAdCount(), adverts + 1);
    EXPECT_FALSE(Vornex::UI::WindowMgr::Instance().IsOpen("FlyRewardWindow"));
}

namespace {

// Every floor of the world open at level 10.
void FillWorld(FactoryInfo& f) {
    for (auto& [num, floor] : f.mFloorDic) {
        if (floor->Level() <= 0) floor->OnSuccessUnlocked();
        while (floor->Level() < 10) floor->OnSuccessUpgrade();
    }
}

}  // namespace

TEST_F(AutoPlayTest, WithErrandsItRebuildsAFinishedWorldOnceItsPriceIsHeld) {
    Boot(0.05);
    RunUntil(1.0);
    ASSERT_TRUE(Launch::Instance()->inited);
    FactoryMgr& factories = FactoryMgr::Instance();
    // The next world already open, so the bot stays and its only big buy is the rebuild.
    factories.GetFactoryInfo(2)->OnSuccessUnlocked();
    FactoryInfo& world = *factories.CurFactoryInfo();
    FillWorld(world);
    // Its research and gate bought, as in a finished world: nothing else takes the savings.
    for (auto& [type, list] : UpgradeMgr::Instance().upgradeDic)
        for (auto& info : list) info->mLevel.SetVal(info->refUpgrade->Max);
    for (SpendCoinAttr* gate : std::initializer_list<SpendCoinAttr*>{
             world.mAttrGateMainLV.get(), world.mAttrGateCheckTimeLV.get()})
        while (!gate->IsMaxLevel()) gate->OnSuccessUpgrade();
    AutoPlayer bot(5);
    bot.SetErrands(true);
    bot.Start();
    DataMgr::Instance()->AddCoin(world.UpgradeCost() * 0.9);
    RunUntil(25.0);
    EXPECT_EQ(world.Level(), 0) << "short of the price, it waits";
    DataMgr::Instance()->AddCoin(world.UpgradeCost() * 0.2);
    RunUntil(50.0);
    bot.Stop();
    EXPECT_EQ(world.Level(), 1) << "the offer was tapped and confirmed";
    EXPECT_EQ(factories.CurFactoryID(), 1);
    EXPECT_FALSE(Vornex::UI::WindowMgr::Instance().IsOpen("RebuildWindow"));
}

TEST_F(AutoPlayTest, ARebuildComesAfterThePadsThatPayBackSooner) {
    Boot(0.05);
    RunUntil(1.0);
    ASSERT_TRUE(Launch::Instance()->inited);
    FactoryInfo& world = *FactoryMgr::Instance().CurFactoryInfo();
    FillWorld(world);
    FloorInfo* top = world.FloorByNum(8);
    const double price = world.UpgradeCost();
    auto padFor = [&](double remaining) {
        AutoPlayer::Pad pad;
        pad.remaining = remaining;
        pad.floor = top;
        return pad;
    };
    struct Case {
        const char* what;
        std::vector<AutoPlayer::Pad> pads;
        bool rebuild;
    } cases[] = {
        {"nothing else to buy", {}, true},
        {"a pad as dear as the rebuild", {padFor(price)}, true},
        // The rebuilt world's first show is worth 10^30 of today's: only a pad that costs next
        // to nothing earns back sooner.
        {"a pad with nothing left to pay", {padFor(0)}, false},
        {"a pad worth a day of the floor", {padFor(top->IncomeBasePerSec() * 86400)}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AutoPlayer::RebuildPaysBackFirst(world, c.pads), c.rebuild) << c.what;
}

// A prestige waits while the rebuild is nearer than its payback: the time to the rebuild counts
// from the moment every floor is open, a floor sent back by a prestige included.
TEST_F(AutoPlayTest, TheTimeToTheRebuildCountsOnceEveryFloorIsOpen) {
    Boot(0.05);
    RunUntil(1.0);
    ASSERT_TRUE(Launch::Instance()->inited);
    FactoryInfo& world = *FactoryMgr::Instance().CurFactoryInfo();
    EXPECT_EQ(AutoPlayer::SecondsToRebuild(0), std::numeric_limits<double>::infinity())
        << "floors still locked";
    FillWorld(world);
    const double price = world.UpgradeCost();
    EXPECT_DOUBLE_EQ(AutoPlayer::SecondsToRebuild(price / 2), price / 2 / world.IncomeBasePerSec());
    EXPECT_EQ(AutoPlayer::SecondsToRebuild(price), 0);
    world.FloorByNum(3)->OnSuccessPrestigeUpgrade();
    EXPECT_DOUBLE_EQ(AutoPlayer::SecondsToRebuild(0), price / world.IncomeBasePerSec())
        << "a floor on its way back to level 10";
    world.mKeyLV.SetVal(10);
    EXPECT_EQ(AutoPlayer::SecondsToRebuild(1e300), std::numeric_limits<double>::infinity())
        << "the last level";
}

// A world rebuilt as far as it goes, its last level played out, with no world ahead left to open
// sends the bot back a world, where the rebuilds are still to come; a world with rebuilds or
// floors left keeps it.
TEST_F(AutoPlayTest, WithErrandsAFinishedWorldSendsItBackToTheWorldBefore) {
    Boot(0.05);
    RunUntil(1.0);
    ASSERT_TRUE(Launch::Instance()->inited);
    FactoryMgr& factories = FactoryMgr::Instance();
    factories.GetFactoryInfo(2)->OnSuccessUnlocked();
    factories.GetFactoryInfo(3)->OnSuccessUnlocked();
    factories.NextFactor(true);
    RunUntil(2.0);
    ASSERT_EQ(factories.CurFactoryID(), 2);
    AutoPlayer bot(9);
    bot.SetErrands(true);
    bot.Start();
    RunUntil(25.0);
    EXPECT_EQ(factories.CurFactoryID(), 2) << "world 2 still has its rebuilds";
    // Level 9 is world 2's last: its top floor would cost more than a balance holds at 10. Its
    // floors are still to be bought at that level.
    FactoryInfo& second = *factories.GetFactoryInfo(2);
    second.mKeyLV.SetVal(9);
    RunUntil(45.0);
    EXPECT_EQ(factories.CurFactoryID(), 2) << "the last level's floors first";
    FillWorld(second);
    RunUntil(70.0);
    bot.Stop();
    EXPECT_EQ(factories.CurFactoryID(), 1);
}

// The collect-all offer comes up while the avatar stands paying on a pad (piles pile up fastest
// then). Once it is dealt with, the bot must walk and pay again: the joystick was released
// under the window, the avatar latched after its purchase, and the bot lifted its thumb.
TEST_F(AutoPlayTest, WalksAndPaysOnAfterTheCollectAllOfferOpensOverAPad) {
    struct Case {
        const char* what;
        engine::AdMode ads;
    } cases[] = {{"the advert watched at once", engine::AdMode::Instant},
                 {"the advert sat through on the pad", engine::AdMode::Manual}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NewEngine();
        engine::AdNetwork::SetMode(c.ads);
        engine::PlayerPrefs::SetInt("Fac_Unlocked_1", 1);
        engine::PlayerPrefs::SetInt("Floor_LV_1_1", 10);
        engine::PlayerPrefs::SetInt("Floor_LV_1_2", 10);
        engine::PlayerPrefs::SetInt("Floor_LV_1_3", 1);
        Boot(0.05);
        RunUntil(1.0);
        ASSERT_TRUE(Launch::Instance()->inited);
        BaseFactory* view = GameLogicMgr::Instance()->mCurFacView.Get();
        FactoryInfo& world = *FactoryMgr::Instance().CurFactoryInfo();
        // Floor 3 is the only pad left to pay, several levels of it in hand.
        for (SpendCoinAttr* gate : std::initializer_list<SpendCoinAttr*>{
                 world.mAttrGateMainLV.get(), world.mAttrGateCheckTimeLV.get()})
            while (!gate->IsMaxLevel()) gate->OnSuccessUpgrade();
        FloorInfo* floor3 = world.FloorByNum(3);
        DataMgr::Instance()->AddCoin(floor3->UpgradeCost() * 20);
        AutoPlayer bot(1);
        bot.Start();
        while (engine::Time::timeAsDouble() < 30 && floor3->SpentCoin() <= 0)
            RunUntil(engine::Time::timeAsDouble() + 0.05);
        ASSERT_GT(floor3->SpentCoin(), 0) << "the avatar stands paying on floor 3's pad";
        const int level = floor3->Level();
        for (int i = 0; i <= BaseFactory::MAX_CASH_COUNT + 5; ++i)
            view->GenCash(nullptr, view->mFloorViewDic.at(1).Get());
        bool offered = false;
        const double until = engine::Time::timeAsDouble() + 40;
        while (engine::Time::timeAsDouble() < until) {
            offered = offered || Vornex::UI::WindowMgr::Instance().IsOpen("CollectAllWindow");
            RunUntil(engine::Time::timeAsDouble() + 0.05);
        }
        bot.Stop();
        EXPECT_TRUE(offered);
        EXPECT_LE(view->mBaseFloorCashes.size(), static_cast<size_t>(BaseFactory::MAX_CASH_COUNT))
            << "the piles were collected";
        EXPECT_GE(floor3->Level(), level + 2) << "it went on paying after the offer";
    }
}
