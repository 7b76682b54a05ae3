#include "game/windows/SaveStatusTip.h"

#include "GameWindowFixture.h"
#include "engine/core/Application.h"
#include "engine/store/PlayerPrefs.h"

#include <gtest/gtest.h>

namespace {

// A back end whose commits fail while `failing` is set, as a full disk makes them, or as a lock
// held by another program does when `busy` is set too.
class SwitchableBackend final : public engine::PrefsBackend {
public:
    explicit SwitchableBackend(bool& failing, bool& busy) : mFailing(failing), mBusy(busy) {}
    std::vector<engine::PrefsEntry> LoadAll() override { return {}; }
    bool Apply(const engine::PrefsChangeSet&, std::string& error) override {
        if (mFailing) error = mBusy ? "database is locked" : "disk full";
        return !mFailing;
    }
    bool LastFailureWasBusy() const override { return mFailing && mBusy; }
    std::string Describe() const override { return "switchable"; }

private:
    bool& mFailing;
    bool& mBusy;
};

class SaveStatusTipTest : public testsupport::GameWindowFixture {
protected:
    void TearDown() override {
        SaveStatusTip::Stop();
        engine::PlayerPrefs::UseMemory();
        GameWindowFixture::TearDown();
    }
    bool failing = false;
    bool busy = false;
};

TEST_F(SaveStatusTipTest, ToastTellsThePlayerWheneverSavingStartsToFail) {
    const std::string text = "Storage problem: progress is not being saved";
    MsgTipWindow* tip = MsgTipWindow::Instance();
    ASSERT_TRUE(tip && tip->txtTitle);
    engine::PlayerPrefs::UseBackend(std::make_unique<SwitchableBackend>(failing, busy));
    failing = true;
    engine::PlayerPrefs::SetInt("Coin", 1);
    engine::PlayerPrefs::Commit();

    // Already failing when the game comes up: shown at once.
    SaveStatusTip::Start();
    EXPECT_TRUE(tip->hasOpen);
    EXPECT_EQ(tip->txtTitle->text(), text);
    RunFrames(150);
    EXPECT_FALSE(tip->hasOpen);

    // Repeated failures do not repeat it; recovering and failing again does.
    engine::PlayerPrefs::Commit();
    EXPECT_FALSE(tip->hasOpen);
    failing = false;
    engine::PlayerPrefs::Commit();
    EXPECT_FALSE(tip->hasOpen);
    failing = true;
    engine::PlayerPrefs::SetInt("Coin", 2);
    engine::PlayerPrefs::Commit();
    EXPECT_TRUE(tip->hasOpen);

    // A player coming back to a game that still cannot save is told again.
    RunFrames(150);
    engine::Application::NotifyFocus(false);
    EXPECT_FALSE(tip->hasOpen);
    engine::Application::NotifyFocus(true);
    EXPECT_TRUE(tip->hasOpen);
}

TEST_F(SaveStatusTipTest, LockedStoreIsSaidOnceHoweverOftenItIsTaken) {
    MsgTipWindow* tip = MsgTipWindow::Instance();
    ASSERT_TRUE(tip && tip->txtTitle);
    engine::PlayerPrefs::UseBackend(std::make_unique<SwitchableBackend>(failing, busy));
    SaveStatusTip::Start();
    EXPECT_FALSE(tip->hasOpen);
    failing = busy = true;
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        engine::PlayerPrefs::SetInt("Coin", round);
        engine::PlayerPrefs::Commit();
        EXPECT_EQ(engine::PlayerPrefs::Status(), engine::PrefsStatus::Busy);
        EXPECT_EQ(tip->hasOpen, round == 0);
        if (round == 0) {
            EXPECT_EQ(tip->txtTitle->text(), "Storage busy");
        }
        RunFrames(150);
        engine::Application::NotifyFocus(false);
        engine::Application::NotifyFocus(true);
        EXPECT_FALSE(tip->hasOpen);
        failing = false;
        engine::PlayerPrefs::Commit();
        EXPECT_EQ(engine::PlayerPrefs::Status(), engine::PrefsStatus::Saved);
        failing = true;
    }
}

}  // namespace
