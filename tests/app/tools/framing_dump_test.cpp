#include "app/tools/BootedGameTest.h"
#include "app/tools/StateDump.h"
#include "engine/input/Input.h"
#include "game/economy/DataMgr.h"
#include "game/economy/FactoryInfo.h"
#include "game/economy/FactoryMgr.h"
#include "game/economy/FloorInfo.h"
#include "game/economy/ShopMgr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

namespace {

class FramingDumpTest : public testsupport::BootedGameTest {
protected:
    // What the dump says of every framed target at this moment, as failures naming it.
    static void ExpectAllClear(const nlohmann::ordered_json& state, const std::string& when,
                               size_t openFloors) {
        const auto& framing = state["framing"];
        ASSERT_TRUE(framing.is_object()) << when;
        auto check = [&](const nlohmann::ordered_json& t, const std::string& what) {
            ASSERT_TRUE(t.is_object()) << when << ": " << what;
            EXPECT_TRUE(t["visible"].get<bool>()) << when << ": " << what << " " << t.dump();
            EXPECT_FALSE(t["covered"].get<bool>()) << when << ": " << what << " " << t.dump();
        };
        check(framing["gateHead"], "gate");
        check(framing["nextPad"], "next pad");
        ASSERT_EQ(framing["floorLabels"].size(), openFloors) << when;
        for (const auto& label : framing["floorLabels"])
            check(label, "floor label " + label["floorNum"].dump());
        // The stages further up are not framed: each price shows clear of the interface or
        // hides while its spot is under it.
        ASSERT_EQ(framing["stageLabels"].size(), 8 - openFloors - 1) << when;
        for (const auto& label : framing["stageLabels"])
            EXPECT_FALSE(label["covered"].get<bool>())
                << when << ": stage label " << label["floorNum"] << " " << label.dump();
    }
};

TEST_F(FramingDumpTest, TheGateThePadAndTheLabelsStayClearAsTheAvatarWalksALoop) {
    struct Size {
        int width, height;
    } sizes[] = {{540, 960}, {1080, 2400}, {1536, 2048}};
    // A loop around the first stage: right, up the plaza, left, back down.
    const engine::KeyCode loop[] = {engine::KeyCode::D, engine::KeyCode::W, engine::KeyCode::A,
                                    engine::KeyCode::S};
    for (const Size& size : sizes)
        for (int openFloors : {1, 4}) {
            NewEngine();
            engine::Screen::SetSize(size.width, size.height);
            Boot();
            RunUntil(1.0);
            FactoryInfo* factory = FactoryMgr::Instance().CurFactoryInfo();
            ASSERT_NE(factory, nullptr);
            for (int num = 2; num <= openFloors; ++num)
                factory->FloorByNum(num)->OnSuccessUnlocked();
            // Each new floor shows itself in a window; the player closes them.
            for (int num = 2; num <= openFloors; ++num)
                Vornex::UI::WindowMgr::Instance().CloseWindow("NewFloorWindow");
            if (openFloors > 1) {
                // With both buff bars under the top bar, the least room the display leaves.
                DataMgr::Instance()->OpenBoost();
                ShopMgr::Instance().OpenDefaultBuff(600);
            }
            RunUntil(3.0);  // the avatar comes with the first half-second tick; the view settles
            const std::string at = std::to_string(size.width) + "x" + std::to_string(size.height) +
                                   ", " + std::to_string(openFloors) + " floors";
            tools::CoinLedger ledger;
            auto start = tools::CaptureState(ledger);
            ASSERT_TRUE(start["scene"]["avatar"].is_object()) << at;
            ExpectAllClear(start, at + " at start", openFloors);
            EXPECT_NEAR(start["camera"]["rotation"]["x"].get<float>(), 45.f, 1e-3f) << at;
            auto avatarX = [](const nlohmann::ordered_json& s) {
                return s["scene"]["avatar"]["x"].get<float>();
            };
            auto avatarZ = [](const nlohmann::ordered_json& s) {
                return s["scene"]["avatar"]["z"].get<float>();
            };
            float farthest = 0;
            double t = engine::Time::timeAsDouble();
            for (engine::KeyCode key : loop) {
                engine::Input::FeedKey(key, true);
                for (int step = 1; step <= 3; ++step) {
                    t += 0.5;
                    RunUntil(t);
                    auto now = tools::CaptureState(ledger);
                    ExpectAllClear(now,
                                   at + " walking, key " + std::to_string(static_cast<int>(key)),
                                   openFloors);
                    farthest = std::max(farthest, std::hypot(avatarX(now) - avatarX(start),
                                                             avatarZ(now) - avatarZ(start)));
                }
                engine::Input::FeedKey(key, false);
            }
            EXPECT_GT(farthest, 3.f) << at << ": the avatar walked its loop";
        }
}

}  // namespace
