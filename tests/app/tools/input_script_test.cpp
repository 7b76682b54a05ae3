/*
 * Covers input scripts in two stages: text turned into timed commands, then those commands played
 * into a booted game. The parser tests need no game and look at fields and error texts. The
 * fixture parses a script, boots the game and starts a player, after which the tests step frames
 * and watch the joystick, the touch speed and the log. Script times and engine time share one
 * scale, so the moments checked follow from adding up the script's waits and durations.
 */
#include "app/Launch.h"
#include "app/tools/BootedGameTest.h"
#include "app/tools/InputScript.h"
#include "engine/core/Log.h"
#include "game/economy/DataMgr.h"
#include "game/windows/VirtualJoystickWindow.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using tools::InputCommand;
using Kind = InputCommand::Kind;

// Each case checks the last command of its script, the lines before it serving to move the clock.
// "wait" adds to the clock, "at" sets it, and a gesture's own duration counts too: after "tap 1 1
// 0.25" the debug entry is due at 0.25.
TEST(InputScript, ParsesEachCommandOnTheScriptsClock) {
    struct Case {
        const char* text;
        Kind kind;
        double at;
        std::function<void(const InputCommand&)> check;
    } cases[] = {
        {"tap 10 20", Kind::Tap, 0,
         [](const InputCommand& c) {
             EXPECT_EQ(c.from.Resolve(100, 100), engine::Vector2(10, 20));
             EXPECT_DOUBLE_EQ(c.seconds, 0.05);
         }},
        {"wait 1.5\ntap 50% 25% 0.2", Kind::Tap, 1.5,
         [](const InputCommand& c) {
             // Percentages resolve against the size given: 50% of 1080 is 540 and 25% of 1920 is
             // 480. Plain numbers ignore the size, as the case resolving against 0 by 0 shows.
             EXPECT_EQ(c.from.Resolve(1080, 1920), engine::Vector2(540, 480));
             EXPECT_DOUBLE_EQ(c.seconds, 0.2);
         }},
        {"# a comment\n\ndrag 1 2 3 4 0.5   # trailing note", Kind::Drag, 0,
         [](const InputCommand& c) {
             // Comment lines and blank lines count, so reported numbers match the text as written.
             EXPECT_EQ(c.line, 3);
             EXPECT_EQ(c.to.Resolve(9, 9), engine::Vector2(3, 4));
             EXPECT_DOUBLE_EQ(c.seconds, 0.5);
         }},
        {"key down W", Kind::Key, 0,
         [](const InputCommand& c) {
             EXPECT_EQ(c.key, engine::KeyCode::W);
             EXPECT_TRUE(c.down);
         }},
        {"key up left", Kind::Key, 0,
         [](const InputCommand& c) { EXPECT_EQ(c.key, engine::KeyCode::LeftArrow); }},
        {"at 2\njoystick 0.5 -1 3", Kind::Joystick, 2,
         [](const InputCommand& c) {
             EXPECT_EQ(c.tilt, engine::Vector2(0.5f, -1));
             EXPECT_FALSE(c.hasFrom);
             EXPECT_DOUBLE_EQ(c.seconds, 3);
         }},
        {"joystick 1 0 1 100 200", Kind::Joystick, 0,
         [](const InputCommand& c) {
             EXPECT_TRUE(c.hasFrom);
             EXPECT_EQ(c.from.Resolve(0, 0), engine::Vector2(100, 200));
         }},
        {"tap 1 1 0.25\ndebug 加钱", Kind::Debug, 0.25,
         [](const InputCommand& c) { EXPECT_EQ(c.label, "加钱"); }},
        {"debug   Open Boost  ", Kind::Debug, 0,
         [](const InputCommand& c) { EXPECT_EQ(c.label, "Open Boost"); }},
        {"press 5 5", Kind::Press, 0, nullptr},
        {"move 5 6", Kind::Move, 0, nullptr},
        {"release 5 6", Kind::Release, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        tools::InputScriptParse r = tools::ParseInputScript(c.text);
        ASSERT_TRUE(r.ok) << r.error;
        ASSERT_FALSE(r.commands.empty());
        const InputCommand& last = r.commands.back();
        EXPECT_EQ(last.kind, c.kind);
        EXPECT_DOUBLE_EQ(last.at, c.at);
        if (c.check) c.check(last);
    }
}

// One bad line refuses the whole script: no commands come back, even when valid lines stand before
// it. The clock cannot run backwards, so "at 1" after "wait 3" is an error.
TEST(InputScript, ABadLineIsRefusedByItsNumber) {
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"tapp 1 2", "line 1: unknown command 'tapp'"},
        {"wait 1\ntap 1", "line 2: expects 'tap X Y [HOLD]'"},
        {"tap x 2", "line 1: 'x' is not a coordinate"},
        {"tap 1 2 -1", "line 1: '-1' is not a time"},
        {"drag 1 2 3 4 0", "line 1: '0' is not a time in seconds above 0"},
        {"key press w", "line 1: expects 'key down|up NAME'"},
        {"\n\nkey down hyper", "line 3: unknown key 'hyper'"},
        {"joystick up 1 2", "line 1: 'up 1' is not a joystick vector"},
        {"joystick 1 0", "line 1: expects 'joystick DX DY SECONDS [X Y]'"},
        {"debug", "line 1: expects 'debug LABEL'"},
        {"wait 3\nat 1", "line 2: at 1 is earlier than the script's time 3"},
        {"wait soon", "line 1: 'soon' is not a time"},
        {"tap 1,5 2", "line 1: '1,5' is not a coordinate"},
    };
    for (const Case& c : cases) {
        tools::InputScriptParse r = tools::ParseInputScript(c.text);
        EXPECT_FALSE(r.ok) << c.text;
        // Only part of the message is compared, so the parser may add text around it.
        EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
        EXPECT_TRUE(r.commands.empty());
    }
    tools::InputScriptParse missing = tools::LoadInputScript("/definitely/not/here.txt");
    EXPECT_FALSE(missing.ok);
    EXPECT_NE(missing.error.find("cannot read /definitely/not/here.txt"), std::string::npos);
}

// Boots the game with a script player attached, so that stepping frames also plays the script.
class ScriptedGameTest : public testsupport::BootedGameTest {
protected:
    void BootWithScript(const std::string& script) {
        // Parsing comes first, so a faulty script fails before a game is booted. A fatal assertion
        // returns from this helper only, not from the test that called it.
        tools::InputScriptParse r = tools::ParseInputScript(script);
        ASSERT_TRUE(r.ok) << r.error;
        Boot();
        player = std::make_unique<tools::InputScriptPlayer>(r.commands);
        player->Start();
    }
    void TearDown() override {
        // The player goes first, in the reverse of the order in which BootWithScript set things
        // up.
        player.reset();
        BootedGameTest::TearDown();
    }
    std::unique_ptr<tools::InputScriptPlayer> player;
};

TEST_F(ScriptedGameTest, ATapOnTheSceneSpeedsUpWhileADragSteersInstead) {
    // The tables load within the first second; both gestures land on the joystick's area.
    BootWithScript("at 1\ndrag 50% 60% 50% 40% 0.6\nwait 1\ntap 50% 60%");
    RunUntil(1.0);
    ASSERT_TRUE(Launch::Instance()->inited);
    DataMgr* data = DataMgr::Instance();
    VirtualJoystickWindow* joy = VirtualJoystickWindow::Instance();
    ASSERT_TRUE(data && joy);
    bool steered = false;
    // Starts at the resting speed of 1, so a final value of exactly 1 means that no frame went
    // above it.
    float fastest = 1;
    while (engine::Time::timeAsDouble() < 1.7) {
        app->RunFrame();
        // Sampled after every frame, because the tilt is gone again once the drag is released.
        // Going from 60% to 40% of the height is upwards on screen and gives a positive y.
        steered = steered || (joy->mIsMove && joy->mMoveSpeed.y > 0.9f);
        fastest = std::max(fastest, data->TouchSpeed());
    }
    EXPECT_TRUE(steered) << "dragging up tilts the joystick up";
    EXPECT_FALSE(joy->mIsMove) << "released at the end of the drag";
    EXPECT_FLOAT_EQ(fastest, 1) << "a drag is not a tap";
    while (engine::Time::timeAsDouble() < 2.9) {
        app->RunFrame();
        fastest = std::max(fastest, data->TouchSpeed());
    }
    EXPECT_GT(fastest, 1.1f) << "the tap reached the scene";
    EXPECT_FALSE(joy->mIsMove) << "a tap does not walk";
    EXPECT_TRUE(player->Finished());
}

TEST_F(ScriptedGameTest, JoystickTiltsAndDebugEntriesPlayOnTime) {
    // The first entry is due at 0 s, the tilt lasts from 1.0 to 1.5 s, and the unknown entry falls
    // due at 1.5 s, when the tilt ends.
    BootWithScript("debug 加钱\nat 1\njoystick -1 0 0.5\ndebug no such entry");
    RunUntil(1.0);
    ASSERT_TRUE(DataMgr::Instance());
    EXPECT_DOUBLE_EQ(DataMgr::Instance()->KeyCoinProp->Val(), 1e96)
        << "an entry due before the menu exists runs once it is registered";
    VirtualJoystickWindow* joy = VirtualJoystickWindow::Instance();
    RunUntil(1.3);
    EXPECT_TRUE(joy->mIsMove);
    EXPECT_NEAR(joy->mMoveSpeed.x, -1, 1e-3f) << "a full tilt to the left reaches the rim";
    EXPECT_NEAR(joy->mMoveSpeed.y, 0, 1e-3f);
    // Capturing starts at 1.3 s, before the unknown entry is due, so its message cannot be missed.
    engine::LogCapture log;
    RunUntil(1.7);
    EXPECT_FALSE(joy->mIsMove) << "released after its half second";
    EXPECT_TRUE(log.Contains("Input script line 4: the debug menu has no entry 'no such entry'"));
}

}  // namespace
