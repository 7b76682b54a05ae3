/*
 * Checks how the scene of the current factory is built, refreshed, rebuilt and given back as the
 * game's model changes. A test alters the model or sends a message, then reads the view's
 * dictionaries and lists and the clone counts of the object pool. View objects are pooled: one
 * that is given back is switched off rather than destroyed, so its old pointer can still be
 * inspected and may turn up again later. Time is advanced in ticks of a tenth of a second, and
 * several effects appear only at the view's half-second check, hence the many calls of Tick(6).
 */
#include "WorldFixture.h"
#include "engine/core/Log.h"
#include "engine/core/NumberFormat.h"
#include "engine/physics/Collider.h"
#include "game/economy/FactoryInfo.h"
#include "game/economy/UpgradeMgr.h"
#include "game/world/BaseFloorCash.h"
#include "game/world/BaseFloorLockedUI.h"
#include "game/world/BaseFloorUnlockedUI.h"
#include "game/world/FxEarnProxy.h"
#include "game/world/Layout.h"
#include "game/world/Person.h"
#include "game/world/Robot.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using gs::test::WorldFixture;

// Skips entries whose floor view is gone. Callers compare the whole list, so they rely on the
// dictionary being walked in ascending floor order.
std::vector<int> ShownFloors(const BaseFactory& view) {
    std::vector<int> nums;
    for (const auto& [num, floor] : view.mFloorViewDic)
        if (floor) nums.push_back(num);
    return nums;
}

class FactoryViewTest : public WorldFixture {
protected:
    // Starts at 2 because floor 1 is open from the beginning. A second call with a higher number
    // unlocks the lower floors again, and the tests count on that changing nothing.
    void OpenFloorsUpTo(int n) {
        for (int num = 2; num <= n; ++num) Factory(1).FloorByNum(num)->OnSuccessUnlocked();
    }
    /// A robot object the view can own, as the spawn will make them.
    Robot* MakeRobot(const engine::Vector3& at) {
        auto* robot = engine::GameObject::Create("Robot")->AddComponent<Robot>();
        robot->transform()->SetPosition(at);
        // The robot is tied to the view that exists at this moment, so a test has to call Ready
        // first.
        robot->SetData(View());
        return robot;
    }
};

TEST_F(FactoryViewTest, NoViewExistsUntilTheGameIsReady) {
    EXPECT_EQ(View(), nullptr);
    // Messages that need a view do nothing before it exists.
    Send::SendMsg(SendType::ReloadLayout);
    Send::SendMsg(SendType::FloorUpgrade, {Factory(1).FloorByNum(1)});
    Send::SendMsg(SendType::SpendCoin, {5.0});
    EXPECT_EQ(View(), nullptr);
    BaseFactory* view = Ready();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->mFacInfo(), &Factory(1));
    EXPECT_TRUE(view->mLayout);
    EXPECT_EQ(view->mLayout->mRefLayout, Factory(1).mRefLayout);
    EXPECT_EQ(view->transform()->parent(), logic->transform());
}

// With n floors open the view shows n + 1, the last being the one on offer. With all eight open
// there is no next floor, so the list ends at 8.
TEST_F(FactoryViewTest, TheSceneShowsTheUnlockedFloorsAndTheFirstLockedOne) {
    struct Case {
        int openUpTo;
        std::vector<int> shown;
    } cases[] = {{1, {1, 2}}, {3, {1, 2, 3, 4}}, {8, {1, 2, 3, 4, 5, 6, 7, 8}}};
    for (const Case& c : cases) {
        OpenFloorsUpTo(c.openUpTo);
        Send::SendMsg(SendType::FactoryUpgrade);  // a fresh view of the current factory
        ASSERT_NE(View(), nullptr);
        EXPECT_EQ(ShownFloors(*View()), c.shown) << c.openUpTo;
        for (int num : c.shown) {
            BaseFloor* floor = FloorView(num);
            EXPECT_EQ(floor->transform()->parent(), View()->floorParent(num));
            EXPECT_EQ(floor->mFloorInfo(), Factory(1).FloorByNum(num));
        }
    }
}

TEST_F(FactoryViewTest, TheFloorsAboveTheNextOneStandAsBareStagesWithTheirPrice) {
    Ready();
    // Reads the current view at each call, so the same lambda serves before and after the unlocks.
    // The test for activity leaves out stages that are still listed but hidden.
    auto stages = [this] {
        std::vector<int> nums;
        for (const auto& [num, stage] : View()->mStageViewDic)
            if (stage && stage->gameObject()->activeInHierarchy()) nums.push_back(num);
        return nums;
    };
    const int floors = static_cast<int>(Factory(1).mFloorDic.size());
    // With two floors or fewer the expected list would be empty: the checks would prove nothing,
    // and erasing its first entry further down would be undefined.
    ASSERT_GT(floors, 2);
    std::vector<int> above;
    for (int num = 3; num <= floors; ++num) above.push_back(num);
    EXPECT_EQ(stages(), above) << "every floor past the one on offer";
    // A stage is a BaseFloor with its models switched off; only the Level_0 look and the locked
    // panel with the price remain visible.
    for (const auto& [num, ref] : View()->mStageViewDic) {
        BaseFloor* stage = ref.Get();
        EXPECT_EQ(stage->transform()->parent(), View()->floorParent(num));
        EXPECT_FALSE(stage->mModels->activeSelf()) << num << ": no pad to buy it out of turn";
        EXPECT_TRUE(stage->transform()->Find("Level_0")->gameObject()->activeSelf()) << num;
        EXPECT_TRUE(stage->mBaseFlooLockedUI->mUIContainer->activeSelf()) << num << ": its price";
        EXPECT_FALSE(stage->mBaseFloorUnlockedUI->mUIContainer->activeSelf()) << num;
    }
    // Opening floor 2 puts floor 3 on offer: its stage gives way to a floor view.
    Factory(1).FloorByNum(2)->OnSuccessUnlocked();
    // Floor 3 is the first entry, and it leaves the list because it is now the floor on offer.
    above.erase(above.begin());
    EXPECT_EQ(stages(), above);
    ASSERT_NE(FloorView(3), nullptr);
    EXPECT_TRUE(FloorView(3)->mModels->activeSelf());
    OpenFloorsUpTo(floors);
    EXPECT_TRUE(stages().empty());
}

TEST_F(FactoryViewTest, ALockedFactoryShowsOnlyItsFirstFloorAndNoAvatar) {
    Ready();
    Factories().NextFactor(true);
    Send::SendMsg(SendType::FactoryChange);
    ASSERT_NE(View(), nullptr);
    EXPECT_EQ(View()->mFacInfo(), &Factory(2));
    EXPECT_EQ(ShownFloors(*View()), std::vector<int>{1});
    // Ten ticks are one second, well past the half-second check that places the avatar; looking
    // right after the switch would prove nothing.
    Tick(10);
    EXPECT_FALSE(View()->mPerson) << "a locked factory has no avatar";
}

TEST_F(FactoryViewTest, FloorUnlockRebuildsThatFloorAndAddsTheNext) {
    Ready();
    BaseFloor* before = FloorView(2);
    ASSERT_NE(before, nullptr);
    EXPECT_FALSE(Factory(1).FloorByNum(2)->IsUnlock());
    Factory(1).FloorByNum(2)->OnSuccessUnlocked();
    EXPECT_EQ(ShownFloors(*View()), (std::vector<int>{1, 2, 3}));
    // Fetched again because the unlock replaces the view. The pool could hand back the same
    // object, so the test compares what is shown and not the address.
    BaseFloor* after = FloorView(2);
    ASSERT_NE(after, nullptr);
    EXPECT_TRUE(after->gameObject()->activeInHierarchy());
    EXPECT_TRUE(after->transform()->Find("Level_Unlocked")->gameObject()->activeSelf())
        << "the rebuilt view shows the unlocked look";
    EXPECT_TRUE(after->transform()->Find("Level_1")->gameObject()->activeSelf());

    // The last floor has no next one: only it is rebuilt.
    OpenFloorsUpTo(8);
    EXPECT_EQ(ShownFloors(*View()).size(), 8u);
    // A floor of another factory is ignored.
    BaseFloor* first = FloorView(1);
    // This floor has the same number as one in view, so the match has to go by factory and not by
    // number alone.
    Send::SendMsg(SendType::FloorUnlock, {Factory(2).FloorByNum(1)});
    EXPECT_EQ(FloorView(1), first);
}

TEST_F(FactoryViewTest, ARefreshKeepsTheViewAndASwitchGivesEverythingBack) {
    Ready();
    Tick(6);  // the half-second tick places the avatar
    ASSERT_TRUE(View()->mPerson);
    // Puts an earn text on screen, so that the switch below has one to give back as well.
    View()->ShowEarn(engine::Vector3(0), 12);
    BaseFactory* first = View();
    Layout* layout = first->mLayout.Get();
    BaseFloor* floor1 = FloorView(1);

    Send::SendMsg(SendType::FactoryChange);  // the same factory: a refresh
    EXPECT_EQ(View(), first);
    EXPECT_EQ(View()->mLayout.Get(), layout);
    EXPECT_EQ(FloorView(1), floor1);

    // Counts everything factory 1 has in use, avatar and earn text included, for comparison after
    // the return.
    const int active = ActiveClones();
    EXPECT_GT(active, 0);
    Factories().NextFactor(true);
    Send::SendMsg(SendType::FactoryChange);
    EXPECT_NE(View(), nullptr);
    // Taken once factory 2 has been built, so a higher total later could only come from clones
    // made for the return to factory 1.
    const int all = AllClones();
    EXPECT_FALSE(first->gameObject()->activeSelf()) << "the old view went back to the pool";
    // The pooled view must drop its references to the things it gave back, or it would still point
    // at them when it is handed out again.
    EXPECT_TRUE(first->mFloorViewDic.empty());
    EXPECT_TRUE(first->earnProxyList.empty());
    EXPECT_TRUE(first->mRobots.empty());
    EXPECT_TRUE(first->mQueueRobots.empty());
    EXPECT_FALSE(first->mPerson);
    EXPECT_FALSE(first->mLayout);

    // Back to the first factory: everything it shows comes out of the pool again.
    Factories().NextFactor(false);
    Send::SendMsg(SendType::FactoryChange);
    // Repeats the steps from the start of the test, because the avatar and the earn text are part
    // of the active count being compared.
    Tick(6);
    View()->ShowEarn(engine::Vector3(0), 12);
    EXPECT_EQ(View(), first) << "the pooled view is handed out again";
    EXPECT_EQ(ActiveClones(), active);
    EXPECT_EQ(AllClones(), all) << "nothing new was made for factory 1";
    Factories().NextFactor(true);
    Send::SendMsg(SendType::FactoryChange);
    EXPECT_EQ(ActiveClones(), 3) << "factory 2's view, layout piece and one floor; the rest pooled";
}

// FactoryChange makes a view when there is none, unlike the messages that need an existing one, so
// a change arriving before Ready is not lost.
TEST_F(FactoryViewTest, AChangeBeforeTheFirstViewBuildsIt) {
    Send::SendMsg(SendType::FactoryChange);
    ASSERT_NE(View(), nullptr);
    EXPECT_EQ(View()->mFacInfo(), &Factory(1));
}

TEST_F(FactoryViewTest, AMissingTemplateIsLoggedAndTheGameGoesOn) {
    mAssets->Remove("Prefab/Factory/" + Factory(1).mRefFactory->PrefabName + ".json");
    // The pool is made anew after the removal, so it cannot serve a template it had loaded before.
    ObjectPool::DestroyInstance();
    ObjectPool::Instance().Init();
    engine::LogCapture log;
    Ready();
    EXPECT_EQ(View(), nullptr);
    EXPECT_TRUE(log.Contains("no factory template"));
    // Neither call has a result to check; the test passes if both return although there is no
    // view.
    Send::SendMsg(SendType::FloorUnlock, {Factory(1).FloorByNum(1)});
    logic->LogicUpdate();
}

TEST_F(FactoryViewTest, ALayoutChangeSwapsThePieceInPlace) {
    OpenFloorsUpTo(2);
    Ready();
    Layout* old = View()->mLayout.Get();
    BaseFloor* floor = FloorView(1);
    engine::LogCapture log;
    // The message is not sent by the test: raising the layout in the model is enough to make the
    // view reload it.
    Factory(1).OnSuccessUpLayout();
    EXPECT_TRUE(log.Contains("OnReloadLayout"));
    ASSERT_TRUE(View()->mLayout);
    EXPECT_NE(View()->mLayout.Get(), old);
    EXPECT_EQ(View()->mLayout->mRefLayout, Factory(1).mRefLayout);
    EXPECT_FALSE(old->gameObject()->activeSelf());
    EXPECT_EQ(FloorView(1), floor);
}

TEST_F(FactoryViewTest, CollectAllIsOfferedOnlyAboveFiftyPilesAndNeverStartsAnAdvert) {
    Ready();
    Robot* robot = MakeRobot({1, 0, 1});
    // Exactly at the limit of 50 no offer is made; the 51st pile further down is what triggers it.
    for (int i = 0; i < BaseFactory::MAX_CASH_COUNT; ++i) View()->GenCash(robot, FloorView(1));
    ASSERT_EQ(View()->mBaseFloorCashes.size(), 50u);
    {
        // Each phase has its own capture, so a line logged in one phase cannot satisfy or spoil
        // the checks of another.
        engine::LogCapture log;
        Tick(6);
        EXPECT_FALSE(log.Contains("CollectCashes"));
    }
    View()->GenCash(robot, FloorView(1));
    // Each pile is worth one unit price of its floor, so 51 piles come to 51 × unit.
    const double unit = Factory(1).FloorByNum(1)->UnitPrice();
    {
        engine::LogCapture log;
        const double coins = Coins();
        Tick(6);
        EXPECT_TRUE(log.Contains("Offer CollectCashes: 51 piles worth " +
                                 engine::NumberFormat::General(51 * unit)));
        EXPECT_FALSE(log.Contains("ShowRewardAD")) << "the advert waits for the player's tap";
        EXPECT_EQ(View()->mBaseFloorCashes.size(), 51u);
        EXPECT_EQ(Coins(), coins);
    }
    {
        // Without a window to show it in, the offer is put off like "later" rather than
        // repeated every half second.
        engine::LogCapture log;
        // Fifty ticks are five seconds, about ten of the half-second checks at which the offer
        // could be repeated.
        Tick(50);
        EXPECT_FALSE(log.Contains("Offer CollectCashes"));
    }
    // The advert's callback, watched or not, collects every pile.
    const double coins = Coins();
    View()->OnCollectCashes();
    EXPECT_DOUBLE_EQ(Coins(), coins + 51 * unit);
    // The coins are credited at once, while the piles stay in the list until they have landed. The
    // tally has to leave out those in flight, or they would be paid for twice.
    EXPECT_EQ(View()->TallyPiles().count, 0) << "flying piles are not offered again";
    Tick(20);  // their flights end
    EXPECT_TRUE(View()->mBaseFloorCashes.empty());
}

TEST_F(FactoryViewTest, TheCashMagnetTakesPilesThatHaveLainItsWaitAndTheyFly) {
    Ready();
    UpgradeInfo* magnet = nullptr;
    // The entry is found by its effect, so the test does not depend on its place in the research
    // list.
    for (const auto& info : UpgradeMgr::Instance().upgradeDic[UpgradeType::Epic])
        if (info->Ref().ProfitType == ProfitType::AutoCollectTime) magnet = info.get();
    ASSERT_TRUE(magnet) << "the shipped research has a cash magnet";
    Robot* robot = MakeRobot({1, 0, 1});
    const double unit = Factory(1).FloorByNum(1)->UnitPrice();
    struct Case {
        int level;
        float wait;  // seconds; 0: no magnet
    } cases[] = {{0, 0}, {1, 60}, {2, 30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // Sets the level directly, so no price or other condition for buying the research comes
        // into play.
        magnet->mLevel.SetVal(c.level);
        EXPECT_FLOAT_EQ(UpgradeMgr::Instance().CashMagnetWait(1), c.wait);
        View()->GenCash(robot, FloorView(1));
        BaseFloorCash* pile = View()->mBaseFloorCashes.back().Get();
        const double coins = Coins();
        // Without a magnet the pile is watched for 120 seconds, twice the longest wait, to show
        // that it is never taken.
        const float lying = c.wait > 0 ? c.wait : 120;
        // Stops half a second short of the wait, and the next ten ticks go half a second beyond
        // it. For 60 seconds that is 595 ticks, or 59.5 seconds, and then 60.5.
        Tick(static_cast<int>(lying * 10) - 5);
        EXPECT_FALSE(pile->mIsRecyling) << "not before its wait";
        Tick(10);
        EXPECT_EQ(pile->mIsRecyling, c.wait > 0) << "taken and flying to the counter";
        // The money arrives when the pile is taken, while it is still flying.
        EXPECT_DOUBLE_EQ(Coins(), coins + (c.wait > 0 ? unit : 0));
        View()->OnCollectCashes();  // clears the floor for the next case
        Tick(20);
    }
}

TEST_F(FactoryViewTest, TakeFloorPrefersAnotherFloorWithRoom) {
    OpenFloorsUpTo(3);
    Ready();
    BaseFloor* f1 = FloorView(1);
    BaseFloor* f2 = FloorView(2);
    BaseFloor* f3 = FloorView(3);
    auto fill = [](BaseFloor* f) { f->mVistorNum = f->mFloorInfo()->VistorCapacity(); };
    struct Case {
        const char* what;
        std::vector<BaseFloor*> full;
        BaseFloor* expect;  // null: any floor but the current one
    } cases[] = {
        {"another floor has room", {}, nullptr},
        {"only the own floor has room", {f2, f3}, f1},
        {"no floor has room", {f1, f2, f3}, nullptr},
    };
    for (const Case& c : cases) {
        for (BaseFloor* f : {f1, f2, f3}) f->mVistorNum = 0;
        for (BaseFloor* f : c.full) fill(f);
        // Repeated because more than one floor can be a right answer; a single draw might hit one
        // by luck.
        for (int draw = 0; draw < 20; ++draw) {
            BaseFloor* got = View()->TakeFloor(f1->transform());
            // Tested first because a null expectation has two meanings: no floor at all when all
            // three are full, otherwise any floor but the current one.
            if (c.full.size() == 3) {
                EXPECT_EQ(got, nullptr) << c.what;
            } else if (c.expect) {
                EXPECT_EQ(got, c.expect) << c.what;
            } else {
                EXPECT_TRUE(got == f2 || got == f3) << c.what;
            }
        }
    }
    // The locked floor above them never takes visitors.
    for (BaseFloor* f : {f1, f2, f3}) fill(f);
    // Floor 4 is on show and empty, so only its being locked can keep it from being chosen.
    FloorView(4)->mVistorNum = 0;
    EXPECT_EQ(View()->TakeFloor(nullptr), nullptr);
}

TEST_F(FactoryViewTest, TheGateQueueStandsAlongNegativeX) {
    Ready();
    const engine::Vector3 gate = View()->mGatePos->position();
    EXPECT_EQ(View()->GateQueuePos(0), gate);
    const engine::Vector3 third = View()->GateQueuePos(3);
    // Places are 0.8 apart, so index 3 stands 3 × 0.8 = 2.4 from the gate, and index 0 is the gate
    // itself.
    EXPECT_NEAR(third.x, gate.x - 2.4f, 1e-5f);
    EXPECT_EQ(third.y, gate.y);
    EXPECT_EQ(third.z, gate.z);

    Robot* a = MakeRobot({0, 0, 0});
    Robot* b = MakeRobot({0, 0, 0});
    Robot* c = MakeRobot({3, 0, 3});
    EXPECT_EQ(View()->GateAppendRobot(a), 0);
    EXPECT_EQ(View()->GateAppendRobot(b), 1);
    EXPECT_EQ(View()->GateAppendRobot(c), 2);
    const double coins = Coins();
    View()->GateRemoveRobot(a);
    EXPECT_EQ(View()->GateRobotQueueIndex(a), -1);
    EXPECT_EQ(View()->GateRobotQueueIndex(b), 0) << "everyone behind moves up";
    EXPECT_EQ(View()->GateRobotQueueIndex(c), 1);
    EXPECT_GT(Coins(), coins) << "passing the gate pays its income";
    ASSERT_EQ(View()->earnProxyList.size(), 1u);
    // The text appears two units above the robot that passed, which stood at the origin.
    EXPECT_EQ(View()->earnProxyList[0]->transform()->position(), (engine::Vector3{0, 2, 0}));
}

TEST_F(FactoryViewTest, EarnTextsGoBackAfterTwoSecondsOrWithTheView) {
    Ready();
    View()->ShowEarn(Factory(1).FloorByNum(1), 1500);
    // The floor number exists in the shown factory too, so the text is held back because of the
    // factory the floor belongs to.
    View()->ShowEarn(Factory(2).FloorByNum(1), 1500);  // another factory: nothing
    ASSERT_EQ(View()->earnProxyList.size(), 1u);
    FxEarnProxy* text = View()->earnProxyList[0].Get();
    EXPECT_TRUE(text->gameObject()->activeInHierarchy());
    EXPECT_EQ(text->txtEarn->text(), "+" + Util::ShortStr(1500.0, true));
    EXPECT_EQ(text->transform()->position(),
              FloorView(1)->transform()->position() + engine::Vector3(0, 2, 0));
    // 110 frames at 60 per second are 1.83 seconds, just short of the limit; the 15 that follow
    // make it 2.08.
    RunFrames(110, 1.0 / 60);
    EXPECT_EQ(View()->earnProxyList.size(), 1u);
    RunFrames(15, 1.0 / 60);
    EXPECT_TRUE(View()->earnProxyList.empty());
    EXPECT_FALSE(text->gameObject()->activeSelf());

    View()->ShowEarn(engine::Vector3(0), 3);
    FxEarnProxy* again = View()->earnProxyList[0].Get();
    EXPECT_EQ(again, text) << "reused from the pool";
    // Clearing the view gives the text back at once, although its two seconds have hardly begun.
    View()->ClearData();
    EXPECT_FALSE(again->gameObject()->activeSelf());
}

}  // namespace
