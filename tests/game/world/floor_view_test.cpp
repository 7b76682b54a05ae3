/*
 * Puts floors, gate labels, spend pads and cash piles into a ready world and checks what a player
 * would see on them. The tests change economy data such as levels, coins and paid amounts, then
 * advance time so that the views pick the change up; labels refresh on a timer and need a tick
 * before their text is read. Unlocking or levelling a floor rebuilds its view from a pool, so
 * floor, label and model pointers have to be fetched again after such a step. Piles are pooled
 * too, which is why both their flight and their reuse are checked.
 */
#include "WorldFixture.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "framework/core/Util.h"
#include "game/data/ResConfig.h"
#include "game/economy/FactoryInfo.h"
#include "game/world/BaseFactoryUI.h"
#include "game/world/BaseFloorCash.h"
#include "game/world/BaseFloorLockedUI.h"
#include "game/world/BaseFloorUnlockedUI.h"
#include "game/world/DisplaySwitches.h"
#include "game/world/Robot.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using gs::test::WorldFixture;

class FloorViewTest : public WorldFixture {
protected:
    // Base set-up comes first, then Ready(), because View() is read right after it. A fatal
    // failure here skips the test body, which dereferences the view without a check of its own.
    void SetUp() override {
        WorldFixture::SetUp();
        Ready();
        ASSERT_NE(View(), nullptr);
    }
    // Reads the child's own active flag, so an inactive parent does not change the answer. The
    // child has to exist: the result of Find is dereferenced unchecked.
    static bool Shown(engine::Transform* floor, const std::string& child) {
        return floor->Find(child)->gameObject()->activeSelf();
    }
    static std::string TextOf(const engine::Ref<engine::Text>& text) { return text->text(); }
    static bool Visible(const engine::Ref<engine::Text>& text) {
        return text->gameObject()->activeSelf();
    }
    /// Lets the labels' 0.1 s timers fire.
    void RefreshLabels() { Tick(2, 0.11f); }
    // Makes a robot by hand instead of waiting for one to spawn. It is positioned before GenCash
    // because the pile is expected at the robot's feet. New piles go to the back of the view's
    // list, so back() is the one just dropped.
    BaseFloorCash* DropPile() {
        auto* robot = engine::GameObject::Create("Robot")->AddComponent<Robot>();
        robot->transform()->SetPosition({3, 0, 4});
        robot->SetData(View());
        View()->GenCash(robot, FloorView(1));
        return View()->mBaseFloorCashes.back().Get();
    }
};

TEST_F(FloorViewTest, EachLevelShowsItsOwnChildAndTheUnlockedParts) {
    engine::Transform* floor = FloorView(1)->transform();
    // Covers the locked look (0), both ends of the real levels and one in between. For level 5,
    // Level_5 alone is on among the eleven numbered children, and Level_Unlocked is on as well.
    for (int level : {0, 1, 5, 10}) {
        FloorView(1)->SetLevelShow(level);
        for (int i = 0; i <= 10; ++i)
            EXPECT_EQ(Shown(floor, "Level_" + std::to_string(i)), i == level) << level << " " << i;
        EXPECT_EQ(Shown(floor, "Level_Unlocked"), level > 0) << level;
    }
    // Every frame applies the floor's level; the display switch off shows level 0.
    Tick(1);
    // The loop left the floor showing level 10, so seeing Level_1 here proves that the frame
    // itself put the floor's real level back.
    EXPECT_TRUE(Shown(floor, "Level_1"));
    DisplaySwitches::Current().mIsShowFloor = false;
    Tick(1);
    EXPECT_TRUE(Shown(floor, "Level_0"));
    EXPECT_FALSE(Shown(floor, "Level_Unlocked"));
    // The switch is not part of the floor view, so it is put back by hand.
    DisplaySwitches::Current().mIsShowFloor = true;
}

TEST_F(FloorViewTest, BindingRestoresTheResetModelsPose) {
    engine::Transform* arm = FloorView(2)->transform()->Find("Models/Arm");
    const engine::Vector3 pos = arm->localPosition();
    // A pose far from the original, so that a pooled view handed out again without a reset would
    // be noticed.
    arm->SetLocalPosition({9, 9, 9});
    arm->SetLocalEulerAngles({0, 120, 0});
    Factory(1).FloorByNum(2)->OnSuccessUnlocked();  // rebuilt from the pool
    // Looked up again, since the old pointer belongs to the view that was given up in the rebuild.
    arm = FloorView(2)->transform()->Find("Models/Arm");
    EXPECT_EQ(arm->localPosition(), pos);
    EXPECT_NEAR(arm->localEulerAngles().y, 30, 1e-3);
}

TEST_F(FloorViewTest, TheUnlockedLabelShowsLevelVisitorsAndWhatIsLeftToPay) {
    FloorInfo* info = Factory(1).FloorByNum(1);
    BaseFloor* floor = FloorView(1);
    BaseFloorUnlockedUI* ui = floor->mBaseFloorUnlockedUI.Get();
    info->OnSuccessUpgrade();  // level 2: capacity 7
    floor = FloorView(1);      // levelling rebuilds the view
    ui = floor->mBaseFloorUnlockedUI.Get();
    // Seven visitors exactly fill the level 2 capacity, so CanWatch() turns false and the label
    // reads 7/7; six would still leave room.
    floor->mVistorNum = 7;
    EXPECT_FALSE(floor->CanWatch());
    RefreshLabels();
    EXPECT_TRUE(ui->mUIContainer->activeSelf());
    EXPECT_FALSE(floor->mBaseFlooLockedUI->mUIContainer->activeSelf());
    EXPECT_EQ(TextOf(ui->mTxtLevel), "LV2");
    EXPECT_EQ(TextOf(ui->mTxtVistor), "7/7");
    EXPECT_EQ(TextOf(ui->mTxtCoin), Util::ShortStr(info->UpgradeCost()));
    // Takes the made-up visitors away again, since no robot stands behind them to count them down.
    floor->mVistorNum = 0;

    info->OnSuccessUpgrade();
    RefreshLabels();
    EXPECT_EQ(TextOf(FloorView(1)->mBaseFloorUnlockedUI->mTxtLevel), "LV3");
    while (!info->IsMaxLevel()) info->OnSuccessUpgrade();
    RefreshLabels();
    // At the top level there is no next price, so the coin text changes from an amount to a word.
    EXPECT_EQ(TextOf(FloorView(1)->mBaseFloorUnlockedUI->mTxtCoin), "MAX");
}

TEST_F(FloorViewTest, TheLockedLabelShowsTheUnlockCostLeft) {
    FloorInfo* info = Factory(1).FloorByNum(2);
    BaseFloorLockedUI* ui = FloorView(2)->mBaseFlooLockedUI.Get();
    EXPECT_TRUE(ui->mUIContainer->activeSelf());
    EXPECT_FALSE(FloorView(2)->mBaseFloorUnlockedUI->mUIContainer->activeSelf());
    EXPECT_EQ(TextOf(ui->mTxtCoin), Util::ShortStr(info->UnlockCost()));
    // Gives just the coins the next call spends. With an unlock cost of 100, 50 are paid and the
    // label must show the other 50.
    SetCoins(info->UnlockCost() / 2);
    info->SpendForUnlock(info->UnlockCost() / 2);
    RefreshLabels();
    EXPECT_EQ(TextOf(ui->mTxtCoin), Util::ShortStr(info->UnlockCost() / 2))
        << "half paid, half left";
}

TEST_F(FloorViewTest, TheGateLabelsFollowTheAttributes) {
    BaseFactoryUI* ui = View()->mBaseFactoryUI.Get();
    ASSERT_NE(ui, nullptr);
    RefreshLabels();
    AttrGateMainLV& main = *Factory(1).mAttrGateMainLV;
    EXPECT_EQ(TextOf(ui->mGateMainInfoTxt), "LV" + std::to_string(main.Level()));
    EXPECT_EQ(TextOf(ui->mGateMainCoinTxt), Util::ShortStr(main.UpCost() - main.SpentCoin()));
    EXPECT_TRUE(Visible(ui->mGateCheckTimeInfoTxt));
    // The icon is a sibling of the amount text, so it is reached through their common parent.
    engine::GameObject* coinIcon =
        ui->mGateMainCoinTxt->transform()->parent()->Find("CoinIcon")->gameObject();
    EXPECT_TRUE(coinIcon->activeSelf());
    while (!main.IsMaxLevel()) main.OnSuccessUpgrade();
    RefreshLabels();
    EXPECT_TRUE(Visible(ui->mGateMainInfoTxt));
    EXPECT_FALSE(Visible(ui->mGateMainCoinTxt)) << "at the top level only the level remains";
    EXPECT_FALSE(coinIcon->activeSelf()) << "the coin icon goes with its amount";

    // A locked factory hides all four.
    Factories().NextFactor(true);
    // NextFactor changes the data; the message tells the scene about it. The interface pointer is
    // then read again from the view that is current afterwards.
    Send::SendMsg(SendType::FactoryChange);
    ui = View()->mBaseFactoryUI.Get();
    RefreshLabels();
    for (auto* text : {&ui->mGateMainCoinTxt, &ui->mGateMainInfoTxt, &ui->mGateCheckTimeCoinTxt,
                       &ui->mGateCheckTimeInfoTxt})
        EXPECT_FALSE(Visible(*text));
}

TEST_F(FloorViewTest, StandingOnALockedPadGrowsItUntilTheAvatarLeaves) {
    BaseFloor* locked = FloorView(2);
    engine::Transform* pad = locked->mScaledLockedView.Get();
    locked->TriggerSpendView(true);
    // Fifteen frames are 0.25 s, which catches the pad part way between 1 and 1.05. The 40 frames
    // further down, about 0.67 s, are enough for it to arrive.
    RunFrames(15, 1.0 / 60);
    EXPECT_GT(pad->localScale().x, 1.0f);
    EXPECT_LT(pad->localScale().x, 1.05f);
    locked->TriggerSpendView(false);
    EXPECT_EQ(pad->localScale(), engine::Vector3(1)) << "back at once, mid-grow";
    locked->TriggerSpendView(true);
    RunFrames(40, 1.0 / 60);
    EXPECT_NEAR(pad->localScale().x, 1.05f, 1e-5f);
    // The pad widens along the ground and keeps its height.
    EXPECT_NEAR(pad->localScale().y, 1.0f, 1e-5f);
    EXPECT_NEAR(pad->localScale().z, 1.05f, 1e-5f);

    engine::Transform* unlockedPad = FloorView(1)->mScaledLockedView.Get();
    FloorView(1)->TriggerSpendView(true);
    RunFrames(40, 1.0 / 60);
    EXPECT_EQ(unlockedPad->localScale(), engine::Vector3(1)) << "an unlocked pad does not grow";
}

TEST_F(FloorViewTest, WatchPositionsLieOnTheRingAroundTheFloor) {
    const engine::Vector3 centre = FloorView(1)->transform()->position();
    // Takes fifty positions, since a single one could lie on the ring by luck. The distance is
    // measured on the ground plane: an offset of (7, 0) passes, while (6, 0) lies too far inside.
    for (int i = 0; i < 50; ++i) {
        const engine::Vector3 p = FloorView(1)->TakeWatchPos();
        const float r = glm::length(engine::Vector2(p.x - centre.x, p.z - centre.z));
        EXPECT_GE(r, 6.5f - 1e-4f);
        EXPECT_LE(r, 8.0f + 1e-4f);
        EXPECT_EQ(p.y, centre.y);
    }
}

TEST_F(FloorViewTest, APilePaysOnceAndFliesToTheCoinCounter) {
    BaseFloorCash* pile = DropPile();
    const double unit = Factory(1).FloorByNum(1)->UnitPrice();
    EXPECT_EQ(pile->mCashAmount, unit);
    EXPECT_EQ(pile->transform()->position(), (engine::Vector3{3, 0, 4})) << "at the robot's feet";
    const double coins = Coins();
    engine::LogCapture log;
    // Three takes must credit one unit price, because the first one marks the pile as already on
    // its way.
    for (int i = 0; i < 3; ++i) pile->TakeCash();
    EXPECT_DOUBLE_EQ(Coins(), coins + unit);
    EXPECT_TRUE(log.Contains("BaseFloorCash taked"));
    ASSERT_EQ(View()->earnProxyList.size(), 1u);

    const float flyTime = ResConfig::DefaultOrBuiltIn().FlyCoinTime;
    // Quarter steps of the flight: three ticks leave the pile at 75%, still in the list. The
    // fourth is 1% longer, so rounding cannot leave it just short of the end.
    const float dt = flyTime / 4;
    Tick(3, dt);
    EXPECT_EQ(View()->mBaseFloorCashes.size(), 1u) << "still flying";
    EXPECT_TRUE(pile->gameObject()->activeSelf());
    pile->TakeCash();
    EXPECT_DOUBLE_EQ(Coins(), coins + unit) << "a flying pile credits nothing more";
    Tick(1, dt * 1.01f);
    EXPECT_TRUE(View()->mBaseFloorCashes.empty());
    // The pointer can still be read after the pile has left the list, because the object is
    // switched off and pooled rather than destroyed.
    EXPECT_FALSE(pile->gameObject()->activeSelf());
}

TEST_F(FloorViewTest, ViewsAndPilesDoNotKeepStateAcrossThePool) {
    BaseFloorCash* pile = DropPile();
    pile->TakeCash();
    // Two seconds of ticks let the flight end, so the pile is back in the pool before the next
    // drop asks for one.
    Tick(10, 0.2f);
    BaseFloorCash* again = DropPile();
    EXPECT_EQ(again, pile) << "reused";
    // A flag left over from the first flight would make the next take credit nothing, and a
    // leftover time would cut its flight short.
    EXPECT_FALSE(again->mIsRecyling);
    EXPECT_EQ(again->mPassTime, 0);
    const double coins = Coins();
    again->TakeCash();
    EXPECT_GT(Coins(), coins);
}

}  // namespace
