// Robots on their route: spawn limits, the gate queue, visits and leaving, teardown and crowding.
#include "game/world/Robot.h"
#include "engine/core/Log.h"
#include "engine/routine/Routine.h"
#include "framework/core/Send.h"
#include "game/economy/FactoryInfo.h"
#include "game/economy/FactoryMgr.h"
#include "game/economy/FloorInfo.h"
#include "game/goals/AchievementMgr.h"
#include "game/world/RobotCrowd.h"
#include "game/world/RobotUI.h"
#include "game/world/WorldFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace gs::test {
namespace {

std::string ShippedAsset(const std::string& relative) {
    const char* root = std::getenv("GS_ASSETS");
    std::ifstream in(std::string(root ? root : "assets") + "/" + relative);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class RobotTest : public WorldFixture {
protected:
    static constexpr float kDt = 0.05f;

    void SetUp() override {
        WorldFixture::SetUp();
        RobotCrowd::Clear();
        // The fixture's plaza: one walkable field with the eight floors cut out of it.
        std::string circles;
        for (const char* c : {"[0,10]", "[20,10]", "[-20,10]", "[0,30]", "[20,30]", "[-20,30]",
                              "[0,50]", "[20,50]"})
            circles +=
                std::string(circles.empty() ? "" : ",") + R"({"center":)" + c + R"(,"radius":3})";
        const std::string layout =
            R"({"components":[{"type":"Layout"},{"type":"NavMeshArea",
                 "walkable":[{"center":[0,20],"size":[70,80]}],"circles":[)" +
            circles + R"(]},{"type":"NavMeshSurface","cellSize":0.2,"agentRadius":0.3}]})";
        for (const auto& [id, ref] : RefLayout::cacheMap)
            mAssets->Write("Prefab/Layout/" + ref->PrefabName + ".json", layout);
        mAssets->Write("Prefab/Agent/Robot.json", R"({"components":[
            {"type":"Animator"},{"type":"CharacterController","radius":0.35,"height":1.3,
             "collideWithControllers":false},
            {"type":"Robot","mAnimator":"","mRobotUI":"UI"}],
          "children":[{"name":"UI","components":[{"type":"RobotUI","mUIContainer":"UI/Bar"}],
                       "children":[{"name":"Bar","active":false}]}]})");
        // The shipped route and its holder: the tests walk the tree players see.
        mAssets->Write("Prefab/Agent/RobotBT.json", ShippedAsset("Prefab/Agent/RobotBT.json"));
        mAssets->Write("BT/RobotBT.json", ShippedAsset("BT/RobotBT.json"));
    }
    void TearDown() override {
        RobotCrowd::Clear();
        WorldFixture::TearDown();
    }

    /// Frames of the real loop as far as robots care: time, deferred starts, the view.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            Step(kDt);
            engine::RoutineRunner::Step();
            logic->LogicUpdate();
        }
    }
    /// Runs frames until the condition holds (true) or the frames run out (false).
    template <class F>
    bool FramesUntil(int limit, F done) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }
    /// The first robot of the view, placed by the half-second tick.
    Robot* FirstRobot() {
        FramesUntil(40, [&] { return !View()->mRobots.empty(); });
        return View()->mRobots.empty() ? nullptr : View()->mRobots.front().Get();
    }
    static std::vector<std::string> RouteOf(const engine::LogCapture& log, const std::string& who) {
        std::vector<std::string> steps;
        for (const auto& line : log.Lines())
            if (line.text.starts_with(who + " ")) steps.push_back(line.text.substr(who.size() + 1));
        return steps;
    }
};

TEST_F(RobotTest, OneRobotWalksTheWholeRouteAndGoesBackToThePool) {
    Ready();
    engine::LogCapture log;
    Robot* robot = FirstRobot();
    ASSERT_NE(robot, nullptr);
    const std::string who = robot->mBT()->traceLabel();
    engine::Ref<Robot> ref(robot);
    const double coins = Coins();
    ASSERT_TRUE(FramesUntil(4000, [&] {
        return !robot->inited && robot->mBaseFactory() == nullptr &&
               !robot->gameObject()->activeInHierarchy();
    })) << "the robot ends its route";
    const std::vector<std::string> route = RouteOf(log, who);
    ASSERT_GE(route.size(), 6u);
    EXPECT_EQ(route[0], "WalkIn Success");
    EXPECT_EQ(route[1], "Gate Success");
    // Two or three visits, each a floor chosen, walked to and watched.
    int visits = 0;
    size_t i = 2;
    while (i + 3 < route.size() && route[i] == "SeekFloor Success") {
        EXPECT_EQ(route[i + 1], "WalkToFloor Success");
        EXPECT_EQ(route[i + 2], "WatchShow Success");
        EXPECT_EQ(route[i + 3], "Visit Success");
        i += 4;
        ++visits;
    }
    EXPECT_TRUE(visits == 2 || visits == 3) << visits;
    const std::vector<std::string> tail(route.end() - 4, route.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"EndSetPos Success", "WalkOut Success",
                                              "EndProcess Success", "Route Success"}));
    EXPECT_FALSE(log.Contains("no path"));
    EXPECT_GT(Coins(), coins) << "passing the gate paid";
    EXPECT_GE(View()->mBaseFloorCashes.size(), static_cast<size_t>(visits))
        << "every watch left a pile";
    for (const auto& [num, floor] : View()->mFloorViewDic)
        EXPECT_GE(floor->mVistorNum, 0) << "no visitor count left behind on floor " << num;
}

TEST_F(RobotTest, AFreshGateHoldsAtMostItsCapacityAndAFullQueueStopsTheSpawn) {
    Ready();
    const int capacity = Factory(1).GateMaxVistorNum();
    ASSERT_EQ(capacity, 8);
    size_t most = 0;
    for (int i = 0; i < 600; ++i) {
        Frames(1);
        most = std::max(most, View()->mRobots.size());
        ASSERT_LE(View()->mQueueRobots.size(), static_cast<size_t>(Factory(1).GateMaxQueueNum()));
    }
    EXPECT_EQ(most, static_cast<size_t>(capacity))
        << "the population fills up to the gate's capacity";

    // A queue at its length lets nobody in, however few robots there are.
    logic->mCurFacView->ClearRobots();
    View()->mQueueRobots.clear();
    std::vector<engine::Ref<Robot>> placeholders;
    for (int i = 0; i < Factory(1).GateMaxQueueNum(); ++i) {
        auto* r = engine::GameObject::Create("Queued")->AddComponent<Robot>();
        View()->mQueueRobots.emplace_back(r);
    }
    View()->FixedLogicUpdate();
    EXPECT_TRUE(View()->mRobots.empty());
    View()->mQueueRobots.pop_back();
    View()->FixedLogicUpdate();
    EXPECT_EQ(View()->mRobots.size(), 1u);
}

TEST_F(RobotTest, QueuedRobotsStandPointEightApartAndOnlyTheHeadWaitsWithABar) {
    Ready();
    auto barShown = [](Robot* r) { return r->mRobotUI && r->mRobotUI->IsShowing(); };
    int standing = 0;
    int headWaits = 0;
    size_t longest = 0;
    for (int frame = 0; frame < 1200; ++frame) {
        Frames(1);
        const auto& queue = View()->mQueueRobots;
        longest = std::max(longest, queue.size());
        for (size_t i = 0; i < queue.size(); ++i) {
            Robot* r = queue[i].Get();
            if (i == 0) {
                headWaits += barShown(r) ? 1 : 0;
                continue;
            }
            ASSERT_FALSE(barShown(r)) << "only the head's bar shows, not place " << i;
            if (r->mAnimator->GetInteger("AnimType") != 0) continue;  // still walking up
            // Standing in the queue means standing on its place, or on the one behind it in the
            // frame the head passed (robots notice on their next tick).
            const engine::Vector3 p = r->transform()->position();
            auto off = [&](size_t place) {
                const engine::Vector3 q = View()->GateQueuePos(static_cast<int>(place));
                return std::hypot(p.x - q.x, p.z - q.z);
            };
            ASSERT_LT(std::min(off(i), off(i + 1)), 0.15f) << "place " << i;
            ++standing;
        }
    }
    EXPECT_GE(longest, 3u) << "a queue formed";
    EXPECT_GT(standing, 0);
    EXPECT_GT(headWaits, 0);
}

TEST_F(RobotTest, AFailedFloorSearchEndsTheVisitsEarly) {
    Ready();
    engine::LogCapture log;
    Robot* robot = FirstRobot();
    ASSERT_NE(robot, nullptr);
    const std::string who = robot->mBT()->traceLabel();
    // No floor has room while the robot queues: every view is full.
    ASSERT_TRUE(FramesUntil(2000, [&] { return View()->GateRobotQueueIndex(robot) != -1; }));
    for (const auto& [num, floor] : View()->mFloorViewDic)
        floor->mVistorNum = floor->mFloorInfo()->VistorCapacity();
    const size_t piles = View()->mBaseFloorCashes.size();
    ASSERT_TRUE(FramesUntil(2000, [&] { return log.Contains(who + " Route Success"); }));
    const std::vector<std::string> route = RouteOf(log, who);
    const auto at = [&](const std::string& step) {
        return std::find(route.begin(), route.end(), step) - route.begin();
    };
    ASSERT_LT(at("SeekFloor Failure"), static_cast<long>(route.size()));
    EXPECT_EQ(at("EndSetPos Success"), at("Visits Success") + 1);
    EXPECT_EQ(std::count(route.begin(), route.end(), "WatchShow Success"), 0);
    EXPECT_EQ(View()->mBaseFloorCashes.size(), piles) << "no watch, no cash";
}

TEST_F(RobotTest, ARobotLeavesCleanlyWhenItsFloorLocksOrItsFactoryGoes) {
    Ready();
    engine::LogCapture log;
    Robot* robot = FirstRobot();
    ASSERT_NE(robot, nullptr);
    const std::string who = robot->mBT()->traceLabel();
    auto watching = [&] { return robot->mAnimator->GetInteger("AnimType") == Robot::ANIM_WATCH; };
    ASSERT_TRUE(FramesUntil(3000, watching));
    BaseFloor* floor = nullptr;
    for (const auto& [num, f] : View()->mFloorViewDic)
        if (f->mVistorNum > 0) floor = f.Get();
    ASSERT_NE(floor, nullptr);
    const size_t piles = View()->mBaseFloorCashes.size();

    // The watched floor locks: the watch ends at once, without cash, and frees its place.
    floor->mFloorInfo()->SetState(FloorState::Lock);
    Frames(1);
    EXPECT_EQ(floor->mVistorNum, 0);
    EXPECT_EQ(View()->mBaseFloorCashes.size(), piles);
    floor->mFloorInfo()->SetState(FloorState::Unlock);

    // The factory view goes mid-route: every robot is back in the pool, nothing runs on.
    ASSERT_TRUE(FramesUntil(3000, watching));
    engine::Ref<Robot> ref(robot);
    Send::SendMsg(SendType::FactoryUpgrade);
    EXPECT_FALSE(ref->inited);
    EXPECT_FALSE(ref->gameObject()->activeInHierarchy());
    EXPECT_EQ(ref->mBaseFactory(), nullptr);
    EXPECT_EQ(RobotCrowd::Count(), 0);
    log.Clear();
    Frames(40);
    EXPECT_TRUE(RouteOf(log, who).empty()) << "the old route never resumes";
    EXPECT_FALSE(log.Contains("Robot: ")) << "no robot error";
}

class RobotCrowdTest : public RobotTest {
protected:
    void OpenFloorsUpTo(int n) {
        for (int num = 2; num <= n; ++num) Factory(1).FloorByNum(num)->OnSuccessUnlocked();
    }
};

TEST_F(RobotCrowdTest, RobotsNeverOverlapByMoreThanTheirRadius) {
    Factory(1).mAttrGateMainLV->OnSuccessUpgrade();
    Factory(1).mAttrGateMainLV->OnSuccessUpgrade();                                   // 24 visitors
    for (int i = 0; i < 9; ++i) Factory(1).mAttrGateCheckTimeLV->OnSuccessUpgrade();  // 2 s gate
    OpenFloorsUpTo(3);
    Ready();
    const float radius = 0.35f;
    float closest = 1e9f;
    size_t most = 0;
    std::vector<engine::Vector3> at;
    for (int frame = 0; frame < 1800; ++frame) {
        Frames(1);
        at.clear();
        for (const auto& r : View()->mRobots)
            if (r->inited) at.push_back(r->transform()->position());
        most = std::max(most, at.size());
        for (size_t a = 0; a < at.size(); ++a)
            for (size_t b = a + 1; b < at.size(); ++b)
                closest = std::min(closest, std::hypot(at[a].x - at[b].x, at[a].z - at[b].z));
    }
    EXPECT_GE(closest, radius) << "two robots' bodies overlapped by more than a radius";
    EXPECT_GE(most, 16u) << "a crowd formed";
}

}  // namespace
}  // namespace gs::test
