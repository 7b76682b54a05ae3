/*
 * Builds navigation meshes from flat rectangles and circles and checks paths, nearest edges and
 * sampled points against positions worked out by hand. The mesh tests call the mesh directly; the
 * agent test goes the whole way from prefab components through the active surface to an object
 * walking frame by frame. Positions are compared with a tolerance of a cell or two, because built
 * edges follow the source shapes only that closely. Ground distances ignore height.
 */
#include "engine/core/Log.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshArea.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/platform/EngineComponents.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Prefab.h"
#include "support/SceneFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using engine::NavRect;
using engine::Vector3;

namespace {

constexpr float kCell = 0.1f;  // the default build resolution: edges land within a cell

float Ground(const Vector3& a, const Vector3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

// An empty path or a single corner gives 0, as the loop starts at the second corner.
float PathLength(const std::vector<Vector3>& corners) {
    float total = 0.f;
    for (size_t i = 1; i < corners.size(); ++i) total += Ground(corners[i - 1], corners[i]);
    return total;
}

/// True when the point lies inside the axis-aligned rectangle shrunk by `inset`.
bool Inside(const Vector3& p, const NavRect& r, float inset) {
    // A NavRect size is two-dimensional: its y is the extent along world z. The inset lets a path
    // cut into an obstacle by up to that much before it counts as a crossing.
    return std::abs(p.x - r.center.x) < r.size.x / 2 - inset &&
           std::abs(p.z - r.center.z) < r.size.y / 2 - inset;
}

/// A 20 x 20 floor with a wall across its middle that leaves passages at both ends.
engine::NavMeshSources FloorWithWall(NavRect& wall) {
    // The wall covers x -1 to 1 and z -7 to 7, and the floor reaches 10 each way, so each passage
    // is 3 units wide. The wall is also handed back for the caller to test points against.
    engine::NavMeshSources sources;
    sources.walkable.push_back({{0, 0, 0}, {20, 20}});
    wall = {{0, 0, 0}, {2, 14}};
    sources.obstacleRects.push_back(wall);
    return sources;
}

TEST(NavMesh, PathGoesAroundAnObstacle) {
    NavRect wall;
    engine::NavMesh mesh;
    ASSERT_TRUE(mesh.Build(FloorWithWall(wall)));
    const Vector3 from(-6, 0, 0), to(6, 0, 0);
    std::vector<Vector3> corners = mesh.FindPath(from, to);
    // Start, one turn at each of two wall corners, and destination make four.
    ASSERT_GE(corners.size(), 4u) << "the wall forces two turns";
    EXPECT_LT(glm::distance(corners.front(), from), 1e-3f)
        << "the first corner is the start, on the ground";
    EXPECT_LT(glm::distance(corners.back(), to), 1e-3f) << "the last corner is the destination";
    // Two straight legs over the middle of the wall's end, (0, 7), measure about 18.4. The real
    // way around both corners is about 19.2, so a path under 17.9 must have cut through.
    EXPECT_GT(PathLength(corners), 2 * std::hypot(6.f, 7.f) - 0.5f);
    for (size_t i = 1; i < corners.size(); ++i)
        for (float s = 0.f; s <= 1.f; s += 0.05f) {
            Vector3 p = corners[i - 1] + (corners[i] - corners[i - 1]) * s;
            ASSERT_FALSE(Inside(p, wall, kCell))
                << "segment " << i << " crosses the wall at " << p.x << "," << p.z;
        }
    // Turning points sit on the wall's corners, where the edge query still gives a clean normal.
    for (size_t i = 1; i + 1 < corners.size(); ++i) {
        auto edge = mesh.ClosestEdge(corners[i]);
        ASSERT_TRUE(edge);
        EXPECT_LT(edge->distance, 2 * kCell);
        EXPECT_NEAR(glm::length(edge->normal), 1.f, 1e-4f);
    }
    EXPECT_EQ(mesh.FindPath(from, from + Vector3(1, 0, 0)).size(), 2u)
        << "a straight walk has two corners";
}

TEST(NavMesh, UnreachableTargetHasNoPath) {
    engine::NavMeshSources sources;
    // The islands cover x -10 to -2 and x 2 to 10, with nothing walkable between them.
    sources.walkable.push_back({{-6, 0, 0}, {8, 8}});
    sources.walkable.push_back({{6, 0, 0}, {8, 8}});  // an island 4 units away
    engine::NavMesh mesh;
    ASSERT_TRUE(mesh.Build(sources));
    EXPECT_TRUE(mesh.FindPath({-6, 0, 0}, {6, 0, 0}).empty());
    // FindPath gives nothing unless the target is reached, while CalculatePath keeps the part that
    // can be walked and marks it Partial. It ends near x = -2, the edge facing the target.
    engine::NavPath partial = mesh.CalculatePath({-6, 0, 0}, {6, 0, 0});
    EXPECT_EQ(partial.status, engine::NavPathStatus::Partial);
    ASSERT_FALSE(partial.corners.empty());
    EXPECT_NEAR(partial.corners.back().x, -2.f, 2 * kCell)
        << "as near as the start's island reaches";
    EXPECT_EQ(mesh.CalculatePath({-6, 0, 0}, {40, 0, 0}).status, engine::NavPathStatus::Invalid)
        << "a target far off the mesh";
    // The same start works within its own island, so the empty result above comes from the gap.
    EXPECT_FALSE(mesh.FindPath({-6, 0, 0}, {-4, 0, 1}).empty());
}

TEST(NavMesh, ClosestEdgeOfARectangleFacesInward) {
    engine::NavMeshSources sources;
    sources.walkable.push_back({{0, 0, 0}, {10, 6}});
    engine::NavMesh mesh;
    ASSERT_TRUE(mesh.Build(sources));
    struct Case {
        Vector3 point, edge, normal;
        float distance;
    };
    // The floor reaches 5 along x and 3 along z. From (4.6, 0, 0) the nearest edge is x = 5, 0.4
    // away, and its normal points back along -x. In the last case the distance is 0, so the normal
    // cannot come from the direction between point and edge.
    const std::vector<Case> cases = {
        {{0, 0, 2.5f}, {0, 0, 3}, {0, 0, -1}, 0.5f}, {{0, 0, -2.2f}, {0, 0, -3}, {0, 0, 1}, 0.8f},
        {{4.6f, 0, 0}, {5, 0, 0}, {-1, 0, 0}, 0.4f}, {{-4.8f, 0, 1}, {-5, 0, 1}, {1, 0, 0}, 0.2f},
        {{1, 0, 3}, {1, 0, 3}, {0, 0, -1}, 0.f},  // on the edge itself
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.x << "," << c.point.z);
        auto hit = mesh.ClosestEdge(c.point);
        ASSERT_TRUE(hit);
        EXPECT_NEAR(hit->position.x, c.edge.x, 1.5f * kCell);
        // Position and distance get a tolerance of one and a half cells, while the normal must be
        // nearly exact: a shifted edge still runs parallel to its source.
        EXPECT_NEAR(hit->position.z, c.edge.z, 1.5f * kCell);
        EXPECT_NEAR(hit->normal.x, c.normal.x, 1e-3f);
        EXPECT_NEAR(hit->normal.z, c.normal.z, 1e-3f);
        EXPECT_NEAR(hit->distance, c.distance, 1.5f * kCell);
    }
    EXPECT_FALSE(mesh.ClosestEdge({30, 0, 0})) << "off the mesh";
}

TEST(NavMesh, SamplePositionFindsTheNearestWalkablePoint) {
    engine::NavMeshSources sources;
    sources.walkable.push_back({{0, 0, 0}, {10, 10}});
    sources.obstacleCircles.push_back({{0, 0, 0}, 2.f});
    engine::NavMesh mesh;
    ASSERT_TRUE(mesh.Build(sources));
    auto inside = mesh.SamplePosition({3, 0, 3}, 0.5f);
    ASSERT_TRUE(inside);
    EXPECT_LT(Ground(*inside, {3, 0, 3}), 1e-3f);
    // The point lies 0.5 outside the edge at x = 5, so a search radius of 1 reaches the floor and
    // one of 0.2 does not.
    auto snapped = mesh.SamplePosition({5.5f, 0, 0}, 1.f);
    ASSERT_TRUE(snapped);
    EXPECT_NEAR(snapped->x, 5.f, 1.5f * kCell);
    EXPECT_FALSE(mesh.SamplePosition({5.5f, 0, 0}, 0.2f));
    // From x = 0.3 the rim of the circle is 1.7 away: out of reach at radius 0.5, within reach at
    // 2.
    EXPECT_FALSE(mesh.SamplePosition({0.3f, 0, 0}, 0.5f)) << "the circle is a hole";
    EXPECT_TRUE(mesh.SamplePosition({0.3f, 0, 0}, 2.f));
}

TEST(NavMesh, BuildWithoutGroundFailsAndLogs) {
    engine::LogCapture log;
    engine::NavMesh mesh;
    EXPECT_FALSE(mesh.Build({}));
    EXPECT_TRUE(log.Contains("no walkable rectangle"));
    // The obstacle is larger than the floor, so there is input but no walkable ground is left.
    // After the failed build, queries must return empty results.
    engine::NavMeshSources covered;
    covered.walkable.push_back({{0, 0, 0}, {4, 4}});
    covered.obstacleRects.push_back({{0, 0, 0}, {6, 6}});
    EXPECT_FALSE(mesh.Build(covered));
    EXPECT_FALSE(mesh.IsBuilt());
    EXPECT_TRUE(mesh.FindPath({0, 0, 0}, {1, 0, 1}).empty());
    EXPECT_FALSE(mesh.ClosestEdge({0, 0, 0}));
}

class NavAgentTest : public testsupport::SceneFixture {};

TEST_F(NavAgentTest, AgentWalksAroundTheWallAndStopsWithinStoppingDistance) {
    // The prefab names its components by type, so the types have to be registered before it is
    // read.
    engine::RegisterEngineComponents();
    // The layout's shapes sit on a child turned by 90 degrees: the wall then runs along x.
    auto prefab =
        engine::Prefab::Parse(R"({"name": "Factory", "components": [{"type": "NavMeshSurface"}],
        "children": [{"name": "Layout", "position": [0, 0, 0], "rotation": [0, 90, 0], "components": [
            {"type": "NavMeshArea", "walkable": [{"center": [0, 0], "size": [20, 20]}],
             "obstacles": [{"center": [0, 0], "size": [2, 14]}], "circles": [{"center": [0, 0, 8], "radius": 0.5}]}]}]})",
                              "Prefab/Factory/Test");
    ASSERT_TRUE(prefab);
    engine::Instantiate(*prefab);
    RunFrames(1);  // the surface builds at Start
    engine::NavMesh* mesh = engine::NavMeshSurface::ActiveMesh();
    ASSERT_TRUE(mesh && mesh->IsBuilt());
    EXPECT_FALSE(mesh->SamplePosition({8, 0, 0}, 0.1f)) << "the circle, turned with its layout";
    // The quarter turn carries the circle from local (0, 0, 8) to world (8, 0, 0), which leaves
    // this point free.
    EXPECT_TRUE(mesh->SamplePosition({0, 0, 8}, 0.1f));

    engine::GameObject* walker = engine::GameObject::Create("Walker");
    walker->transform()->SetPosition({0, 0, -6});
    auto* agent = walker->AddComponent<engine::NavMeshAgent>();
    agent->SetSpeed(3.f);
    agent->SetStoppingDistance(0.5f);
    const Vector3 target(0, 0, 6);
    ASSERT_TRUE(agent->SetDestination(target));
    EXPECT_EQ(agent->pathStatus(), engine::NavPathStatus::Complete);
    // The path exists as soon as SetDestination returns, so its length can be read before a frame
    // has run.
    const float planned = agent->remainingDistance();
    // The straight line is 12 units, so a detour around the wall must be longer.
    EXPECT_GT(planned, 12.f);

    // The wall as it stands in the world after the turn: 14 along x and 2 along z.
    const NavRect wall{{0, 0, 0}, {14, 2}};
    int frames = 0;
    // The cap of 600 frames, 10 seconds at 60 per second, ends the loop if the agent gets stuck.
    // The small margin absorbs rounding at the stopping distance.
    while (agent->remainingDistance() > agent->stoppingDistance() + 1e-3f && frames < 600) {
        RunFrames(1);
        ++frames;
        ASSERT_FALSE(Inside(walker->transform()->position(), wall, kCell)) << "frame " << frames;
    }
    const float walked = planned - agent->stoppingDistance();
    // A way of about 19.2 less the 0.5 stopping distance, at 3 units per second, takes about 374
    // frames.
    EXPECT_NEAR(frames, walked / 3.f * 60.f, 2.f) << "walks at its speed";
    EXPECT_NEAR(Ground(walker->transform()->position(), target), 0.5f, 0.05f);
    Vector3 before = walker->transform()->position();
    RunFrames(10);
    EXPECT_EQ(walker->transform()->position(), before) << "an arrived agent stays put";
    EXPECT_EQ(agent->velocity(), Vector3(0.f));

    // The target is 30 units beyond the floor. A refused destination leaves the agent with no
    // path, and the remaining distance then reads 0.
    EXPECT_FALSE(agent->SetDestination({0, 0, 40}));
    EXPECT_FALSE(agent->hasPath());
    EXPECT_FLOAT_EQ(agent->remainingDistance(), 0.f);
}

}  // namespace
