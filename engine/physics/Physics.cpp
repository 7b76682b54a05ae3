#include "engine/physics/Physics.h"

#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_distance.h>
#include <box2d/b2_dynamic_tree.h>
#include <box2d/b2_polygon_shape.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>

namespace engine {

namespace {

// The gap a controller keeps from the walls it slides along, so that a move along a wall does
// not graze it again.
constexpr float kSkin = 0.001f;
constexpr int kMaxSlides = 4;
constexpr int kMaxDepenetration = 4;

b2Vec2 ToB2(const Vector2& v) {
    return {v.x, v.y};
}
Vector2 FromB2(const b2Vec2& v) {
    return {v.x, v.y};
}

/// Which broad phase a body lives in. A move looks at the fixed solids and, when the mover is
/// stopped by controllers, at the controllers; the trigger step looks at triggers alone. So a
/// thousand piles lying about are never visited by a move, and a crowd's bodies not by the
/// moves of walkers that pass through one another.
enum class Kind { Fixed, Controller, Trigger };

struct Body {
    Collider* collider = nullptr;
    // The collider's own transform, which never changes.
    const Transform* transform = nullptr;
    // The collider as a controller, or null: looked up once, asked for every move near it.
    const CharacterController* controller = nullptr;
    uint64_t serial = 0;  // registration order
    Kind kind = Kind::Fixed;
    int32 proxy = b2_nullNode;
    PlanarShape shape;
    b2PolygonShape polygon;
    b2CircleShape circle;
    b2Transform xf;
    // Its transform (or one above) moved since the shape was last refreshed: it waits in the
    // world's dirty list.
    bool dirty = false;
    bool source = false;  // reports the triggers it overlaps
    // A controller's last move ended clear of every solid that can stop it, here, with the
    // solids as they stood then (the versions of their broad phases): the next move from the
    // same spot needs no push-out first.
    bool settled = false;
    Vector2 settledAt{0};
    float settledRadius = 0;
    uint64_t settledFixed = 0, settledControllers = 0;
    // A disc around where a controller last met something, known to hold no fixed solid that
    // can stop it, with the fixed solids as they stood then: a move of one that passes through
    // other controllers and stays inside it cannot touch anything, which is a walker's step in
    // the open nearly every frame.
    Vector2 freeCentre{0};
    float freeRadius = -1;
    uint64_t freeFixed = 0;

    const b2Shape* Shape() const {
        return shape.kind == PlanarShape::Kind::Box ? static_cast<const b2Shape*>(&polygon)
                                                    : static_cast<const b2Shape*>(&circle);
    }
    /// The radius a circle's centre keeps from the shape's core when the two just touch.
    float CoreRadius() const { return shape.kind == PlanarShape::Kind::Circle ? shape.radius : 0; }

    void Build(const PlanarShape& s) {
        shape = s;
        xf.Set(ToB2(s.position), s.angle);
        if (s.kind == PlanarShape::Kind::Box) {
            // A degenerate box would break the polygon routines; keep a sliver instead.
            polygon.SetAsBox(std::max(s.halfExtents.x, 1e-3f), std::max(s.halfExtents.y, 1e-3f));
        } else {
            circle.m_p.SetZero();
            circle.m_radius = std::max(s.radius, 1e-4f);
        }
    }
    b2AABB Bounds() const {
        b2AABB aabb;
        Shape()->ComputeAABB(&aabb, xf, 0);
        return aabb;
    }
};

bool SameShape(const PlanarShape& a, const PlanarShape& b) {
    // A circle looks the same however it is turned: a walker turning on the spot moves nothing.
    const bool sameTurn = a.angle == b.angle || a.kind == PlanarShape::Kind::Circle;
    return a.kind == b.kind && a.position == b.position && sameTurn && a.radius == b.radius &&
           a.halfExtents == b.halfExtents;
}

struct TriggerPair {
    uint64_t id;
    Collider* source;
    Collider* trigger;
    bool seen = true;
    // Which sides heard the enter: a side only hears the exit of a pair it entered (a pair can
    // end between the two sides' enter callbacks).
    bool sourceEntered = false;
    bool triggerEntered = false;
};

/// The two colliders of a pair, whichever side is the source.
struct PairKey {
    const Collider* low;
    const Collider* high;
    PairKey(const Collider* a, const Collider* b)
        : low(std::less<>()(a, b) ? a : b), high(std::less<>()(a, b) ? b : a) {}
    bool operator==(const PairKey&) const = default;
};
struct PairKeyHash {
    size_t operator()(const PairKey& k) const {
        const size_t a = std::hash<const void*>()(k.low);
        return a ^ (std::hash<const void*>()(k.high) + 0x9e3779b97f4a7c15ull + (a << 6) + (a >> 2));
    }
};

struct World {
    b2DynamicTree fixed, controllers, triggers;  // see Kind
    // Registration order, so callbacks come in a deterministic order. A collider that leaves
    // leaves a hole, closed up once holes are many: a pile collected among thousands costs no
    // shift of the whole list.
    std::vector<std::unique_ptr<Body>> bodies;
    size_t holes = 0;
    uint64_t nextSerial = 0;
    std::vector<Body*> sources;  // registration order, as the step tells them
    std::unordered_map<const Collider*, Body*> byCollider;
    // The bodies each watched transform places, and, by broad phase (see Kind), those whose
    // transforms moved since they were last refreshed. Each question refreshes what it looks
    // at: a walker's move the fixed solids, the avatar's the controllers too, the step the
    // triggers and the sources that meet them. So a crowd's bodies wait while nobody asks
    // whether they are in the way.
    std::unordered_multimap<const Transform*, Body*> byTransform;
    std::vector<Body*> dirty[3];
    // Raised whenever a body of the fixed or the controllers' broad phase comes, goes or is
    // refreshed.
    uint64_t fixedVersion = 0, controllersVersion = 0;
    // By id, which is creation order: the order stays and exits are told in. The map's nodes
    // never move, so the key index points into it.
    std::map<uint64_t, TriggerPair> pairs;
    std::unordered_map<PairKey, TriggerPair*, PairKeyHash> pairByKey;
    uint64_t nextPairId = 0;

    void Changed(Kind kind) {
        if (kind == Kind::Fixed) ++fixedVersion;
        if (kind == Kind::Controller) ++controllersVersion;
    }

    std::vector<Body*>& DirtyOf(Kind kind) { return dirty[static_cast<int>(kind)]; }

    b2DynamicTree& TreeOf(Kind kind) {
        switch (kind) {
            case Kind::Controller:
                return controllers;
            case Kind::Trigger:
                return triggers;
            case Kind::Fixed:
            default:
                return fixed;
        }
    }
};

struct PhysicsState {
    std::unique_ptr<World> world;
};

StateSlot<PhysicsState> gPhysics;

std::unique_ptr<World>& WorldPtr() {
    return gPhysics->world;
}
World& W() {
    auto& w = WorldPtr();
    if (!w) w = std::make_unique<World>();
    return *w;
}

template <class F>
void Query(b2DynamicTree& tree, const b2AABB& aabb, F&& visit) {
    struct Callback {
        b2DynamicTree* tree;
        std::remove_reference_t<F>* visit;
        bool QueryCallback(int32 proxy) {
            (*visit)(static_cast<Body*>(tree->GetUserData(proxy)));
            return true;
        }
    } cb{&tree, &visit};
    tree.Query(&cb, aabb);
}

/// The solids that can stop `mover`, by tree: the fixed ones and, unless it passes through
/// controllers, the controllers.
template <class F>
void QuerySolids(const CharacterController* mover, const b2AABB& aabb, F&& visit) {
    World& w = W();
    Query(w.fixed, aabb, visit);
    if (mover->collideWithControllers()) Query(w.controllers, aabb, visit);
}

b2AABB CircleBounds(const Vector2& c, float r) {
    b2AABB aabb;
    aabb.lowerBound = {c.x - r, c.y - r};
    aabb.upperBound = {c.x + r, c.y + r};
    return aabb;
}

bool Overlaps(const Body& a, const Body& b) {
    return b2TestOverlap(a.Shape(), 0, b.Shape(), 0, a.xf, b.xf);
}

/// Destroyed this frame (it, or its object or an ancestor): it no longer touches anything.
bool Doomed(const Collider* c) {
    if (c->IsDestroyPending()) return true;
    for (const Transform* t = c->transform(); t; t = t->parent())
        if (t->gameObject()->IsDestroyPending()) return true;
    return false;
}

using TriggerHook = void (Component::*)(Collider*);

TriggerPair* FindPair(uint64_t id);

/// Calls hook(other) on every component of self's object while both colliders live and, for
/// enter and stay, while the pair `pairId` lasts.
void Notify(Collider* self, Collider* other, TriggerHook hook, const Ref<Collider>& selfRef,
            const Ref<Collider>& otherRef, uint64_t pairId = 0) {
    GameObject* go = self->gameObject();
    if (!go) return;
    std::vector<Ref<Component>> components;
    for (auto& c : go->components())
        if (!c->IsDestroyPending()) components.emplace_back(c.get());
    for (auto& c : components) {
        if (!selfRef || !otherRef || (pairId && !FindPair(pairId))) return;
        if (Component* comp = c.Get()) (comp->*hook)(other);
    }
}

TriggerPair* FindPair(uint64_t id) {
    auto& pairs = W().pairs;
    auto it = pairs.find(id);
    return it == pairs.end() ? nullptr : &it->second;
}

void ErasePair(World& w, std::map<uint64_t, TriggerPair>::iterator it) {
    w.pairByKey.erase(PairKey(it->second.source, it->second.trigger));
    w.pairs.erase(it);
}

Kind KindOf(const Collider* c, const CharacterController* controller) {
    if (c->isTrigger()) return Kind::Trigger;
    return controller ? Kind::Controller : Kind::Fixed;
}

/// Refreshes one body's shape from its transform.
void SyncBody(World& w, Body& body) {
    body.dirty = false;
    PlanarShape now = body.collider->WorldShape();
    // Scenery touched without being moved (a turn of its parent to the same angle) keeps the
    // walkers around it settled.
    if (SameShape(now, body.shape)) return;
    w.Changed(body.kind);
    // The broad phase stretches a moved box four times the move ahead, betting on the same move
    // next step. A walker wins the bet; a trigger loses it: a pile placed once (from the pool to
    // a robot's feet) would keep a box metres long, met by every query across it for as long as
    // it lies, and a pad or a flying pile gains nothing by it.
    Vector2 displacement =
        body.kind == Kind::Trigger ? Vector2(0) : now.position - body.shape.position;
    body.Build(now);
    w.TreeOf(body.kind).MoveProxy(body.proxy, body.Bounds(), ToB2(displacement));
}

/// Refreshes the dirty bodies of one broad phase, or those of them `needed` picks.
template <class Needed>
void SyncDirty(World& w, Kind kind, Needed&& needed) {
    std::vector<Body*>& dirty = w.DirtyOf(kind);
    if (dirty.empty()) return;
    // Refreshing calls no one, so the list does not change under the loop.
    size_t kept = 0;
    for (Body* body : dirty) {
        if (needed(*body))
            SyncBody(w, *body);
        else
            dirty[kept++] = body;
    }
    dirty.resize(kept);
}

void SyncDirty(World& w, Kind kind) {
    SyncDirty(w, kind, [](const Body&) { return true; });
}

void SyncAll(World& w) {
    for (Kind kind : {Kind::Fixed, Kind::Controller, Kind::Trigger}) SyncDirty(w, kind);
}

void MarkMoved(const Transform* t) {
    auto& world = WorldPtr();
    if (!world) return;
    auto [from, to] = world->byTransform.equal_range(t);
    for (auto it = from; it != to; ++it) {
        Body* body = it->second;
        if (body->dirty) continue;
        body->dirty = true;
        world->DirtyOf(body->kind).push_back(body);
    }
}

/// Whether the two colliders' layers let them form a trigger pair at all.
bool Meet(const Collider* a, const Collider* b) {
    return (a->triggerLayers() & b->triggerMask()) != 0 &&
           (b->triggerLayers() & a->triggerMask()) != 0;
}

void DeliverEnter(const TriggerPair& p) {
    Ref<Collider> source(p.source), trigger(p.trigger);
    if (TriggerPair* stored = FindPair(p.id)) stored->sourceEntered = true;
    Notify(p.source, p.trigger, &Component::OnTriggerEnter, source, trigger, p.id);
    TriggerPair* stored = FindPair(p.id);
    if (!stored || !source || !trigger) return;  // the source side's callbacks ended the pair
    stored->triggerEntered = true;
    Notify(p.trigger, p.source, &Component::OnTriggerEnter, trigger, source, p.id);
}

/// The source's object hears first, then the trigger's, while the pair lasts.
void DeliverStay(const TriggerPair& p) {
    Ref<Collider> source(p.source), trigger(p.trigger);
    Notify(p.source, p.trigger, &Component::OnTriggerStay, source, trigger, p.id);
    if (!FindPair(p.id) || !source || !trigger) return;
    Notify(p.trigger, p.source, &Component::OnTriggerStay, trigger, source, p.id);
}

/// For a pair already taken out of the list.
void DeliverExit(const TriggerPair& p) {
    Ref<Collider> source(p.source), trigger(p.trigger);
    if (p.sourceEntered) Notify(p.source, p.trigger, &Component::OnTriggerExit, source, trigger);
    if (p.triggerEntered && source && trigger)
        Notify(p.trigger, p.source, &Component::OnTriggerExit, trigger, source);
}

b2DistanceOutput DistanceToCore(const Vector2& point, const Body& body) {
    b2DistanceInput in;
    b2Vec2 vertex(0, 0);
    in.proxyA.Set(&vertex, 1, 0);
    in.proxyB.Set(body.Shape(), 0);
    in.transformA.Set(ToB2(point), 0);
    in.transformB = body.xf;
    in.useRadii = false;
    b2SimplexCache cache;
    cache.count = 0;
    b2DistanceOutput out;
    b2Distance(&out, &cache, &in);
    return out;
}

/// The outward push for a point inside a box: along the face nearest to it.
Vector2 PushOutOfBox(const Vector2& point, const Body& body, float radius) {
    b2Vec2 local = b2MulT(body.xf, ToB2(point));
    const b2PolygonShape& poly = body.polygon;
    int best = 0;
    float bestSep = -1e30f;
    for (int i = 0; i < poly.m_count; ++i) {
        float sep = b2Dot(poly.m_normals[i], local - poly.m_vertices[i]);
        if (sep > bestSep) {
            bestSep = sep;
            best = i;
        }
    }
    b2Vec2 n = b2Mul(body.xf.q, poly.m_normals[best]);
    return FromB2(n) * (radius - bestSep + kSkin);
}

bool IsObstacleFor(const Body& body, const CharacterController* mover) {
    const Collider* c = body.collider;
    if (c == mover || c->isTrigger()) return false;
    // A controller ignores the colliders it carries.
    return !body.transform->IsChildOf(mover->transform());
}

/// Pushes a circle out of the solid shapes it overlaps. `clear` (if given) tells whether the
/// last pass found nothing to push out of.
Vector2 Depenetrate(Vector2 p, float r, const CharacterController* mover, bool* clear = nullptr) {
    // Every move starts here: the list keeps its room from one move to the next.
    static std::vector<Body*> near;
    if (clear) *clear = false;
    for (int pass = 0; pass < kMaxDepenetration; ++pass) {
        bool moved = false;
        near.clear();
        QuerySolids(mover, CircleBounds(p, r + kSkin), [&](Body* b) {
            if (IsObstacleFor(*b, mover)) near.push_back(b);
        });
        for (Body* b : near) {
            float need = r + b->CoreRadius();
            b2DistanceOutput d = DistanceToCore(p, *b);
            if (d.distance >= need) continue;
            if (d.distance > 1e-5f) {
                Vector2 n = (p - FromB2(d.pointB)) / d.distance;
                p += n * (need - d.distance + kSkin);
            } else if (b->shape.kind == PlanarShape::Kind::Box) {
                p += PushOutOfBox(p, *b, r);
            } else {
                p += Vector2(need + kSkin, 0);  // exactly on a circle's centre: any side will do
            }
            moved = true;
        }
        if (!moved) {
            if (clear) *clear = true;
            break;
        }
    }
    return p;
}

// How far a move must stay inside the free disc: well beyond the polygons' own skin and the
// casts' tolerance, so that inside it the slide could not have found anything either.
constexpr float kFreeMargin = 0.05f;
// How far around a controller the free disc is measured: farther finds more, costs more.
constexpr float kFreeReach = 1.5f;

/// Measures the free disc around p for `mover`: up to kFreeReach, the distance to the nearest
/// fixed solid that can stop it.
void MeasureFree(World& w, Body& self, const Vector2& p, const CharacterController* mover) {
    float free = kFreeReach;
    Query(w.fixed, CircleBounds(p, kFreeReach), [&](Body* b) {
        if (!IsObstacleFor(*b, mover)) return;
        free = std::min(free, DistanceToCore(p, *b).distance - b->CoreRadius());
    });
    self.freeCentre = p;
    self.freeRadius = free;
    self.freeFixed = w.fixedVersion;
}

/// Whether a circle of radius r at p and at end lies inside the free disc, with margin.
bool InsideFree(const Body& self, const Vector2& p, const Vector2& end, float r,
                uint64_t fixedVersion) {
    if (self.freeRadius <= 0 || self.freeFixed != fixedVersion) return false;
    const float room = self.freeRadius - r - kFreeMargin;
    if (room <= 0) return false;
    return glm::distance(p, self.freeCentre) <= room && glm::distance(end, self.freeCentre) <= room;
}

/// Where a move left the controller, and whether it ended clear of every solid that can stop it.
void Settle(const World& w, Body& self, const Vector2& at, float r, bool clear) {
    self.settled = clear;
    self.settledAt = at;
    self.settledRadius = r;
    self.settledFixed = w.fixedVersion;
    // The move's own refresh, next time, is not a change the mover has to look at again.
    self.settledControllers = w.controllersVersion + 1;
}

}  // namespace

std::unique_ptr<ModuleState> Physics::NewContextState() {
    return gPhysics.InstallFresh();
}

int Physics::ColliderCount() {
    return static_cast<int>(W().byCollider.size());
}

int Physics::TriggerPairCount() {
    return static_cast<int>(W().pairs.size());
}

void Physics::Register(Collider* c) {
    World& w = W();
    if (w.byCollider.count(c)) return;
    // One hook for the process: it tells the current context's world.
    Transform::SetMovedHook(&MarkMoved);
    auto body = std::make_unique<Body>();
    body->collider = c;
    body->transform = c->transform();
    body->controller = dynamic_cast<const CharacterController*>(c);
    body->serial = ++w.nextSerial;
    body->kind = KindOf(c, body->controller);
    body->Build(c->WorldShape());
    body->proxy = w.TreeOf(body->kind).CreateProxy(body->Bounds(), body.get());
    body->source = c->IsTriggerSource();
    if (body->source) w.sources.push_back(body.get());
    w.byCollider[c] = body.get();
    w.byTransform.emplace(body->transform, body.get());
    c->transform()->AddWatch();
    w.Changed(body->kind);
    w.bodies.push_back(std::move(body));
}

void Physics::Reclassify(Collider* c) {
    World& w = W();
    auto it = w.byCollider.find(c);
    if (it == w.byCollider.end()) return;
    Body* body = it->second;
    if (const Kind kind = KindOf(c, body->controller); kind != body->kind) {
        // Built afresh below, in the other broad phase: nothing is left to refresh.
        if (body->dirty) {
            std::erase(w.DirtyOf(body->kind), body);
            body->dirty = false;
        }
        w.Changed(body->kind);
        w.Changed(kind);
        w.TreeOf(body->kind).DestroyProxy(body->proxy);
        body->kind = kind;
        body->Build(c->WorldShape());
        body->proxy = w.TreeOf(kind).CreateProxy(body->Bounds(), body);
    }
    if (body->source != c->IsTriggerSource()) {
        body->source = !body->source;
        // Rare: the list is made again, in registration order.
        w.sources.clear();
        for (auto& b : w.bodies)
            if (b && b->source) w.sources.push_back(b.get());
    }
}

void Physics::Unregister(Collider* c) {
    World& w = W();
    auto it = w.byCollider.find(c);
    if (it == w.byCollider.end()) return;
    Body* body = it->second;
    w.Changed(body->kind);
    w.TreeOf(body->kind).DestroyProxy(body->proxy);
    w.byCollider.erase(it);
    auto [from, to] = w.byTransform.equal_range(body->transform);
    for (auto at = from; at != to; ++at)
        if (at->second == body) {
            w.byTransform.erase(at);
            break;
        }
    c->transform()->RemoveWatch();
    if (body->dirty) std::erase(w.DirtyOf(body->kind), body);
    if (body->source) std::erase(w.sources, body);
    auto slot = std::find_if(w.bodies.begin(), w.bodies.end(),
                             [body](const auto& b) { return b.get() == body; });
    if (slot != w.bodies.end()) {
        slot->reset();
        ++w.holes;
    }
    // Nothing walks the list while colliders leave: the passes over it call no one.
    if (w.holes > 64 && w.holes * 2 > w.bodies.size()) {
        std::erase(w.bodies, nullptr);
        w.holes = 0;
    }
    // A collider that leaves the world leaves its triggers at once: later it may be gone.
    std::vector<TriggerPair> ended;
    for (auto p = w.pairs.begin(); p != w.pairs.end();) {
        if (p->second.source != c && p->second.trigger != c) {
            ++p;
            continue;
        }
        ended.push_back(p->second);
        auto next = std::next(p);
        ErasePair(w, p);
        p = next;
    }
    for (const TriggerPair& p : ended) DeliverExit(p);
}

void Physics::SyncTransforms() {
    SyncAll(W());
}

void Physics::SyncSolids(const CharacterController* mover) {
    World& w = W();
    SyncDirty(w, Kind::Fixed);
    if (mover->collideWithControllers()) SyncDirty(w, Kind::Controller);
}

void Physics::Step() {
    World& w = W();
    // The step looks at the triggers and at the sources that can meet one, nothing else.
    auto meets = [](const Body& b) {
        return b.kind == Kind::Trigger || (b.source && b.collider->triggerMask() != 0);
    };
    for (Kind kind : {Kind::Fixed, Kind::Controller, Kind::Trigger}) SyncDirty(w, kind, meets);
    for (auto& [id, p] : w.pairs) p.seen = false;
    std::vector<TriggerPair> entered;
    std::unordered_set<PairKey, PairKeyHash> enteredKeys;
    std::vector<const Body*> found;
    for (Body* body : w.sources) {
        Collider* source = body->collider;
        if (source->triggerMask() == 0 || Doomed(source)) continue;
        // A source's new pairs are made in the order the triggers joined the world, whatever
        // the shape of the broad phase.
        found.clear();
        Query(w.triggers, body->Bounds(), [&](Body* other) {
            Collider* trigger = other->collider;
            if (trigger == source || !trigger->isTrigger() || !Meet(source, trigger)) return;
            if (trigger->gameObject() == source->gameObject() || Doomed(trigger)) return;
            if (!Overlaps(*body, *other)) return;
            const PairKey key(source, trigger);
            if (auto known = w.pairByKey.find(key); known != w.pairByKey.end()) {
                known->second->seen = true;
                return;
            }
            found.push_back(other);
        });
        std::sort(found.begin(), found.end(),
                  [](const Body* a, const Body* b) { return a->serial < b->serial; });
        for (const Body* other : found) {
            // Two sources that are each other's trigger make one pair, the first found.
            if (enteredKeys.insert(PairKey(source, other->collider)).second)
                entered.push_back({0, source, other->collider});
        }
    }
    std::vector<TriggerPair> exited;
    for (auto p = w.pairs.begin(); p != w.pairs.end();) {
        auto next = std::next(p);
        if (!p->second.seen) {
            exited.push_back(p->second);
            ErasePair(w, p);
        }
        p = next;
    }
    // The pairs that last are those made before this step's new ones.
    const uint64_t lastStay = w.nextPairId;
    for (TriggerPair& p : entered) {
        p.id = ++w.nextPairId;
        TriggerPair& stored = w.pairs.emplace(p.id, p).first->second;
        w.pairByKey.emplace(PairKey(p.source, p.trigger), &stored);
    }
    // Callbacks may disable or destroy colliders, which ends their pairs (with an exit) at once;
    // a pair that ended is not reported again.
    for (const TriggerPair& p : exited) DeliverExit(p);
    for (const TriggerPair& p : entered)
        if (FindPair(p.id)) DeliverEnter(p);
    for (auto p = w.pairs.begin(); p != w.pairs.end() && p->first <= lastStay;) {
        const TriggerPair stay = p->second;
        DeliverStay(stay);
        p = w.pairs.upper_bound(stay.id);
    }
}

std::vector<Collider*> Physics::OverlapCircle(const Vector3& center, float radius,
                                              bool includeTriggers) {
    SyncTransforms();
    Body probe;
    PlanarShape s;
    s.position = {center.x, center.z};
    s.radius = radius;
    probe.Build(s);
    std::vector<const Body*> found;
    World& w = W();
    for (b2DynamicTree* tree : {&w.fixed, &w.controllers, &w.triggers}) {
        if (tree == &w.triggers && !includeTriggers) continue;
        Query(*tree, probe.Bounds(), [&](Body* b) {
            if (Overlaps(probe, *b)) found.push_back(b);
        });
    }
    // In the order the colliders joined the world.
    std::sort(found.begin(), found.end(),
              [](const Body* a, const Body* b) { return a->serial < b->serial; });
    std::vector<Collider*> out;
    out.reserve(found.size());
    for (const Body* b : found) out.push_back(b->collider);
    return out;
}

Vector2 Physics::Slide(CharacterController* c, Vector2 delta, bool* blocked) {
    World& w = W();
    *blocked = false;
    auto it = w.byCollider.find(c);
    if (it == w.byCollider.end()) return delta;
    // The solids were synced by the move. The mover starts from where its transform stands;
    // its own place in the broad phase waits, like any controller's, for whoever asks.
    Body& self = *it->second;
    const PlanarShape now = self.dirty ? c->WorldShape() : self.shape;
    const float r = now.radius;
    const Vector2 start = now.position;
    // Where the last move left it, nothing having changed since (the placement's round trip
    // through the parents aside), it is clear already.
    const bool settled =
        self.settled && self.settledRadius == r && self.settledFixed == w.fixedVersion &&
        (!c->collideWithControllers() || self.settledControllers == w.controllersVersion) &&
        glm::distance(self.settledAt, start) <= 1e-4f;
    // In the open, nothing stops the move and nothing is near enough to push it out: the
    // slide's own answer, without asking the broad phase.
    if (!c->collideWithControllers() && InsideFree(self, start, start + delta, r, w.fixedVersion)) {
        const Vector2 end = glm::length(delta) > 1e-6f ? start + delta : start;
        Settle(w, self, end, r, true);
        return end - start;
    }
    Vector2 p = settled ? start : Depenetrate(start, r, c);
    Vector2 remaining = delta;
    b2CircleShape mover;
    mover.m_radius = std::max(r, 1e-4f);
    for (int i = 0; i < kMaxSlides && glm::length(remaining) > 1e-6f; ++i) {
        Vector2 end = p + remaining;
        b2AABB sweep;
        sweep.lowerBound = ToB2(glm::min(p, end) - Vector2(r + kSkin));
        sweep.upperBound = ToB2(glm::max(p, end) + Vector2(r + kSkin));
        float best = 1.f;
        Vector2 normal(0);
        bool hit = false;
        QuerySolids(c, sweep, [&](Body* b) {
            if (!IsObstacleFor(*b, c)) return;
            b2ShapeCastInput in;
            in.proxyA.Set(b->Shape(), 0);
            in.proxyB.Set(&mover, 0);
            in.transformA = b->xf;
            in.transformB.Set(ToB2(p), 0);
            in.translationB = ToB2(remaining);
            b2ShapeCastOutput out;
            if (!b2ShapeCast(&out, &in)) return;
            Vector2 n = FromB2(out.normal);
            // Touching a wall the move leaves is no obstacle.
            if (glm::dot(n, remaining) >= 0) return;
            if (out.lambda < best || !hit) {
                best = std::clamp(out.lambda, 0.f, 1.f);
                normal = n;
                hit = true;
            }
        });
        if (!hit) {
            p = end;
            break;
        }
        *blocked = true;
        p += remaining * best + normal * kSkin;
        Vector2 rest = remaining * (1 - best);
        float into = glm::dot(rest, normal);
        if (into < 0) rest -= normal * into;
        remaining = rest;
    }
    bool clear = false;
    p = Depenetrate(p, r, c, &clear);
    if (!c->collideWithControllers()) MeasureFree(w, self, p, c);
    Settle(w, self, p, r, clear);
    return p - start;
}

}  // namespace engine
