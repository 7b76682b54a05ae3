/*
 * Drives the physics world through character controllers and checks two things: where solids stop
 * a move, and which trigger callbacks arrive and in what order. Move acts at once and is checked
 * right after the call, while trigger pairs are worked out only when Step runs a frame, so those
 * tests place objects, step, and then compare gLog. Most expected positions are the near face of a
 * wall minus the avatar's radius. Tables of cases build a new world for each row so that no
 * collider or pair carries over.
 */
#include "engine/physics/Physics.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/platform/EngineComponents.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "support/SceneFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using engine::BoxCollider;
using engine::CharacterController;
using engine::CircleCollider;
using engine::Collider;
using engine::GameObject;
using engine::Physics;
using engine::Vector3;

namespace {

// Shared by all TriggerLog components, so its order is the order of callbacks across objects.
// SetUp and Restart empty it.
std::vector<std::string> gLog;

/// Logs every trigger callback as "<own object>:<Kind>:<other object>".
class TriggerLog : public engine::Component {
    GS_COMPONENT(TriggerLog)
public:
    void OnTriggerEnter(Collider* o) override { Add("Enter", o); }
    void OnTriggerStay(Collider* o) override { Add("Stay", o); }
    void OnTriggerExit(Collider* o) override { Add("Exit", o); }

private:
    void Add(const char* kind, Collider* o) {
        gLog.push_back(gameObject()->name() + ":" + kind + ":" + o->gameObject()->name());
    }
};

class TagReader : public engine::Component {
    GS_COMPONENT(TagReader)
public:
    std::vector<std::string> tags;
    Vector3 lastPosition{0};
    void OnTriggerStay(Collider* other) override {
        // The floor is recognised through CompareTag and other objects through tag(), so one run
        // covers both ways of reading a tag.
        tags.push_back(other->CompareTag("TriggerFloor") ? "floor" : other->gameObject()->tag());
        // Overwritten on each call, so it ends up holding the position of the pair reported last.
        lastPosition = other->transform()->position();
    }
};

/// Picks a pile up (deactivates it) as soon as it is touched.
class Collector : public engine::Component {
    GS_COMPONENT(Collector)
public:
    // Deactivating the other object here ends the pair while its Enter is still being delivered.
    void OnTriggerEnter(Collider* other) override { other->gameObject()->SetActive(false); }
};

class PhysicsTest : public testsupport::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        // Physics is switched on per engine: Restart has to do it again after NewEngine.
        engine::App::Enable(engine::EngineSystem::Physics);
        gLog.clear();
    }

    // With the default radius of 0.5, an avatar walking east stops 0.5 short of a wall's west
    // face.
    CharacterController* Avatar(Vector3 at = {0, 0, 0}, float radius = 0.5f) {
        GameObject* go = GameObject::Create("Avatar");
        go->transform()->SetPosition(at);
        auto* cc = go->AddComponent<CharacterController>();
        cc->SetRadius(radius);
        return cc;
    }
    // The box is centred on at and yaw turns it about the y axis in degrees; it is solid unless
    // trigger is set.
    BoxCollider* Box(const std::string& name, Vector3 at, Vector3 size, float yaw = 0,
                     bool trigger = false) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(at);
        go->transform()->SetLocalEulerAngles({0, yaw, 0});
        auto* box = go->AddComponent<BoxCollider>();
        box->SetSize(size);
        box->SetIsTrigger(trigger);
        return box;
    }
    /// A new world for the next case of a table.
    void Restart() {
        NewEngine();
        engine::App::Enable(engine::EngineSystem::Physics);
        gLog.clear();
    }
    /// One frame of one fixed step.
    void Step(int n = 1) { RunFrames(n, 0.02); }
};

TEST_F(PhysicsTest, ControllerSlidesAlongAWall) {
    // The wall is 0.2 thick around x = 2, so its west face is at 1.9 and the avatar's centre stops
    // at 1.9 - 0.5 = 1.4.
    Box("Wall", {2, 0, 0}, {0.2f, 1, 20});
    CharacterController* cc = Avatar();
    EXPECT_EQ(cc->Move({3, 0, 3}), engine::CollisionFlags::Sides);
    Vector3 p = cc->transform()->position();
    EXPECT_NEAR(p.x, 1.4f, 0.01f) << "stops at the wall face minus its radius";
    EXPECT_NEAR(p.z, 3.f, 0.01f) << "keeps the motion along the wall";
    // Pushing straight into the wall again neither moves it nor lets it creep in.
    for (int i = 0; i < 10; ++i) cc->Move({0.5f, 0, 0});
    EXPECT_NEAR(cc->transform()->position().x, 1.4f, 0.01f);
    // Leaving along the wall while touching it counts as no collision, and the upward part is
    // applied in full: z goes from 3 to 2 and y to 0.5.
    EXPECT_EQ(cc->Move({0, 0.5f, -1}), engine::CollisionFlags::None);
    EXPECT_NEAR(cc->transform()->position().z, 2.f, 1e-4f);
    EXPECT_NEAR(cc->transform()->position().y, 0.5f, 1e-4f);
}

TEST_F(PhysicsTest, ControllerStopsInACornerAndRoundsAPost) {
    // Both walls show a face at 1.9, so x and z each end at 1.4: sliding along one wall must not
    // push the avatar into the other.
    Box("East", {2, 0, 0}, {0.2f, 1, 20});
    Box("North", {0, 0, 2}, {20, 1, 0.2f});
    CharacterController* cc = Avatar();
    cc->Move({5, 0, 5});
    Vector3 p = cc->transform()->position();
    EXPECT_NEAR(p.x, 1.4f, 0.01f);
    EXPECT_NEAR(p.z, 1.4f, 0.01f);

    auto* post = GameObject::Create("Post")->AddComponent<CircleCollider>();
    // The post stands 0.1 north of the avatar's path, so the move has to bend south, to a negative
    // z, with the two centres staying about 1 apart.
    post->transform()->SetPosition({-3, 0, 0.1f});
    cc->transform()->SetPosition({0, 0, 0});
    cc->Move({-5, 0, 0});  // a glancing hit turns the move around the post
    p = cc->transform()->position();
    EXPECT_LT(p.z, 0.f);
    EXPECT_GE(glm::distance(engine::Vector2(p.x, p.z), engine::Vector2(-3, 0.1f)), 0.999f);
}

// Each step is far longer than the obstacle is thick, so testing only the end position would miss
// it; the path between has to be tested too.
TEST_F(PhysicsTest, LargeStepsNeverPassThroughThinObstacles) {
    struct Case {
        const char* name;
        float yaw;
        Vector3 delta;
        bool circle;
    };
    const Case cases[] = {
        {"thin wall, huge step", 0, {500, 0, 0}, false},
        {"thin wall at 45 degrees", 45, {50, 0, 50}, false},
        {"thin wall, diagonal step", 0, {40, 0, 25}, false},
        {"small post", 0, {30, 0, 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewEngine();
        engine::App::Enable(engine::EngineSystem::Physics);
        Collider* wall = nullptr;
        if (c.circle) {
            auto* post = GameObject::Create("Post")->AddComponent<CircleCollider>();
            post->transform()->SetPosition({3, 0, 0});
            post->SetRadius(0.05f);
            wall = post;
        } else {
            wall = Box("Wall", {3, 0, 3}, {0.02f, 1, 40}, c.yaw);
        }
        // The avatar starts 3 west of the obstacle's centre and level with it: z is 0 for the post
        // and 3 for the walls.
        CharacterController* cc = Avatar({0, 0, c.circle ? 0.f : 3.f}, 0.3f);
        cc->Move(c.delta);
        // Still on the start side: the wall's local x sign is unchanged.
        Vector3 local = wall->transform()->InverseTransformPoint(cc->transform()->position());
        // The avatar's radius is 0.3 and the obstacle adds 0.01 or 0.05 to it, so a centre on the
        // near side lies beyond -0.3.
        EXPECT_LT(local.x, -0.3f);
        // The circle is a little smaller than the avatar's radius of 0.3, so merely touching the
        // wall is not counted as an overlap.
        EXPECT_TRUE(Physics::OverlapCircle(cc->transform()->position(), 0.29f, false).size() == 1)
            << "overlaps only itself";
    }
}

// A solid stops a move where it is now, however it got there: moved itself, carried by a
// parent, re-parented under one that stands elsewhere, or grown in place.
TEST_F(PhysicsTest, ASolidStopsAMoveWhereverItWasPutSinceTheLastMove) {
    struct Case {
        const char* name;
        // Runs after the avatar's first move, so whatever the world remembers about the wall is
        // out of date by then.
        void (*place)(BoxCollider* wall, GameObject* holder);
    } cases[] = {
        {"moved itself",
         [](BoxCollider* w, GameObject*) {
             w->transform()->SetPosition({2, 0, 0});
         }},
        {"its parent moved",
         [](BoxCollider* w, GameObject* h) {
             // The wall is attached before its parent moves, so the last change is made to the
             // holder and none to the wall itself.
             w->transform()->SetParent(h->transform(), false);
             w->transform()->SetLocalPosition({0, 0, 0});
             h->transform()->SetPosition({2, 0, 0});
         }},
        {"re-parented under a parent elsewhere",
         [](BoxCollider* w, GameObject* h) {
             // Here the holder is already in place, and it is attaching the wall that brings it to
             // x = 2.
             h->transform()->SetPosition({2, 0, 0});
             w->transform()->SetParent(h->transform(), false);
             w->transform()->SetLocalPosition({0, 0, 0});
         }},
        {"grown where it stands",
         [](BoxCollider* w, GameObject*) {
             // Centred on 3 and 2.2 wide, the wall has its west face at 3 - 1.1 = 1.9, so this
             // case shares the expected stop of 1.4.
             w->transform()->SetPosition({3, 0, 0});
             w->SetSize({2.2f, 1, 20});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        GameObject* holder = GameObject::Create("Holder");
        holder->transform()->SetPosition({0, 0, 40});
        BoxCollider* wall = Box("Wall", {0, 0, 40}, {0.2f, 1, 20});
        CharacterController* cc = Avatar();
        cc->Move({0.1f, 0, 0});  // the world has seen the wall where it stood
        // Back to the origin, so the measured move starts from the same place in every case.
        cc->transform()->SetPosition({0, 0, 0});
        c.place(wall, holder);
        EXPECT_EQ(cc->Move({3, 0, 0}), engine::CollisionFlags::Sides);
        EXPECT_NEAR(cc->transform()->position().x, 1.4f, 0.01f);
    }
}

// A walker whose last move left it clear skips the push-out of its next one, unless a solid
// came, moved or grew onto it since: then it is pushed out before it walks on.
TEST_F(PhysicsTest, AWalkerIsPushedOutOfASolidThatCameOntoItSinceItsLastMove) {
    enum class Arrival { Added, Moved, Grown };
    const std::pair<const char*, Arrival> cases[] = {
        {"a new wall", Arrival::Added},
        {"a wall moved onto it", Arrival::Moved},
        {"a wall grown onto it", Arrival::Grown},
    };
    for (const auto& [name, arrival] : cases) {
        SCOPED_TRACE(name);
        Restart();
        // Far off, or (to grow) beside it with room to spare.
        const Vector3 farAt = arrival == Arrival::Grown ? Vector3(3, 0, 0) : Vector3(0, 0, 40);
        BoxCollider* far = Box("Far", farAt, {0.2f, 1, 20});
        CharacterController* cc = Avatar();
        cc->SetCollideWithControllers(false);
        // Two short moves in the open give the walker a last move that left it clear, which is the
        // state that allows the push-out to be skipped.
        cc->Move({0, 0, 0.1f});
        cc->Move({0, 0, -0.1f});  // settled at the origin
        switch (arrival) {
            case Arrival::Added:
                Box("New", {0.3f, 0, 0}, {0.2f, 1, 20});
                break;
            case Arrival::Moved:
                far->transform()->SetPosition({0.3f, 0, 0});
                break;
            case Arrival::Grown:
                // Half of 5.6 is 2.8, so the west face comes to 3 - 2.8 = 0.2, the same as for a
                // 0.2 thick wall at 0.3.
                far->SetSize({5.6f, 1, 20});
                break;
        }
        // The step goes along z only, so a change in x can come only from the push-out: the face
        // at 0.2 minus the radius 0.5 gives about -0.3.
        cc->Move({0, 0, 0.01f});
        EXPECT_NEAR(cc->transform()->position().x, -0.301f, 0.005f) << "pushed out to the west";
    }
}

// A crowd's walker takes short steps, mostly in the open, where the move answers without asking
// the broad phase: it must still stop at a wall it walks up to, or at one put in its way
// between two steps, exactly where a single long move stops.
TEST_F(PhysicsTest, AWalkerInShortStepsStopsWhereALongMoveStops) {
    const std::pair<const char*, bool> cases[] = {
        {"a wall standing ahead", false},
        {"a wall put ahead after the first steps", true},
    };
    for (const auto& [name, putLater] : cases) {
        SCOPED_TRACE(name);
        Restart();
        BoxCollider* wall =
            Box("Wall", putLater ? Vector3(0, 0, 40) : Vector3(2, 0, 0), {0.2f, 1, 20});
        CharacterController* cc = Avatar();
        cc->SetCollideWithControllers(false);
        float farthest = 0;
        // 150 steps of 0.02 add up to 3, while the stop at 1.4 takes about 70; the remaining steps
        // press against the wall.
        for (int i = 0; i < 150; ++i) {
            const float before = cc->transform()->position().x;
            const bool blocked = cc->Move({0.02f, 0, 0}) == engine::CollisionFlags::Sides;
            const float x = cc->transform()->position().x;
            // Up to 0.1 before the stop, a step that is not blocked must cover its full length, so
            // the short way through open space loses no distance.
            if (!blocked && x < 1.3f) {
                EXPECT_NEAR(x - before, 0.02f, 1e-5f) << "step " << i;
            }
            // The maximum also catches a step that entered the wall and was pushed back out by the
            // next one.
            farthest = std::max(farthest, x);
            // Eleven steps have brought the walker to 0.22, so the wall lands well ahead of it and
            // not on top of it.
            if (putLater && i == 10) wall->transform()->SetPosition({2, 0, 0});
        }
        EXPECT_NEAR(cc->transform()->position().x, 1.4f, 0.01f);
        EXPECT_LE(farthest, 1.41f) << "never into the wall";
    }
}

// Controllers that pass through controllers pass walking and standing ones alike (the crowd
// keeps them apart); a controller that collides with controllers is stopped by them, and the
// walls stop everyone.
TEST_F(PhysicsTest, OnlyControllersThatCollideWithControllersAreStoppedByThem) {
    struct Case {
        const char* name;
        bool collides;
        // The standing controller is at 2 and both radii are 0.5, so a controller that collides
        // stops at 2 - 0.5 - 0.5 = 1; the other covers the full 4.
        float reached;
    } cases[] = {
        {"a walker of a crowd", false, 4.f},
        {"the avatar", true, 1.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        Avatar({2, 0, 0});
        CharacterController* cc = Avatar();
        cc->SetCollideWithControllers(c.collides);
        cc->Move({4, 0, 0});
        EXPECT_NEAR(cc->transform()->position().x, c.reached, 0.01f);
        // The wall's face is at 5.9, so the walker at 4, which aims for 8, stops at 5.4.
        Box("Wall", {6, 0, 0}, {0.2f, 1, 20});
        cc->Move({4, 0, 0});
        EXPECT_LT(cc->transform()->position().x, 5.41f) << "the wall stops it";
    }
}

TEST_F(PhysicsTest, TriggersReportEnterStayExitToBothObjects) {
    BoxCollider* pad = Box("Pad", {3, 0, 0}, {2, 1, 2}, 0, true);
    pad->gameObject()->AddComponent<TriggerLog>();
    CharacterController* cc = Avatar();
    cc->gameObject()->AddComponent<TriggerLog>();
    // The pad spans x from 2 to 4 and the avatar reaches only 0.5, so nothing is reported yet.
    Step();
    EXPECT_TRUE(gLog.empty());
    cc->Move({3, 0, 0});  // triggers never block
    EXPECT_NEAR(cc->transform()->position().x, 3.f, 1e-4f);
    // The first step gives Enter and the next two give Stay. Within each step the avatar hears of
    // the pair before the pad does.
    Step(3);
    cc->Move({-3, 0, 0});
    // The first step after leaving gives Exit; the second shows that nothing follows it.
    Step(2);
    EXPECT_EQ(gLog,
              (std::vector<std::string>{"Avatar:Enter:Pad", "Pad:Enter:Avatar", "Avatar:Stay:Pad",
                                        "Pad:Stay:Avatar", "Avatar:Stay:Pad", "Pad:Stay:Avatar",
                                        "Avatar:Exit:Pad", "Pad:Exit:Avatar"}));
}

TEST_F(PhysicsTest, EveryWayOfLeavingGivesOneExit) {
    enum class Leave { MoveTriggerAway, DisableCollider, DeactivateObject, DestroyObject };
    struct Case {
        const char* name;
        Leave how;
    };
    for (const Case& c : {Case{"trigger moved away", Leave::MoveTriggerAway},
                          Case{"collider disabled", Leave::DisableCollider},
                          Case{"object deactivated", Leave::DeactivateObject},
                          Case{"object destroyed", Leave::DestroyObject}}) {
        SCOPED_TRACE(c.name);
        Restart();
        CharacterController* cc = Avatar();
        cc->gameObject()->AddComponent<TriggerLog>();
        BoxCollider* cash = Box("Cash", {0.5f, 0, 0}, {1, 1, 1}, 0, true);
        Step();
        ASSERT_EQ(gLog, std::vector<std::string>{"Avatar:Enter:Cash"});
        // Drops the Enter, so the final comparison sees only what leaving produces.
        gLog.clear();
        switch (c.how) {
            case Leave::MoveTriggerAway:
                cash->transform()->SetPosition({10, 0, 0});
                break;
            case Leave::DisableCollider:
                cash->SetEnabled(false);
                break;
            case Leave::DeactivateObject:
                cash->gameObject()->SetActive(false);
                break;
            case Leave::DestroyObject:
                // TriggerLog reads the other object's name, so Cash must still be readable when
                // its Exit is delivered.
                engine::Destroy(cash->gameObject());
                break;
        }
        // More steps than the Exit needs, so that a second Exit would show up.
        Step(3);
        EXPECT_EQ(gLog, std::vector<std::string>{"Avatar:Exit:Cash"});
    }
}

TEST_F(PhysicsTest, PairEndedInsideAnEnterCallbackReportsOnlyToTheSideThatEntered) {
    BoxCollider* cash = Box("Cash", {0, 0, 0}, {1, 1, 1}, 0, true);
    // Cash has a log too, and its silence is what is tested: Collector deactivates it before its
    // own Enter is due, so it gets neither an Enter nor an Exit.
    cash->gameObject()->AddComponent<TriggerLog>();
    CharacterController* cc = Avatar();
    cc->gameObject()->AddComponent<TriggerLog>();
    cc->gameObject()->AddComponent<Collector>();
    Step(2);
    EXPECT_EQ(gLog, (std::vector<std::string>{"Avatar:Enter:Cash", "Avatar:Exit:Cash"}));
    EXPECT_FALSE(cash->gameObject()->activeSelf());
}

TEST_F(PhysicsTest, InactiveTriggersAreNotReportedUntilActivated) {
    BoxCollider* pad = Box("Pad", {0, 0, 0}, {2, 1, 2}, 0, true);
    // The pad already covers the avatar, so being inactive is the only thing that keeps the pair
    // from forming.
    pad->gameObject()->SetActive(false);
    CharacterController* cc = Avatar();
    cc->gameObject()->AddComponent<TriggerLog>();
    Step(2);
    EXPECT_TRUE(gLog.empty());
    pad->gameObject()->SetActive(true);
    // Activation begins the pair afresh: the first report is an Enter, although the two objects
    // overlapped all along.
    Step();
    EXPECT_EQ(gLog, std::vector<std::string>{"Avatar:Enter:Pad"});
}

TEST_F(PhysicsTest, TagsAndPositionsAreReadFromTheOtherCollider) {
    BoxCollider* pad = Box("Pad", {0, 0, 1}, {2, 1, 2}, 0, true);
    pad->gameObject()->SetTag("TriggerFloor");
    // The pile's edge is at z = -0.5, exactly the avatar's radius away, so just touching has to
    // count as meeting.
    BoxCollider* cash = Box("Pile", {0, 0, -1}, {1, 1, 1}, 0, true);
    cash->gameObject()->SetTag("Cash");
    auto* reader = Avatar()->gameObject()->AddComponent<TagReader>();
    // TagReader listens to Stay alone, and the first step gives Enter, so each trigger adds one
    // tag in the second step.
    Step(2);
    EXPECT_EQ(reader->tags, (std::vector<std::string>{"floor", "Cash"}));
    EXPECT_EQ(reader->lastPosition, Vector3(0, 0, -1));
}

TEST_F(PhysicsTest, ColliderMarkedAsSourceMeetsTriggersButNotOtherSources) {
    BoxCollider* zone = Box("Zone", {0, 0, 0}, {4, 1, 4}, 0, true);
    zone->gameObject()->AddComponent<TriggerLog>();
    // Probe and Plain both lie inside the zone, which spans -2 to 2; only the source mark set
    // below tells them apart.
    BoxCollider* probe = Box("Probe", {1, 0, 0}, {0.5f, 1, 0.5f});
    probe->SetTriggerSource(true);
    Box("Plain", {-1, 0, 0}, {0.5f, 1, 0.5f});  // solid, not a source: never reported
    Step();
    EXPECT_EQ(gLog, std::vector<std::string>{"Zone:Enter:Probe"});
}

// A pair forms only when each side's layers are in the other's mask; a source with an empty mask
// meets nothing, and what it meets nothing with costs no pair.
TEST_F(PhysicsTest, TriggerLayersDecideWhichPairsForm) {
    struct Case {
        const char* name;
        uint32_t sourceLayers, sourceMask, triggerLayers, triggerMask;
        bool meets;
    };
    // Both tests must hold. With source layer 2 and trigger mask 2, 2 & 2 is not zero and the pair
    // forms; with source layer 1, 1 & 2 is 0 and it does not. In the last row it is the source
    // that refuses, since trigger layer 4 & mask 1 is 0.
    for (const Case& c :
         {Case{"defaults", 1, ~0u, 1, ~0u, true}, Case{"source meets nothing", 1, 0, 1, ~0u, false},
          Case{"trigger for the avatar only, avatar", 2, ~0u, 4, 2, true},
          Case{"trigger for the avatar only, robot", 1, ~0u, 4, 2, false},
          Case{"source masks the trigger's layer out", 2, 1, 4, ~0u, false}}) {
        SCOPED_TRACE(c.name);
        Restart();
        CharacterController* cc = Avatar();
        cc->gameObject()->AddComponent<TriggerLog>();
        cc->SetTriggerLayers(c.sourceLayers);
        cc->SetTriggerMask(c.sourceMask);
        BoxCollider* pile = Box("Pile", {0.2f, 0, 0}, {1, 1, 1}, 0, true);
        pile->SetTriggerLayers(c.triggerLayers);
        pile->SetTriggerMask(c.triggerMask);
        // Two steps, so a pair that forms shows both its Enter and its Stay.
        Step(2);
        EXPECT_EQ(Physics::TriggerPairCount(), c.meets ? 1 : 0);
        EXPECT_EQ(gLog, c.meets
                            ? (std::vector<std::string>{"Avatar:Enter:Pile", "Avatar:Stay:Pile"})
                            : std::vector<std::string>{});
    }
}

// A collider turned solid leaves its pairs and starts blocking; turned trigger again it is met
// again and no longer blocks.
TEST_F(PhysicsTest, ACollidersKindCanChangeWhileItIsInTheWorld) {
    BoxCollider* gate = Box("Gate", {2, 0, 0}, {0.2f, 1, 20}, 0, true);
    CharacterController* cc = Avatar();
    cc->gameObject()->AddComponent<TriggerLog>();
    // The avatar crosses the gate within one Move and no Step runs meanwhile, so this passage
    // leaves nothing in the log.
    cc->Move({3, 0, 0});
    EXPECT_NEAR(cc->transform()->position().x, 3.f, 1e-4f) << "a trigger does not block";
    cc->transform()->SetPosition({0, 0, 0});
    gate->SetIsTrigger(false);
    cc->Move({3, 0, 0});
    EXPECT_NEAR(cc->transform()->position().x, 1.4f, 0.01f) << "a solid one does";
    gate->SetIsTrigger(true);
    // From 1.4 this reaches 2, the middle of the gate, where a solid would have held the avatar
    // back.
    cc->Move({0.6f, 0, 0});
    Step();
    EXPECT_EQ(gLog, std::vector<std::string>{"Avatar:Enter:Gate"});
    BoxCollider* probe = Box("Probe", {2, 0, 0}, {0.5f, 1, 0.5f});
    probe->SetTriggerSource(true);
    probe->gameObject()->AddComponent<TriggerLog>();
    Step();
    // The avatar is still in the gate and adds lines of its own, so the log is searched for the
    // probe's line and not compared whole.
    EXPECT_NE(std::find(gLog.begin(), gLog.end(), "Probe:Enter:Gate"), gLog.end())
        << "a collider made a source meets triggers";
}

// Many piles lie about the avatar: the pairs last in the order they began, and each leaves
// once, however many there are.
TEST_F(PhysicsTest, ManyPairsKeepTheirOrderAndEachLeavesOnce) {
    constexpr int kPiles = 300;
    std::vector<BoxCollider*> piles;
    for (int i = 0; i < kPiles; ++i)
        piles.push_back(Box("Pile" + std::to_string(i), {0.001f * i, 0, 0}, {1, 1, 1}, 0, true));
    CharacterController* cc = Avatar();
    cc->gameObject()->AddComponent<TriggerLog>();
    Step();
    ASSERT_EQ(Physics::TriggerPairCount(), kPiles);
    std::vector<std::string> began = gLog;
    // Turning each Enter into a Stay gives the exact lines, in the same order, that the second
    // step must produce.
    for (std::string& line : began)
        line.replace(0, std::string("Avatar:Enter").size(), "Avatar:Stay");
    gLog.clear();
    Step();
    EXPECT_EQ(gLog, began);
    gLog.clear();
    // Destroys every other pile, so pairs are taken out all along the list; the other 150 go on
    // and log Stay, which is why only Exit lines are counted.
    for (int i = 0; i < kPiles; i += 2) engine::Destroy(piles[i]->gameObject());
    Step();
    EXPECT_EQ(Physics::TriggerPairCount(), kPiles / 2);
    EXPECT_EQ(std::count_if(gLog.begin(), gLog.end(),
                            [](const std::string& l) { return l.starts_with("Avatar:Exit:"); }),
              kPiles / 2);
    cc->transform()->SetPosition({100, 0, 0});
    Step();
    EXPECT_EQ(Physics::TriggerPairCount(), 0);
    // Leaving ends the pairs but not the colliders: 150 piles and the avatar's controller remain.
    EXPECT_EQ(Physics::ColliderCount(), kPiles / 2 + 1);
}

TEST_F(PhysicsTest, PrefabFieldsConfigureTheColliders) {
    // The prefab names its components by type, so the types are registered before it is parsed and
    // instantiated.
    engine::RegisterEngineComponents();
    constexpr const char* kPad = R"({
      "name": "Pad", "tag": "TriggerFloor", "position": [4, 0, 0], "scale": 2,
      "components": [
        { "type": "BoxCollider", "size": [1.5, 1, 0.5], "center": [0, 0, 1], "isTrigger": true },
        { "type": "CapsuleCollider", "radius": 0.25, "height": 3, "triggerSource": true },
        { "type": "CharacterController", "radius": 0.4, "height": 1.8, "triggerMask": 0,
          "triggerLayers": 6 }
      ]
    })";
    std::string error;
    auto prefab = engine::Prefab::Parse(kPad, "Prefab/Test/Pad", &error);
    ASSERT_TRUE(prefab) << error;
    GameObject* go = engine::Instantiate(*prefab);
    auto* box = go->GetComponent<BoxCollider>();
    auto* capsule = go->GetComponent<engine::CapsuleCollider>();
    auto* cc = go->GetComponent<CharacterController>();
    ASSERT_TRUE(box && capsule && cc);
    EXPECT_TRUE(box->isTrigger());
    // The shape is planar, in x and z, and includes the scale of 2: the centre is at (4, 0 + 1 *
    // 2) and the half extents are 1.5 * 2 / 2 = 1.5 and 0.5 * 2 / 2 = 0.5.
    engine::PlanarShape s = box->WorldShape();
    EXPECT_EQ(s.position, engine::Vector2(4, 2)) << "centre scaled with the object";
    EXPECT_EQ(s.halfExtents, engine::Vector2(1.5f, 0.5f));
    EXPECT_TRUE(capsule->triggerSource());
    // WorldShape scales the radius, 0.25 * 2 = 0.5, while height() and radius() below return the
    // values as the prefab gives them.
    EXPECT_FLOAT_EQ(capsule->WorldShape().radius, 0.5f);
    EXPECT_FLOAT_EQ(capsule->height(), 3.f);
    EXPECT_FLOAT_EQ(cc->radius(), 0.4f);
    EXPECT_EQ(cc->triggerMask(), 0u);
    EXPECT_EQ(cc->triggerLayers(), 6u);
    EXPECT_EQ(box->triggerMask(), ~0u) << "every layer unless told";
    // The controller counts as a collider, beside the box and the capsule on the same object.
    EXPECT_EQ(Physics::ColliderCount(), 3);
}

}  // namespace
