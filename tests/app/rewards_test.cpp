/*
 * Boots the whole game without a window and checks what its rewards pay: time away, flying offers,
 * the advert buttons of the right column and the prize wheel. Listeners on both balances keep the
 * latest change, and a listener for flying icons pairs that change with the announcement, which
 * tells a reward from the income robots bring in meanwhile. Tests tap buttons through pointer
 * input, or call a handler directly where no frame may pass between two readings, and then run
 * frames to let simulated time go by. Coin amounts are mostly stated as seconds of base income,
 * read once at set-up.
 */
#include "app/Game.h"
#include "app/Launch.h"
#include "engine/core/Random.h"
#include "engine/core/WallClock.h"
#include "engine/input/Input.h"
#include "engine/platform/App.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/Send.h"
#include "framework/core/Util.h"
#include "framework/ui/WindowMgr.h"
#include "game/economy/CurrencyType.h"
#include "game/economy/DataMgr.h"
#include "game/economy/FactoryMgr.h"
#include "game/economy/ShopMgr.h"
#include "game/economy/UpgradeMgr.h"
#include "game/goals/SpinMgr.h"
#include "game/windows/CollectAllWindow.h"
#include "game/windows/FlyRewardView.h"
#include "game/windows/FlyRewardWindow.h"
#include "game/windows/FlyWrapperWindow.h"
#include "game/windows/MsgTipWindow.h"
#include "game/windows/OfflineWindow.h"
#include "game/windows/SpinWindow.h"
#include "game/windows/main/MainWindow.h"
#include "game/world/RewardAd.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <vector>

namespace {

using Vornex::UI::WindowMgr;

// The whole game started headless until it runs, with the wall clock frozen so that time away is
// exactly what a test says. Frames are a quarter of a second: the rewards' timers run for minutes.
class RewardsTest : public testing::Test {
protected:
    // Game seconds per frame. Seconds() divides by it, so 2.5 seconds are 10 frames.
    static constexpr double kDt = 0.25;

    void SetUp() override {
        Launch::SetPlayStartAnim(false);
        app = std::make_unique<engine::App>(std::make_unique<engine::HeadlessPlatform>(kDt),
                                            engine::AppConfig{.maxFrames = 100000});
        app->Init(nullptr);
        // Set before the scene is built, so that what the game reads while it starts and what
        // AwayFor adds later count from the same instant.
        engine::WallClock::Set(1767225600.0);
        engine::App::Enable(engine::EngineSystem::Tweens);
        RegisterAllComponents();
        BuildMainScene();
        // Loading is spread over frames. It gets at most 40 of them, ten game seconds, and the
        // loop ends at the first one that finds it done. If it never is, the assert below keeps
        // the test body from running at all.
        for (int i = 0; i < 40 && !Launch::Instance()->inited; ++i) app->RunFrame();
        ASSERT_TRUE(Launch::Instance()->inited);
        Frames(4);  // the loading screen fades out
        data = DataMgr::Instance();
        ASSERT_TRUE(data);
        // The unit of the expected coin amounts. With an income of zero those expectations would
        // hold even if nothing were paid, hence the assert below.
        income = FactoryMgr::Instance().IncomeBasePerSec();
        ASSERT_GT(income, 0);
        // Robots pay at the gate all the while, so a reward is told by the change of balance
        // that goes with its flight of icons.
        coinChanges = data->KeyCoinProp->OnChange.Add([this](double now, double old) {
            // The other currency is set to zero, so lastChange describes the latest change alone
            // and never mixes a coin payment with an earlier diamond one.
            lastChange = {now - old, 0};
        });
        diamondChanges = data->KeyDiamondProp->OnChange.Add([this](double now, double old) {
            lastChange = {0, now - old};
        });
        // Relies on a reward being booked before its flight is announced, because lastChange then
        // still holds that reward. If 2000 coins are added and the message follows, the flight is
        // stored with 2000 coins and 0 diamonds. A robot's payment changes lastChange too, but
        // brings no flight of its own into the list unless it sends this message.
        flyCoins =
            Send::Subscribe(SendType::ShowFlyCoin, BroadcastCallBack([this](const MsgPayload& p) {
                                flights.push_back({MsgArg<CurrencyType>(p, 0), MsgArg<int>(p, 2),
                                                   lastChange.coins, lastChange.diamonds});
                            }));
    }
    void TearDown() override {
        // The advert answer is set through a free function and not held by this fixture, so it is
        // put back here for the next test.
        SetRewardADWatchedAtOnce(false);
        // The callbacks write into this fixture, so they are dropped before the app goes and
        // nothing it does on its way out can call them.
        flyCoins = {};
        coinChanges = {};
        diamondChanges = {};
        app.reset();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) app->RunFrame();
    }
    // Rounds up to whole frames, so at least the given time passes: 0.6 seconds become 3 frames,
    // which is 0.75. Zero or a negative time runs no frame.
    void Seconds(double s) { Frames(static_cast<int>(std::ceil(s / kDt))); }
    /// A press and a release on the middle of the element, as a finger does.
    void Tap(const engine::Component* element) {
        // A failed assert leaves only this helper, so the calling test is marked as failed but
        // runs on.
        ASSERT_TRUE(element);
        // Taken once, before the press, so that press and release hit the same spot even if the
        // element moves in the frame between.
        const engine::Vector2 at =
            element->gameObject()->GetComponent<engine::RectTransform>()->ScreenPosition();
        engine::Input::FeedPointer(engine::PointerPhase::Down, at);
        // Press and release get a frame each, so that the game handles the press before the
        // release arrives.
        Frames(1);
        engine::Input::FeedPointer(engine::PointerPhase::Up, at);
        Frames(1);
    }
    /// The game loses focus, the clock moves on, and it comes back.
    void AwayFor(double seconds) {
        // No frame runs between leaving and coming back. Robots therefore earn nothing meanwhile,
        // and the difference in balance is the pay for time away alone. A negative time sets the
        // clock back.
        data->OnPause(true);
        engine::WallClock::AddOffset(seconds);
        data->OnPause(false);
    }
    double Coins() const { return data->KeyCoinProp->Val(); }
    double Diamonds() const { return data->KeyDiamondProp->Val(); }
    std::string Toast() {
        // Gives an empty text when the tip does not exist or is closed, so expecting "" means that
        // no message is on screen.
        MsgTipWindow* tip = MsgTipWindow::Instance();
        return tip && tip->hasOpen ? tip->txtTitle->text() : "";
    }
    static bool IsOpen(std::string_view key) { return WindowMgr::Instance().IsOpen(key); }

    struct Change {
        double coins = 0, diamonds = 0;
    };
    // One announced flight of icons. The count is the number of icons, not the amount: the coin
    // rewards checked here fly 20 whatever they pay, while a diamond prize flies one for each
    // diamond.
    struct Flight {
        CurrencyType type;
        int count;
        double coins, diamonds;  // the balance change just before it
    };
    Change lastChange;
    engine::Subscription coinChanges, diamondChanges;
    std::unique_ptr<engine::App> app;
    // Not owned. It belongs to the running game and must not be used once TearDown has reset the
    // app.
    DataMgr* data = nullptr;
    double income = 0;
    engine::Subscription flyCoins;
    std::vector<Flight> flights;
};

TEST_F(RewardsTest, TimeAwayPaysATenthAtOnceAndOffersTheRestFromAMinuteOn) {
    // A tenth of the time is credited at once, up to 30 seconds' worth. Above 60 seconds the
    // window also offers the whole time, not what is left after the tenth, up to 300. So 200
    // seconds credit 20 and offer 200, while 1000 credit 30 instead of 100 and offer 300. The pair
    // 60 and 61 pins the threshold, and a clock set back by 500 pays nothing.
    struct Case {
        double away;
        double credited;  // seconds of base income paid at once
        bool window;
        double offered;  // seconds of base income in the window
    } cases[] = {{30, 3, false, 0},    {60, 6, false, 0},     {61, 6.1, true, 61},
                 {200, 20, true, 200}, {1000, 30, true, 300}, {-500, 0, false, 0}};
    OfflineWindow* offline = OfflineWindow::Instance();
    ASSERT_TRUE(offline && offline->txtCount && offline->txtCost);
    for (const Case& c : cases) {
        const double before = Coins();
        AwayFor(c.away);
        EXPECT_NEAR(Coins() - before, income * c.credited, 1e-6) << c.away;
        EXPECT_EQ(IsOpen("OfflineWindow"), c.window) << c.away;
        if (c.window) {
            EXPECT_DOUBLE_EQ(offline->reward, income * c.offered);
            // The window tells what is already in the balance and what each button adds.
            EXPECT_EQ(offline->txtCount->text(), Util::ShortStr(income * c.credited, true));
            // The buttons multiply the offer, not the part already credited: after 200 seconds the
            // advert promises 400 seconds' worth and the diamonds 600, both on top of the 20 in
            // the balance.
            EXPECT_EQ(offline->txtADAdds->text(), "+" + Util::ShortStr(income * c.offered * 2));
            EXPECT_EQ(offline->txtDiamondAdds->text(),
                      "+" + Util::ShortStr(income * c.offered * 3));
            EXPECT_EQ(offline->txtCost->text(), "50");
        }
        // Also called in the cases that never opened it, so that each case starts with the window
        // closed.
        WindowMgr::Instance().CloseWindow<OfflineWindow>();
        Frames(4);
    }
}

TEST_F(RewardsTest, TheOfflineWindowCollectsTwiceForAnAdvertThriceForDiamondsAndNothingOnClose) {
    OfflineWindow* offline = OfflineWindow::Instance();
    // Below the cap of 300 seconds, so the whole time away is offered and the multiples can be
    // checked exactly.
    const double offer = income * 200;
    // Each case comes back after the same 200 seconds with its own purse and advert answer and
    // taps one button. With 49 diamonds the purse is one short of the price of 50, so the offer
    // must be refused, stay open and cost nothing. Closing with 80 shows that a full purse is not
    // touched unasked.
    struct Case {
        const char* name;
        bool advert;
        double diamonds;
        double paid;  // times the offer
        double spent;
        const char* toast;
        bool staysOpen;
    } cases[] = {
        {"advert", true, 0, 2, 0, "", false},
        {"no advert", false, 0, 0, 0, "Please wait, AD not ready", true},
        {"diamonds", false, 80, 3, 50, "", false},
        {"too few diamonds", false, 49, 0, 0, "Not much diamonds", true},
        {"close", false, 80, 0, 0, "", false},
    };
    for (const Case& c : cases) {
        // Brings the purse to exactly the case's number, whatever the case before left. After the
        // diamonds case 80 - 50 = 30 remain, so the next one adds 19 to reach 49.
        data->AddDiamond(c.diamonds - Diamonds());
        SetRewardADWatchedAtOnce(c.advert);
        AwayFor(200);
        ASSERT_TRUE(IsOpen("OfflineWindow")) << c.name;
        Frames(2);  // past the opening
        // Forgets whatever was announced up to here, so that the flights counted below come from
        // the tap.
        flights.clear();
        const std::string name = c.name;
        if (name == "advert" || name == "no advert")
            Tap(offline->btnAD.Get());
        else if (name == "close")
            Tap(offline->btnClose.Get());
        else
            Tap(offline->btnDiamond.Get());
        EXPECT_DOUBLE_EQ(Diamonds(), c.diamonds - c.spent) << c.name;
        EXPECT_EQ(Toast(), c.toast) << c.name;
        EXPECT_EQ(IsOpen("OfflineWindow"), c.staysOpen) << c.name;
        // A refused or closed offer must show no flying icons either, not just leave the balance
        // alone.
        ASSERT_EQ(flights.size(), c.paid > 0 ? 1u : 0u) << c.name;
        if (c.paid > 0) {
            // Read from the flight and not from the balance, because the tap runs two frames in
            // which robots may pay as well.
            EXPECT_NEAR(flights[0].coins, offer * c.paid, 1e-6) << c.name;
            EXPECT_EQ(flights[0].type, CurrencyType::Cash);
            EXPECT_EQ(flights[0].count, 20);
        }
        WindowMgr::Instance().CloseWindow<OfflineWindow>();
        Seconds(2.5);  // the toast goes too
    }
}

TEST_F(RewardsTest, FlyingRewardsKeepComingEveryTwoMinutesWithoutOneOnScreen) {
    FlyWrapperWindow* wrapper = FlyWrapperWindow::Instance();
    ASSERT_TRUE(wrapper && wrapper->hasOpen && wrapper->flyRewardProxy);
    FlyRewardView* fly = wrapper->flyRewardProxy.Get();
    ASSERT_FALSE(fly->IsShown());

    // Two rounds of: two minutes without one, thirty seconds on screen, the flight out.
    for (int round = 1; round <= 2; ++round) {
        // The timer has already counted through set-up, or through the end of the round before, so
        // only the rest is waited for, less half a second to see that nothing comes early.
        Seconds(DataMgr::MAX_SHOW_FLY_TIME - data->curShowFlyTime() - 0.5);
        EXPECT_FALSE(fly->IsShown()) << round;
        // The missing half second and one frame more, so that the limit is passed whichever way
        // the last step rounds.
        Seconds(0.5 + kDt);
        EXPECT_TRUE(fly->IsShown()) << round;
        EXPECT_TRUE(data->IsShowFly()) << round;
        Seconds(FlyRewardView::REWARD_DISAPPEAR_TIME - 1);
        EXPECT_TRUE(fly->IsShown()) << round << ": still wandering";
        EXPECT_FALSE(fly->isRecycle);
        // The last second of the stay, the flight out and two frames to spare.
        Seconds(1 + FlyRewardView::LEAVE_TIME + 0.5);
        EXPECT_FALSE(fly->IsShown()) << round << ": flown out";
        EXPECT_FALSE(data->IsShowFly()) << round << ": the timer counts again";
    }

    // A tapped one goes at once, opens its offer and lets the timer count again too.
    Seconds(DataMgr::MAX_SHOW_FLY_TIME + 3);
    ASSERT_TRUE(fly->IsShown());
    // Minutes of robots leave more piles than the avatar fetched: their offer is put off first.
    if (IsOpen("CollectAllWindow")) {
        Tap(CollectAllWindow::Instance()->btnLater.Get());
        Seconds(0.5);
    }
    Tap(fly->btnReward.Get());
    EXPECT_FALSE(fly->IsShown());
    EXPECT_FALSE(data->IsShowFly());
    EXPECT_TRUE(IsOpen("FlyRewardWindow"));
    // The view keeps its kind after it is hidden, so the opened offer can still be compared with
    // it.
    EXPECT_EQ(FlyRewardWindow::Instance()->curRewardType, fly->curRewardType);
}

TEST_F(RewardsTest, TheFlyingObjectWandersSideToSideAndOffersNoBoostWhileOneRuns) {
    FlyRewardView* fly = FlyWrapperWindow::Instance()->flyRewardProxy.Get();
    // A fixed seed repeats the same draws on each run. Without it, finding both kinds among twenty
    // would be a matter of luck.
    engine::Random::InitState(11);
    auto offers = [&](int times) {
        std::vector<FlyRewardType> seen;
        for (int i = 0; i < times; ++i) {
            // The message makes the view draw anew even while it is already shown, so twenty draws
            // need no frame between them.
            Send::SendMsg(SendType::ShowFlyReward);
            seen.push_back(fly->curRewardType);
            const std::string shown =
                fly->curRewardType == FlyRewardType::Boost ? "Bonus_2" : "Bonus_3";
            // Checks the hidden models as well as the shown one, so a model left on from an
            // earlier draw fails too.
            for (auto& model : fly->rewardModelList)
                EXPECT_EQ(model->gameObject()->activeSelf(), model->gameObject()->name() == shown);
        }
        return seen;
    };
    std::vector<FlyRewardType> seen = offers(20);
    EXPECT_NE(std::count(seen.begin(), seen.end(), FlyRewardType::Boost), 0);
    EXPECT_NE(std::count(seen.begin(), seen.end(), FlyRewardType::Coin), 0);
    // The profit offer is opened from the right column, and the flying object is not to draw it.
    EXPECT_EQ(std::count(seen.begin(), seen.end(), FlyRewardType::Profit), 0);
    // While a boost runs the draw has only cash left to give, so all twenty must be coins.
    data->OpenBoost();
    seen = offers(20);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), FlyRewardType::Coin), 20);

    // Entering from the right, it then stops on alternate sides of the screen.
    Send::SendMsg(SendType::ShowFlyReward);
    EXPECT_GT(fly->CurrentPos().x, 0);
    Seconds(FlyRewardView::ENTER_TIME + 0.25);
    for (int wander = 0; wander < 3; ++wander) {
        // One move, then one wait. The position is read between the two, when the object has
        // arrived and stands still.
        Seconds(FlyRewardView::ANIM_TIME);
        const float x = fly->CurrentPos().x;
        // The object stops at the target as KeepInFreeArea adjusts it, which need not be repePos
        // itself. Only the distance from the middle is compared here; the side is checked against
        // dir below.
        EXPECT_NEAR(std::fabs(x), std::fabs(fly->KeepInFreeArea(fly->repePos).x), 1e-3f)
            << wander;
        EXPECT_EQ(x > 0, fly->dir > 0) << wander;
        Seconds(FlyRewardView::WAIT_TIME);
    }
}

TEST_F(RewardsTest, TheRightColumnOpensEachAdvertOfferAndAWatchedAdvertGrantsIt) {
    MainRightView* right = MainWindow::Instance()->mMainRightView.Get();
    FlyRewardWindow* window = FlyRewardWindow::Instance();
    ASSERT_TRUE(right && window && window->txtTitle && window->txtDesc && window->txtReward);
    // Five minutes of base income, raised by the free-cash profit of the current factory. A profit
    // of 0 gives 300 seconds' worth, one of 0.5 would give 450.
    const double freeCash = income * 300 *
                            (1 + UpgradeMgr::Instance().GetProfit(
                                     ProfitType::FreeCash, FactoryMgr::Instance().CurFactoryID()));
    struct Case {
        engine::Component* button;
        const char* title;
        const char* desc;  // "" for the cash offer, which shows its amount instead
    } cases[] = {{right->btnCoins.Get(), "Free Cash", ""},
                 {right->btnBoost.Get(), "Boost", "SPEED UP FOR 30 SEC!"},
                 {right->btnProfitMulti->btnMain.Get(), "Profit", "PROFIT X2"}};
    for (const Case& c : cases) {
        // Without an advert the offer stays.
        SetRewardADWatchedAtOnce(false);
        Tap(c.button);
        ASSERT_TRUE(IsOpen("FlyRewardWindow")) << c.title;
        Seconds(0.5);
        EXPECT_EQ(window->txtTitle->text(), c.title);
        // The first character of desc decides both checks, so exactly one of the two labels may be
        // visible.
        EXPECT_EQ(window->txtDesc->gameObject()->activeSelf(), *c.desc != 0) << c.title;
        EXPECT_EQ(window->txtReward->gameObject()->activeSelf(), *c.desc == 0) << c.title;
        if (*c.desc)
            EXPECT_EQ(window->txtDesc->text(), c.desc);
        else
            EXPECT_EQ(window->txtReward->text(), Util::ShortStr(freeCash, false));
        Tap(window->btnSumit.Get());
        EXPECT_EQ(Toast(), "Please wait, AD not ready") << c.title;
        EXPECT_TRUE(IsOpen("FlyRewardWindow")) << c.title;

        // The same open window is tried again, now with an advert, which shows that the refusal
        // did not use up the offer.
        SetRewardADWatchedAtOnce(true);
        const double coins = Coins();
        flights.clear();
        window->OnAdClick();  // within one frame, so no robot pays meanwhile
        EXPECT_FALSE(IsOpen("FlyRewardWindow")) << c.title;
        // Boost and profit grant a state and no coins, so their balance must not move. The states
        // themselves are checked after the loop.
        EXPECT_NEAR(Coins() - coins, *c.desc ? 0 : freeCash, 1e-6) << c.title;
        EXPECT_EQ(flights.size(), *c.desc ? 0u : 1u) << c.title;
        // Lets the toast go before the next button is tapped. It is also short enough for the
        // boost to last: about 6.5 seconds pass between its advert and the final check, out of its
        // 30.
        Seconds(2.5);
    }
    // What the three adverts granted.
    EXPECT_TRUE(data->BoostOpen());
    // A multiplier of 1 leaves income as it is, so any other value shows that the profit offer
    // took hold.
    EXPECT_NE(ShopMgr::Instance().mStateProfitMulti.Val(), 1.0f);
}

TEST_F(RewardsTest, TheFreeCashAdvertPaysFiveMinutesOfBaseIncome) {
    SetRewardADWatchedAtOnce(true);
    FlyRewardWindow* window = FlyRewardWindow::Instance();
    window->OpenWindow(FlyRewardType::Coin);
    Seconds(0.5);
    const double coins = Coins();
    window->OnAdClick();
    // Two separate checks: the balance against what the window promised, then the promise against
    // base income. A window that shows one amount and pays another fails the first.
    EXPECT_NEAR(Coins() - coins, window->reward, 1e-6);
    EXPECT_NEAR(window->reward, income * 300, 1e-6) << "no free-cash research yet";
    ASSERT_EQ(flights.size(), 1u);
    EXPECT_EQ(flights[0].type, CurrencyType::Cash);
    EXPECT_EQ(flights[0].count, 20);
}

TEST_F(RewardsTest, ASpinTurnsTheDrawnSlotUnderThePointerAndPaysItsPrize) {
    MainRightView* right = MainWindow::Instance()->mMainRightView.Get();
    Tap(right->btnSpin.Get());
    ASSERT_TRUE(IsOpen("SpinWindow"));
    SpinWindow* spin = SpinWindow::Instance();
    const std::vector<SpinInfo>& infos = SpinMgr::Instance().infoList;
    ASSERT_EQ(spin->viewList.size(), infos.size()) << "one slot per table row";
    // Slots are spread evenly in table order, each turned further the negative way. With eight
    // rows, slot 1 would stand at -45 degrees and slot 2 at -90.
    for (size_t i = 0; i < infos.size(); ++i)
        EXPECT_FLOAT_EQ(spin->viewList[i].angle, -360.0f * i / infos.size());
    Seconds(0.5);

    // No advert: no turn.
    Tap(spin->btnSpin.Get());
    EXPECT_EQ(Toast(), "Please wait, AD not ready");
    // A tweener exists only while the wheel turns, so its absence shows that the refused tap
    // started nothing.
    EXPECT_FALSE(spin->tweener);

    SetRewardADWatchedAtOnce(true);
    std::set<RewardType> seen;
    for (int round = 0; round < 8; ++round) {
        // Each round has its own seed, so the rounds can draw different slots and still repeat on
        // each run.
        engine::Random::InitState(100 + round);
        flights.clear();
        Tap(spin->btnSpin.Get());
        ASSERT_TRUE(spin->tweener) << round;
        Seconds(SpinWindow::SPIN_TIME / 2);
        EXPECT_TRUE(spin->tweener) << "still turning";
        // The prize is drawn when the turn starts but must not be paid before it ends, or the
        // balance would give the result away.
        EXPECT_TRUE(flights.empty()) << "paid when it stops";
        Seconds(SpinWindow::SPIN_TIME / 2 + 0.5);
        ASSERT_FALSE(spin->tweener) << round;

        // The slot under the pointer is the one whose turn the wheel's undoes.
        const float wheel = spin->spinParent->localEulerAngles().z;
        const SpinView* top = nullptr;
        for (const SpinView& view : spin->viewList) {
            // The remainder lies between -180 and 180, so full turns drop out. With the wheel at
            // 90, a slot at -90 gives 0 and is on top, while one at -45 gives 45 and is not. The
            // half degree below allows for rounding.
            const float rest = std::remainder(wheel + view.angle, 360.0f);
            if (std::fabs(rest) < 0.5f) top = &view;
        }
        ASSERT_TRUE(top && top->spinInfo) << round << " wheel at " << wheel;
        const RefSpin& prize = *top->spinInfo->refSpin;
        ASSERT_EQ(flights.size(), 1u);
        const Flight& paid = flights[0];
        switch (prize.RewardType) {
            case RewardType::Coin:
                // For coins the table's value counts seconds of base income. For diamonds it is
                // the amount itself.
                EXPECT_NEAR(paid.coins, prize.Value * income, 1e-6) << round;
                EXPECT_EQ(paid.type, CurrencyType::Cash);
                EXPECT_EQ(paid.count, 20);
                break;
            case RewardType::Diamond:
                EXPECT_DOUBLE_EQ(paid.diamonds, prize.Value) << round;
                EXPECT_EQ(paid.type, CurrencyType::Diamond);
                EXPECT_EQ(paid.count, prize.Value);
                break;
            case RewardType::Item:
                // One of the other prizes, paid and named.
                EXPECT_TRUE(paid.coins > 0 || paid.diamonds > 0) << round;
                // A search from the end limited to position 0 can match only at the start, so this
                // is a test for the prefix.
                EXPECT_EQ(Toast().rfind("Mystery prize: ", 0), 0u) << Toast();
                break;
        }
        seen.insert(prize.RewardType);
    }
    // Without this, a wheel that stops on one kind of prize each time would pass all the rounds.
    EXPECT_GE(seen.size(), 2u) << "the draws reach more than one kind of prize";
}

TEST_F(RewardsTest, TheMysterySlotPaysAnotherPrizeAndSaysWhichOnceTheWheelStops) {
    WindowMgr::Instance().OpenWindow<SpinWindow>();
    Frames(2);
    SpinWindow* spin = SpinWindow::Instance();
    int mystery = 0;
    // The slot is looked up in the table and not fixed here. Zero stands for none found, which the
    // assert below catches.
    for (const SpinInfo& info : SpinMgr::Instance().infoList)
        if (info.refSpin->RewardType == RewardType::Item) mystery = info.refSpin->Index;
    ASSERT_NE(mystery, 0) << "the shipped wheel has a mystery slot";
    for (int round = 0; round < 6; ++round) {
        flights.clear();
        // The same seed is set twice: first to learn which prize the draw yields, then again so
        // that the draw inside OnSpinEnd yields the same one. A random number taken by OnSpinEnd
        // before its own draw would break the match.
        engine::Random::InitState(static_cast<uint32_t>(100 + round));
        const SpinInfo* prize = SpinMgr::Instance().DrawMysteryPrize();
        ASSERT_TRUE(prize);
        engine::Random::InitState(static_cast<uint32_t>(100 + round));
        // Called directly with the slot's index, as if the wheel had just stopped there, so no
        // turn has to be waited for.
        spin->OnSpinEnd(mystery);
        ASSERT_EQ(flights.size(), 1u);
        EXPECT_EQ(Toast(), SpinWindow::MysteryText(*prize));
        // GetRewardValue is the amount to pay, with base income already counted in for coins, so
        // unlike refSpin->Value it is not multiplied here.
        if (prize->refSpin->RewardType == RewardType::Diamond)
            EXPECT_DOUBLE_EQ(flights[0].diamonds, prize->GetRewardValue());
        else
            EXPECT_NEAR(flights[0].coins, prize->GetRewardValue(), 1e-6);
    }
}

}  // namespace
