// Robots on their route: spawn limits, the gate queue, visits and leaving, teardown and crowding.
#include "game/world/Robot.h"
#include "engine/core/Log.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Canvas.h"
#include "framework/core/Send.h"
#include "game/data/RefAchievement.h"
#include "game/data/RefDataMgr.h"
#include "game/data/ResConfig.h"
#include "game/economy/DataMgr.h"
#include "game/economy/FactoryInfo.h"
#include "game/economy/FactoryMgr.h"
#include "game/economy/FloorInfo.h"
#include "game/economy/UpgradeMgr.h"
#include "game/goals/AchievementMgr.h"
#include "game/world/RobotCrowd.h"
#include "game/world/RobotNodes.h"
#include "game/world/RobotUI.h"
#include "game/world/WorldFixture.h"
#include "support/SceneFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace gs::test {
namespace {

// Reads a game asset as text, from the folder in GS_ASSETS or else from "assets" under the working
// directory. A file that cannot be opened gives an empty string and no error, so a wrong folder
// shows up later, where the content is used.
std::string ShippedAsset(const std::string& relative) {
    const char* root = std::getenv("GS_ASSETS");
    std::ifstream in(std::string(root ? root : "assets") + "/" + relative);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class RobotTest : public WorldFixture {
protected:
    // Twenty frames make a second, so the half-second spawn tick comes every ten frames. The frame
    // limits in the tests convert the same way: 4000 frames are 200 s.
    static constexpr float kDt = 0.05f;

    // Writes the assets after the base set-up has created mAssets and before a test calls Ready(),
    // which builds the world from them.
    void SetUp() override {
        WorldFixture::SetUp();
        RobotCrowd::Clear();
        // The fixture's plaza: one walkable field with the eight floors cut out of it.
        std::string circles;
        // Floor centres as x and z. Each becomes a hole of radius 3 in the walkable field, so
        // robots have to walk around floors instead of across them.
        for (const char* c : {"[0,10]", "[20,10]", "[-20,10]", "[0,30]", "[20,30]", "[-20,30]",
                              "[0,50]", "[20,50]"})
            circles +=
                std::string(circles.empty() ? "" : ",") + R"({"center":)" + c + R"(,"radius":3})";
        // The field is 70 by 80 around (0, 20): x runs from -35 to 35 and z from -20 to 60. Start
        // and target positions in the tests have to be chosen with these limits in mind.
        const std::string layout =
            R"({"components":[{"type":"Layout"},{"type":"NavMeshArea",
                 "walkable":[{"center":[0,20],"size":[70,80]}],"circles":[)" +
            circles + R"(]},{"type":"NavMeshSurface","cellSize":0.2,"agentRadius":0.3}]})";
        // Every layout in the table gets the same plaza, so it does not matter which one a factory
        // asks for.
        for (const auto& [id, ref] : RefLayout::cacheMap)
            mAssets->Write("Prefab/Layout/" + ref->PrefabName + ".json", layout);
        // A small robot prefab with the parts the route touches. Controllers do not collide with
        // each other here, so it is not physics that keeps robots apart, and the bar starts
        // hidden.
        mAssets->Write("Prefab/Agent/Robot.json", R"({"components":[
            {"type":"Animator"},{"type":"CharacterController","radius":0.35,"height":1.3,
             "collideWithControllers":false},
            {"type":"Robot","mAnimator":"","mRobotUI":"UI"}],
          "children":[{"name":"UI","components":[{"type":"Canvas","renderMode":"WorldSpace"},
                                                  {"type":"RobotUI","mUIContainer":"UI/Bar"}],
                       "children":[{"name":"Bar","active":false}]}]})");
        // The shipped route and its holder: the tests walk the tree players see.
        mAssets->Write("Prefab/Agent/RobotBT.json", ShippedAsset("Prefab/Agent/RobotBT.json"));
        mAssets->Write("BT/RobotBT.json", ShippedAsset("BT/RobotBT.json"));
    }
    // Undoes SetUp in reverse: the crowd is emptied first, then the base fixture goes.
    void TearDown() override {
        RobotCrowd::Clear();
        WorldFixture::TearDown();
    }

    /// Frames of the real loop as far as robots care: time, deferred starts, the view.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            // The order matters: time moves first, so that the routines and the view both work
            // with this frame's step, and deferred starts run before the view updates its robots.
            Step(kDt);
            engine::RoutineRunner::Step();
            logic->LogicUpdate();
        }
    }
    /// Runs frames until the condition holds (true) or the frames run out (false).
    template <class F>
    bool FramesUntil(int limit, F done) {
        // Tests the condition before each frame, so one that already holds costs no time, and once
        // more after the last frame, so a result reached there still counts.
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }
    /// The first robot of the view, placed by the half-second tick.
    Robot* FirstRobot() {
        // Forty frames span four spawn ticks. The result is null if no robot came, and callers
        // assert on that.
        FramesUntil(40, [&] { return !View()->mRobots.empty(); });
        return View()->mRobots.empty() ? nullptr : View()->mRobots.front().Get();
    }
    // Picks one robot's lines out of the log and cuts off its label: "X WalkIn Success" becomes
    // "WalkIn Success" for the label "X". The space after the label keeps a label ending in 1 from
    // also matching one ending in 10.
    static std::vector<std::string> RouteOf(const engine::LogCapture& log, const std::string& who) {
        std::vector<std::string> steps;
        for (const auto& line : log.Lines())
            if (line.text.starts_with(who + " ")) steps.push_back(line.text.substr(who.size() + 1));
        return steps;
    }
};

TEST_F(RobotTest, OneRobotWalksTheWholeRouteAndGoesBackToThePool) {
    // The achievement rows have to be loaded and indexed before the world starts, or there would
    // be nothing for production to count into.
    mAssets->Write("refdata/achievement.txt", ShippedAsset("refdata/achievement.txt"));
    RefDataMgr::Instance().LoadGeneric<int, RefAchievement>(RefAchievement::cacheMap);
    AchievementMgr::Instance().InitDic();
    Ready();
    engine::LogCapture log;
    Robot* robot = FirstRobot();
    ASSERT_NE(robot, nullptr);
    // Taken while the robot is on its route, because at the end it is stripped of its state and
    // returned to the pool.
    const std::string who = robot->mBT()->traceLabel();
    engine::Ref<Robot> ref(robot);
    const double coins = Coins();
    // The rows counting the shows of every floor of the factory.
    auto produced = [] {
        std::vector<int> counts;
        for (const auto& a : AchievementMgr::Instance().GetDataList(1))
            if (a->refAchievement->FloorNum == 0 && a->Type() == AchievementType::Product)
                counts.push_back(a->CurValue());
        return counts;
    };
    const std::vector<int> producedBefore = produced();
    // With no matching rows the comparison at the end would pass without checking anything.
    ASSERT_FALSE(producedBefore.empty());
    const size_t pilesBefore = View()->mBaseFloorCashes.size();
    // All three signs are needed for a finished route: the robot is no longer set up, has let go
    // of its factory, and is switched off.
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
    // Two entries, the walk in and the gate, come before the visits. Each visit then takes four,
    // so two visits move the index from 2 to 10 and three to 14. The bound keeps route[i + 3]
    // inside the list.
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
    // At least, not exactly, because other robots are on their routes too and leave piles of their
    // own.
    EXPECT_GE(View()->mBaseFloorCashes.size(), static_cast<size_t>(visits))
        << "every watch left a pile";
    const std::vector<int> producedAfter = produced();
    // Compares growth rather than totals. If all robots together left 5 new piles, each
    // factory-wide row must have risen by 5; a rise of 10 would mean counting twice.
    for (size_t row = 0; row < producedAfter.size(); ++row)
        EXPECT_EQ(producedAfter[row] - producedBefore[row],
                  static_cast<int>(View()->mBaseFloorCashes.size() - pilesBefore))
            << "every pile of every robot counted once as production";
    // A count below zero would mean that a robot gave back a place it had not taken.
    for (const auto& [num, floor] : View()->mFloorViewDic)
        EXPECT_GE(floor->mVistorNum, 0) << "no visitor count left behind on floor " << num;
}

TEST_F(RobotTest, AFreshGateHoldsAtMostItsCapacityAndAFullQueueStopsTheSpawn) {
    Ready();
    const int capacity = Factory(1).GateMaxVistorNum();
    ASSERT_EQ(capacity, 8);
    size_t most = 0;
    // Thirty seconds at the fixed frame. The queue limit is checked after every frame, while the
    // population is judged by its peak.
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
    // These robots have no route; they are there to give the queue its length.
    for (int i = 0; i < Factory(1).GateMaxQueueNum(); ++i) {
        auto* r = engine::GameObject::Create("Queued")->AddComponent<Robot>();
        View()->mQueueRobots.emplace_back(r);
    }
    // Calls the view's fixed update directly, so that one spawn attempt can be judged alone. With
    // the queue full it must add nobody, even though the population is zero.
    View()->FixedLogicUpdate();
    EXPECT_TRUE(View()->mRobots.empty());
    // One free place is enough: the same call now lets exactly one robot in.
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
    // A minute of play, long enough for the queue to build up and move on many times.
    for (int frame = 0; frame < 1200; ++frame) {
        Frames(1);
        const auto& queue = View()->mQueueRobots;
        longest = std::max(longest, queue.size());
        // A hidden bar's label is off: the interface does not place empty labels in the world.
        for (const auto& r : View()->mRobots) {
            auto* canvas = r->mRobotUI->GetComponent<engine::Canvas>();
            ASSERT_EQ(canvas->enabled(), barShown(r.Get()));
        }
        for (size_t i = 0; i < queue.size(); ++i) {
            Robot* r = queue[i].Get();
            // The head is exempt from the position check; what is counted is how often it waits
            // with its bar up.
            if (i == 0) {
                headWaits += barShown(r) ? 1 : 0;
                continue;
            }
            ASSERT_FALSE(barShown(r)) << "only the head's bar shows, not place " << i;
            // An AnimType of 0 means standing still. A robot on the move has no fixed place to
            // compare with yet.
            if (r->mAnimator->GetInteger("AnimType") != 0) continue;  // still walking up
            // Standing in the queue means standing on its place, or on the one behind it in the
            // frame the head passed (robots notice on their next tick).
            const engine::Vector3 p = r->transform()->position();
            // Distance on the ground from the robot to a given queue place; height is left out.
            auto off = [&](size_t place) {
                const engine::Vector3 q = View()->GateQueuePos(static_cast<int>(place));
                return std::hypot(p.x - q.x, p.z - q.z);
            };
            // When the head leaves, every index drops by one before the robots have moved. The
            // robot now at index 2 may still stand on place 3, where off(2) is about 0.8 but
            // off(3) is near 0, so the smaller one is taken.
            ASSERT_LT(std::min(off(i), off(i + 1)), 0.15f) << "place " << i;
            ++standing;
        }
    }
    // The checks inside the loop pass trivially when no queue forms, so these three make sure that
    // there was something to check.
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
    // Filling every floor after the robot has joined the queue, but before it looks for one, makes
    // its search fail.
    for (const auto& [num, floor] : View()->mFloorViewDic)
        floor->mVistorNum = floor->mFloorInfo()->VistorCapacity();
    const size_t piles = View()->mBaseFloorCashes.size();
    ASSERT_TRUE(FramesUntil(2000, [&] { return log.Contains(who + " Route Success"); }));
    const std::vector<std::string> route = RouteOf(log, who);
    // Gives the index of the first matching step, or the route's length when the step is absent.
    // That is why the next assertion compares with the size.
    const auto at = [&](const std::string& step) {
        return std::find(route.begin(), route.end(), step) - route.begin();
    };
    ASSERT_LT(at("SeekFloor Failure"), static_cast<long>(route.size()));
    // The failed search does not fail the route: the visits as a whole still succeed, and the very
    // next step is leaving.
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
    // Watching has no flag to ask for here, so it is read from the animation.
    auto watching = [&] { return robot->mAnimator->GetInteger("AnimType") == Robot::ANIM_WATCH; };
    ASSERT_TRUE(FramesUntil(3000, watching));
    BaseFloor* floor = nullptr;
    // The watched floor is recognised by having a visitor.
    for (const auto& [num, f] : View()->mFloorViewDic)
        if (f->mVistorNum > 0) floor = f.Get();
    ASSERT_NE(floor, nullptr);
    const size_t piles = View()->mBaseFloorCashes.size();

    // The watched floor locks: the watch ends at once, without cash, and frees its place.
    floor->mFloorInfo()->SetState(FloorState::Lock);
    Frames(1);
    EXPECT_EQ(floor->mVistorNum, 0);
    EXPECT_EQ(View()->mBaseFloorCashes.size(), piles);
    // Opened again so that robots can watch there in the second half.
    floor->mFloorInfo()->SetState(FloorState::Unlock);

    // The factory view goes mid-route: every robot is back in the pool, nothing runs on.
    ASSERT_TRUE(FramesUntil(3000, watching));
    engine::Ref<Robot> ref(robot);
    // The checks below follow without a frame in between, so the robots have to be cleaned up
    // within the message itself.
    Send::SendMsg(SendType::FactoryUpgrade);
    EXPECT_FALSE(ref->inited);
    EXPECT_FALSE(ref->gameObject()->activeInHierarchy());
    EXPECT_EQ(ref->mBaseFactory(), nullptr);
    EXPECT_EQ(RobotCrowd::Count(), 0);
    // Drops the lines of the real route, so that anything logged for this robot from here on would
    // come from a route that kept running.
    log.Clear();
    Frames(40);
    EXPECT_TRUE(RouteOf(log, who).empty()) << "the old route never resumes";
    EXPECT_FALSE(log.Contains("Robot: ")) << "no robot error";
}

// The boost and gold-production research set the pace: the wait at the gate, the length of a
// watch and the walking speed, all read while they run.
struct PaceCase {
    // Names the case in the test's title and in failure output.
    const char* what;
    bool boost;
    int epicGoldLevels;  // 0.05 of gold-production profit each
    float gateWait;
    float watchShare;  // of the configured watch time
    // Applies to the walking speed and to the playback speed of the animation alike, so that the
    // feet keep pace with the ground.
    float speedMul;
};

// GoogleTest calls this to show a parameter in its messages; without it the struct would be
// printed as raw bytes.
void PrintTo(const PaceCase& c, std::ostream* os) {
    *os << c.what;
}

class RobotPaceTest : public RobotTest, public testing::WithParamInterface<PaceCase> {};

TEST_P(RobotPaceTest, BoostAndResearchSetTheGateWaitTheWatchAndTheWalk) {
    const PaceCase& c = GetParam();
    // Sets the research level directly instead of buying it, and does so before Ready(), so that
    // it already holds when the first robot walks in.
    for (const auto& info : UpgradeMgr::Instance().upgradeDic[UpgradeType::Epic])
        if (info->Ref().ProfitType == ProfitType::GoldProduct)
            info->mLevel.SetVal(c.epicGoldLevels);
    if (c.boost) Data().OpenBoost();
    Ready();
    Robot* robot = FirstRobot();
    ASSERT_NE(robot, nullptr);
    auto anim = [&] { return robot->mAnimator->GetInteger("AnimType"); };

    float fastest = 0;
    engine::Vector3 last = robot->transform()->position();
    int barFrames = 0, watchFrames = 0;
    bool watched = false;
    // Runs until the first watch has ended. The limit ends a run in which no watch happens, and
    // the assertion after the loop reports it.
    for (int frame = 0; frame < 4000 && !watched; ++frame) {
        Frames(1);
        ASSERT_TRUE(robot->inited);
        const engine::Vector3 p = robot->transform()->position();
        // Alone on its first walk: nothing bends or slows it.
        if (View()->GateRobotQueueIndex(robot) == -1 && barFrames == 0 && anim() == 1) {
            // Speed is the ground covered in one frame divided by its length: 0.1 units in 0.05 s
            // are 2 units per second. The maximum is kept because frames spent starting or turning
            // may be slower.
            fastest = std::max(fastest, std::hypot(p.x - last.x, p.z - last.z) / kDt);
            EXPECT_FLOAT_EQ(robot->mAnimator->speed(), c.speedMul);
        }
        last = p;
        barFrames += robot->mRobotUI->IsShowing() ? 1 : 0;
        if (anim() == Robot::ANIM_WATCH) ++watchFrames;
        // True on the first frame after the watch animation, when watchFrames holds its full
        // length.
        watched = watchFrames > 0 && anim() != Robot::ANIM_WATCH;
    }
    ASSERT_TRUE(watched);
    EXPECT_FLOAT_EQ(robot->mBB()->Get<float>(Robot::BBKey_SpeedMul), c.speedMul);
    // The blackboard keeps the plain speed and the factor apart; the factor is not multiplied into
    // the stored speed.
    EXPECT_FLOAT_EQ(robot->mBB()->Get<float>(Robot::BBKey_Speed), robot->mSpeed);
    EXPECT_NEAR(fastest, robot->mSpeed * c.speedMul, 0.05f);
    // The bar shows from the first waited frame until the wait is over.
    EXPECT_NEAR(barFrames * kDt, c.gateWait, 2 * kDt);
    EXPECT_NEAR(watchFrames * kDt, ResConfig::DefaultOrBuiltIn().WatchSecs * c.watchShare, 2 * kDt);
}

INSTANTIATE_TEST_SUITE_P(Pace, RobotPaceTest,
                         testing::Values(PaceCase{"fresh", false, 0, 2.9f, 1.f, 1.f},
                                         PaceCase{"boost", true, 0, 1.45f, 0.5f, 2.f},
                                         PaceCase{"research", false, 5, 2.9f, 0.75f, 1.f},
                                         PaceCase{"both", true, 5, 1.45f, 0.375f, 2.f}),
                         [](const testing::TestParamInfo<PaceCase>& info) {
                             // Becomes the last part of the test's name, so the case texts have to
                             // be unique and free of spaces.
                             return std::string(info.param.what);
                         });

TEST_F(RobotTest, ARobotArrivingAtAFullFloorWatchesNothing) {
    Ready();
    engine::LogCapture log;
    Robot* robot = FirstRobot();
    ASSERT_NE(robot, nullptr);
    const std::string who = robot->mBT()->traceLabel();
    // Its floor fills up while it walks there.
    ASSERT_TRUE(FramesUntil(3000, [&] { return log.Contains(who + " SeekFloor Success"); }));
    // The chosen floor is read from the robot's blackboard, where the search step left it, so that
    // exactly this floor can be filled.
    engine::GameObject* chosen =
        robot->mBB()->Get<engine::Ref<engine::GameObject>>(Robot::BBKey_Floor).Get();
    ASSERT_NE(chosen, nullptr);
    BaseFloor* floor = chosen->GetComponent<BaseFloor>();
    const int capacity = floor->mFloorInfo()->VistorCapacity();
    floor->mVistorNum = capacity;
    const size_t piles = View()->mBaseFloorCashes.size();
    // The watch step reports success even when there is no room, which lets the route carry on;
    // the log line is what tells the two outcomes apart.
    ASSERT_TRUE(FramesUntil(3000, [&] { return log.Contains(who + " WatchShow Success"); }));
    EXPECT_TRUE(
        log.Contains(fmt::format("mRobot Can not watch {}", floor->mFloorInfo()->RefFloorID())));
    // A robot that was turned away neither takes a place nor gives one back.
    EXPECT_EQ(floor->mVistorNum, capacity);
    EXPECT_EQ(View()->mBaseFloorCashes.size(), piles) << "no watch, no cash";
}

// The walking leaves on their own, on the fixture's plaza, driving a bare walker.
class WalkerNodeTest : public RobotTest {
protected:
    // The walker has an animator and nothing else: no route, controller or interface, so what the
    // tests see comes from the node alone.
    void SetUp() override {
        RobotTest::SetUp();
        Ready();  // the layout brings the plaza's navigation mesh
        walker = engine::GameObject::Create("Walker");
        walker->AddComponent<engine::Animator>();
        walker->transform()->SetPosition(kStart);
    }
    /// Ticks the node once per frame until it stops running or the frames run out.
    engine::NodeStatus Run(engine::BTNode& node, int limit) {
        // Returns Running when the frames run out, which some tests expect as their result. Time
        // advances before each tick, so the node has a step to move by.
        engine::NodeStatus status = engine::NodeStatus::Running;
        for (int i = 0; i < limit && status == engine::NodeStatus::Running; ++i) {
            Step(kDt);
            status = node.Tick();
        }
        return status;
    }
    // Open ground inside the field, well away from the nearest hole around (0, 10).
    static constexpr engine::Vector3 kStart{0, 0, -10};
    engine::GameObject* walker = nullptr;
};

TEST_F(WalkerNodeTest, AWalkPlansOnlyWhenItMustAndRetriesWithoutAPath) {
    struct Case {
        const char* what;
        engine::Vector3 target;
        int ticks;
        engine::NodeStatus status;
        int noPathLines;
    } cases[] = {
        {"already there", kStart + engine::Vector3(0.05f, 0, 0.05f), 1, engine::NodeStatus::Success,
         0},
        {"across the plaza", kStart + engine::Vector3(6, 0, -4), 200, engine::NodeStatus::Success,
         0},
        {"off the plaza: stands and asks again", {100, 0, 100}, 3, engine::NodeStatus::Running, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case starts from the same spot, since the one before may have walked the walker
        // elsewhere.
        walker->transform()->SetPosition(kStart);
        MoveByNav walk;
        walk.mAgentTrans.SetConstant(engine::Ref(walker));
        walk.mTarget.SetConstant(c.target);
        walk.mFixPath = true;
        engine::LogCapture log;
        EXPECT_EQ(Run(walk, c.ticks), c.status);
        int lines = 0;
        for (const auto& line : log.Lines())
            lines +=
                line.text.starts_with("CalculatePath Walker (") && line.text.ends_with(") no path");
        EXPECT_EQ(lines, c.noPathLines);
        if (c.status == engine::NodeStatus::Success) {
            EXPECT_LT(MoveByNav::HorizontalDis(walker->transform()->position(), c.target), 0.1f);
        }
        // A walk that is still running has to be aborted to end properly; the check below then
        // expects the idle animation in both outcomes.
        if (c.status == engine::NodeStatus::Running) walk.Abort();
        EXPECT_EQ(walker->GetComponent<engine::Animator>()->GetInteger("AnimType"), 0)
            << "idle once the walk stops";
    }
}

TEST_F(WalkerNodeTest, AStraightMoveEndsOnItsFixedHeadingOrFacingItsTarget) {
    struct Case {
        // With a target rotation of 90 the walker must end facing +x whichever way it came. With
        // -1 there is no fixed heading, so moving by (0, 0, -2) leaves it facing (0, 0, -1).
        engine::Vector3 travel;
        float targetRotation;
        engine::Vector3 facing;
    } cases[] = {
        {{0, 0, -2}, 90, {1, 0, 0}},  {{0, 0, 2}, 90, {1, 0, 0}},
        {{-2, 0, 0}, 90, {1, 0, 0}},  {{-1.5f, 0, 1.5f}, 90, {1, 0, 0}},
        {{0, 0, -2}, -1, {0, 0, -1}}, {{-2, 0, 0}, -1, {-1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.travel.x << "," << c.travel.z << " @" << c.targetRotation);
        walker->transform()->SetPosition(kStart);
        // The identity rotation, so that a heading left by the previous case cannot make this one
        // pass.
        walker->transform()->SetRotation(engine::Quaternion(1, 0, 0, 0));
        MoveTowards move;
        move.mAgentTrans.SetConstant(engine::Ref(walker));
        move.mTargetPos.SetConstant(kStart + c.travel);
        move.mTargetRotation = c.targetRotation;
        ASSERT_EQ(Run(move, 400), engine::NodeStatus::Success);
        const engine::Vector3 forward = walker->transform()->forward();
        // An error of 0.02 in a sideways component is a little over one degree.
        EXPECT_NEAR(forward.x, c.facing.x, 0.02f);
        EXPECT_NEAR(forward.z, c.facing.z, 0.02f);
        EXPECT_EQ(walker->GetComponent<engine::Animator>()->GetInteger("AnimType"), 0);
    }
}

TEST_F(WalkerNodeTest, AnAgentMoveWithoutAPathFailsAtOnce) {
    NavMove move;
    // The agent is set but no path is given, which must end the move as a failure instead of
    // leaving it running.
    move.mAgentTrans.SetConstant(engine::Ref(walker));
    engine::LogCapture log;
    EXPECT_EQ(Run(move, 5), engine::NodeStatus::Failure);
    EXPECT_TRUE(log.Contains("failure SetPath"));
}

class RobotCrowdTest : public RobotTest {
protected:
    void OpenFloorsUpTo(int n) {
        // Starts at 2 because floor 1 is open from the beginning, and skips floors that an earlier
        // call has opened.
        for (int num = 2; num <= n; ++num)
            if (!Factory(1).FloorByNum(num)->IsUnlock())
                Factory(1).FloorByNum(num)->OnSuccessUnlocked();
    }
    /// A gate far quicker than any level makes it: robots are let in past the queue's length
    /// and its head is waved through while the queue is longer than its limit. The extra robots
    /// come halfway between the view's own spawns, so two are never born on one spot.
    void FastGate(int population) {
        BaseFactory* view = View();
        // Where the view's half-second spawn timer stands. The window around 0.25 s is one frame
        // wide, from 0.225 up to 0.275, so an extra robot is let in about once per cycle.
        const float phase = view->mCountDown->CurTime();
        if (static_cast<int>(view->mRobots.size()) < population && phase >= 0.25f - kDt / 2 &&
            phase < 0.25f + kDt / 2) {
            // A full queue would refuse the spawn, so it is moved aside, the spawn runs against an
            // empty one, and the real queue is put back. The clear() is needed because a
            // moved-from container has no guaranteed content.
            auto queue = std::move(view->mQueueRobots);
            view->mQueueRobots.clear();
            view->SpawnRobotIfRoom();
            view->mQueueRobots = std::move(queue);
        }
        // Waves heads through until the queue is back at its limit, which makes room for the
        // robots let in past it.
        while (static_cast<int>(view->mQueueRobots.size()) > Factory(1).GateMaxQueueNum())
            view->GateRemoveRobot(view->mQueueRobots.front().Get());
    }
};

TEST_F(RobotCrowdTest, RobotsNeverOverlapByMoreThanTheirRadius) {
    struct Case {
        const char* what;
        int gateLevels;  // 8 visitors each
        int floors;
        bool topUp;  // the missing robots come through a fast gate
        size_t crowd;
        int frames;
    } cases[] = {
        {"a crowd let in by the gate", 3, 3, false, 16, 1800},
        {"a full factory", 10, 8, true, 80, 1100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a fresh view of a fresh factory.
        if (View()) Send::SendMsg(SendType::FactoryUpgrade);
        while (Factory(1).mAttrGateMainLV->Level() < c.gateLevels)
            Factory(1).mAttrGateMainLV->OnSuccessUpgrade();
        while (Factory(1).mAttrGateCheckTimeLV->Level() < 10)
            Factory(1).mAttrGateCheckTimeLV->OnSuccessUpgrade();  // a 2 s gate
        OpenFloorsUpTo(c.floors);
        // The first case has no view yet and builds one here.
        if (!View()) Ready();
        ASSERT_EQ(Factory(1).GateMaxVistorNum(), 8 * c.gateLevels);
        const float radius = 0.35f;
        float closest = 1e9f;
        size_t most = 0;
        std::vector<engine::Vector3> at;
        for (int frame = 0; frame < c.frames; ++frame) {
            if (c.topUp) FastGate(8 * c.gateLevels);
            Frames(1);
            at.clear();
            // Robots that are not set up are left out, since their positions mean nothing for the
            // crowd.
            for (const auto& r : View()->mRobots)
                if (r->inited) at.push_back(r->transform()->position());
            most = std::max(most, at.size());
            // Looks at each pair once by starting b after a. With 80 robots this makes 80 × 79 / 2
            // = 3160 distances per frame.
            for (size_t a = 0; a < at.size(); ++a)
                for (size_t b = a + 1; b < at.size(); ++b) {
                    float d = std::hypot(at[a].x - at[b].x, at[a].z - at[b].z);
                    closest = std::min(closest, d);
                }
        }
        // Bodies of radius 0.35 touch at a distance of 0.7. At 0.35 they overlap by one radius,
        // which is the most that is accepted in a dense crowd.
        EXPECT_GE(closest, radius) << "two robots' bodies overlapped by more than a radius";
        EXPECT_GE(most, c.crowd) << "a crowd formed";
    }
}

class CrowdContextTest : public testsupport::SceneFixture {};

// A game started anew in the same process (a second boot, the next test) finds no walkers of the
// last one.
TEST_F(CrowdContextTest, EachEngineContextHasACrowdOfItsOwn) {
    NewEngine();
    engine::GameObject* walker = engine::GameObject::Create("Walker");
    // Steering a walker is what enters it into the crowd; there is no separate call to register
    // it.
    RobotCrowd::Steer(walker, {1, 0, 0}, 5);
    EXPECT_EQ(RobotCrowd::Count(), 1);
    // The new engine has to start at zero although nothing cleared the crowd in between.
    NewEngine();
    EXPECT_EQ(RobotCrowd::Count(), 0);
    RobotCrowd::Steer(engine::GameObject::Create("Walker"), {1, 0, 0}, 5);
    // One and not two: the walker steered under the first engine is not counted here.
    EXPECT_EQ(RobotCrowd::Count(), 1);
}

}  // namespace
}  // namespace gs::test
