#include "WorldFixture.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Text.h"
#include "framework/core/LocalSave.h"
#include "framework/core/Util.h"
#include "framework/ui/WindowMgr.h"
#include "game/data/ResConfig.h"
#include "game/economy/FactoryInfo.h"
#include "game/world/BaseFloorPrestigeUI.h"
#include "game/world/BaseFloorUnlockedUI.h"
#include "game/world/Person.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using gs::test::WorldFixture;

class PrestigePadTest : public WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        UsePrestigePads();
    }
    /// A save whose floors stand at these levels and prestige levels (floor 1 first).
    void StartWith(std::vector<std::pair<int, int>> floors) {
        for (size_t i = 0; i < floors.size(); ++i) {
            LocalSave::SetInt(fmt::format("Floor_LV_1_{}", i + 1), floors[i].first);
            LocalSave::SetInt(fmt::format("Floor_Prestige_Level_1_{}", i + 1), floors[i].second);
        }
        Reload();
        Data().Ready();
        // The scene listened to the data manager the reload replaced: it builds its view here.
        logic->InitFactory();
        ASSERT_NE(View(), nullptr);
        Tick(6);  // the half-second tick places the avatar
        person = View()->mPerson.Get();
        ASSERT_NE(person, nullptr);
    }
    bool Active(int floor, const char* path) const {
        return FloorView(floor)->transform()->Find(path)->gameObject()->activeSelf();
    }
    engine::Collider* Trigger(int floor, const char* pad) const {
        return FloorView(floor)
            ->transform()
            ->Find(std::string(pad) + "/Trigger")
            ->gameObject()
            ->GetComponent<engine::Collider>();
    }
    void Stand(engine::Collider* pad, int n) {
        const float step = ResConfig::DefaultOrBuiltIn().SpendInterval * 1.01f;
        for (int i = 0; i < n; ++i) {
            Step(step);
            person->OnTriggerStay(pad);
        }
    }
    void RefreshLabels() { Tick(2, 0.11f); }
    static std::string TextOf(const engine::Ref<engine::Text>& text) { return text->text(); }

    Person* person = nullptr;
};

// Level 10 below the floor's maximum: the prestige pad and label take the place of the floor's
// own; anywhere else the floor keeps them.
TEST_F(PrestigePadTest, ThePrestigePadStandsOnlyOnLevelTenFloorsBelowTheirMaximum) {
    // Floor 1 allows one prestige level, floor 2 two.
    StartWith({{10, 1}, {10, 1}, {9, 0}, {0, 0}});
    RefreshLabels();
    struct Case {
        int floor;
        bool prestige;
    } cases[] = {{1, false}, {2, true}, {3, false}, {4, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(Active(c.floor, "PrestigePad"), c.prestige) << c.floor;
        EXPECT_EQ(Active(c.floor, "Pad"), !c.prestige) << c.floor;
        EXPECT_EQ(FloorView(c.floor)->mBaseFloorPrestigeUI->mUIContainer->activeSelf(), c.prestige)
            << c.floor;
        const bool unlocked = Factory(1).FloorByNum(c.floor)->IsUnlock();
        EXPECT_EQ(FloorView(c.floor)->mBaseFloorUnlockedUI->mUIContainer->activeSelf(),
                  unlocked && !c.prestige)
            << c.floor;
    }
    EXPECT_EQ(TextOf(FloorView(1)->mBaseFloorUnlockedUI->mTxtCoin), "MAX")
        << "a floor at its prestige maximum shows MAX as before";

    BaseFloorPrestigeUI* label = FloorView(2)->mBaseFloorPrestigeUI.Get();
    FloorInfo* floor2 = Factory(1).FloorByNum(2);
    EXPECT_EQ(TextOf(label->mTxtTitle), "PRESTIGE");
    EXPECT_EQ(TextOf(label->mTxtMul), "\u00d72");
    EXPECT_EQ(TextOf(label->mTxtCoin), Util::ShortStr(floor2->PrestigeCost()));
    SetCoins(floor2->PrestigeCost());
    Stand(Trigger(2, "PrestigePad"), 3);
    RefreshLabels();
    EXPECT_EQ(TextOf(label->mTxtCoin), Util::ShortStr(floor2->PrestigeCost() * 0.7))
        << "the price still due";
}

TEST_F(PrestigePadTest, TheAvatarPaysThePrestigeInInstalmentsAndTheFloorStartsAgain) {
    StartWith({{10, 0}});
    FloorInfo* floor1 = Factory(1).FloorByNum(1);
    const double price = floor1->PrestigeCost();
    SetCoins(price * 3);
    engine::Collider* pad = Trigger(1, "PrestigePad");
    Stand(pad, 1);
    EXPECT_EQ(person->mTriggeredFloor(), FloorView(1));
    EXPECT_EQ(person->mFlyTarget(), pad->transform()->position());
    int steps = 1;
    while (floor1->PrestigeLv() == 0 && steps < 100) {
        Stand(pad, 1);
        ++steps;
    }
    EXPECT_EQ(steps, 10) << "ten instalments, as on every pad";
    EXPECT_EQ(floor1->PrestigeLv(), 1);
    EXPECT_EQ(floor1->Level(), 1);
    EXPECT_DOUBLE_EQ(Coins(), price * 2);
    EXPECT_FALSE(person->mEnableTrigger);

    // The scene rebuilt the floor: its own pad is back, the label shows level 1 and the star.
    RefreshLabels();
    EXPECT_TRUE(Active(1, "Pad"));
    EXPECT_FALSE(Active(1, "PrestigePad"));
    BaseFloorUnlockedUI* label = FloorView(1)->mBaseFloorUnlockedUI.Get();
    EXPECT_TRUE(label->mUIContainer->activeSelf());
    EXPECT_EQ(TextOf(label->mTxtLevel), "LV1");
    EXPECT_TRUE(label->mPrestigeBadge->activeSelf());
    EXPECT_EQ(TextOf(label->mTxtPrestige), "1");
    EXPECT_EQ(TextOf(label->mTxtCoin), Util::ShortStr(floor1->UpgradeCost()));

    // Standing on after the step buys nothing until the joystick moves.
    Stand(Trigger(1, "Pad"), 20);
    EXPECT_DOUBLE_EQ(Coins(), price * 2);
    person->Move({1, 0});
    Stand(Trigger(1, "Pad"), 2);
    EXPECT_GT(floor1->SpentCoin(), 0) << "now paying towards level 2";
}

// A popup the game opens by itself lets go of the joystick wherever the avatar stands; on a
// prestige pad that must not start the floor over. The floor's own pads pay on as before.
TEST_F(PrestigePadTest, APopupOverThePrestigePadHoldsItsPaymentUntilItCloses) {
    StartWith({{10, 0}, {5, 0}});
    FloorInfo* floor1 = Factory(1).FloorByNum(1);
    FloorInfo* floor2 = Factory(1).FloorByNum(2);
    SetCoins(floor1->PrestigeCost() * 3);
    auto& open = Vornex::UI::WindowMgr::Instance().openList;
    open.push_back("CollectAllWindow");
    Stand(Trigger(1, "PrestigePad"), 12);
    EXPECT_EQ(floor1->SpentCoin(), 0) << "nothing paid while the popup is up";
    EXPECT_EQ(floor1->PrestigeLv(), 0);
    Stand(Trigger(2, "Pad"), 2);
    EXPECT_GT(floor2->SpentCoin(), 0) << "a level pad pays under the popup as it always did";

    std::erase(open, std::string("CollectAllWindow"));
    Stand(Trigger(1, "PrestigePad"), 12);
    EXPECT_EQ(floor1->PrestigeLv(), 1) << "once it closes the prestige is paid as usual";
}

}  // namespace
