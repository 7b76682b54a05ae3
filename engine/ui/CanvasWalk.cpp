#include "engine/ui/CanvasWalk.h"

#include "engine/core/Application.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/InterfaceChanges.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"

#include <algorithm>

namespace engine {

namespace {

struct Inherited {
    float alpha = 1;
    std::optional<Rect> clip;
    bool blocksRaycasts = true;
    int sortingOrder = 0;
};

Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

// Sibling indices from the scene root: orders canvases of equal sortingOrder by hierarchy.
std::vector<int> HierarchyPath(const GameObject* go, const std::vector<GameObject*>& roots) {
    std::vector<int> path;
    for (Transform* t = go->transform(); t; t = t->parent()) path.push_back(t->GetSiblingIndex());
    Transform* root = go->transform()->root();
    auto it = std::find(roots.begin(), roots.end(), root->gameObject());
    path.back() = static_cast<int>(it - roots.begin());
    std::reverse(path.begin(), path.end());
    return path;
}

// The parts of an element the walk reads, found in one pass over its components (the first live
// one of each kind, as GetComponent finds it).
struct ElementParts {
    CanvasGroup* group = nullptr;
    Canvas* canvas = nullptr;
    RectMask2D* mask = nullptr;
};

ElementParts PartsOf(const GameObject* go) {
    ElementParts parts;
    for (auto& owned : go->components()) {
        Component* c = owned.get();
        if (c->IsDestroyPending()) continue;
        if (!parts.group)
            if ((parts.group = ComponentCast<CanvasGroup>(c))) continue;
        if (!parts.canvas)
            if ((parts.canvas = ComponentCast<Canvas>(c))) continue;
        if (!parts.mask) parts.mask = ComponentCast<RectMask2D>(c);
    }
    return parts;
}

void Visit(GameObject* go, const UIFrame& frame, Inherited in, bool runLayout,
           std::vector<UIElement>& out) {
    ElementParts parts = PartsOf(go);
    if (auto* group = parts.group; group && group->enabled()) {
        if (group->ignoreParentGroups()) {
            in.alpha = 1;
            in.blocksRaycasts = true;
        }
        in.alpha *= group->alpha();
        in.blocksRaycasts = in.blocksRaycasts && group->blocksRaycasts();
    }
    if (auto* canvas = parts.canvas; canvas && canvas->enabled() && canvas->overrideSorting())
        in.sortingOrder = canvas->sortingOrder();
    if (runLayout)
        for (auto& c : go->components())
            if (auto* layout = ComponentCast<IUILayoutController>(c.get()); layout && c->enabled())
                layout->UpdateLayout(frame);
    out.push_back({go, frame, in.alpha, in.clip, in.blocksRaycasts, in.sortingOrder});
    // A layout that just added a mask to its own object is not expected; the parts stand.
    if (auto* mask = parts.mask; mask && mask->enabled()) {
        Rect r = frame.CanvasRect();
        in.clip = in.clip ? Intersect(*in.clip, r) : r;
    }
    Transform* t = go->transform();
    for (int i = 0; i < t->childCount(); ++i) {  // by index: a layout may have added children
        GameObject* child = t->GetChild(i)->gameObject();
        if (!child->activeSelf() || child->IsDestroyPending()) continue;
        const Vector3& s = child->transform()->localScale();
        Visit(child,
              RectTransform::ChildFrame(frame, child->GetComponent<RectTransform>(), {s.x, s.y},
                                        RectTransform::TurnOf(child->transform())),
              in, runLayout, out);
    }
}

}  // namespace

namespace {

struct Root {
    Canvas* canvas;
    std::vector<int> path;
    UIFrame frame;
    float depth = 0;
};

void VisitRoot(const Root& root, bool runLayout, std::vector<UIElement>& out) {
    Inherited in;
    in.sortingOrder = root.canvas->sortingOrder();
    Transform* parent = root.canvas->transform()->parent();
    in.alpha = CanvasGroup::AlphaOf(parent ? parent->gameObject() : nullptr);
    Visit(root.canvas->gameObject(), root.frame, in, runLayout, out);
}

// Nested canvases with their own order move; everything else keeps hierarchy order.
void SortByOrder(std::vector<UIElement>& elements) {
    std::stable_sort(elements.begin(), elements.end(), [](const UIElement& a, const UIElement& b) {
        return a.sortingOrder < b.sortingOrder;
    });
}

std::vector<UIElement> WalkRoots(const std::vector<Root>& roots, bool runLayout) {
    std::vector<UIElement> out;
    for (const Root& root : roots) VisitRoot(root, runLayout, out);
    SortByOrder(out);
    return out;
}

std::vector<UIElement> WalkScreen(const std::vector<Canvas*>& canvases, bool runLayout) {
    std::vector<Root> roots;
    const std::vector<GameObject*> sceneRoots = SceneManager::RootObjects();
    for (Canvas* c : canvases)
        roots.push_back({c, HierarchyPath(c->gameObject(), sceneRoots), c->RootFrame()});
    std::stable_sort(roots.begin(), roots.end(), [](const Root& a, const Root& b) {
        if (a.canvas->sortingOrder() != b.canvas->sortingOrder())
            return a.canvas->sortingOrder() < b.canvas->sortingOrder();
        return a.path < b.path;
    });
    return WalkRoots(roots, runLayout);
}

// The screen's part of the last walk with layout, while it holds.
struct KeptScreen {
    std::shared_ptr<const std::vector<UIElement>> elements;
    uint64_t changes = 0;
    int screenWidth = 0, screenHeight = 0;
};
KeptScreen sKept;

// One label in the world as the last walk of the labels found it.
struct KeptLabel {
    Canvas* canvas = nullptr;
    uint64_t stamp = 0;        // Transform::changeStamp() when its frame was worked out
    std::optional<Root> root;  // none behind the camera
    std::vector<UIElement> elements;
    // Walked, and nothing under it takes the pointer (a robot's wait bar): while the interface
    // does not change, the pointer need not place it again when it moves.
    bool noTargets = false;
};

bool TakesThePointer(const UIElement& e) {
    if (!e.blocksRaycasts) return false;
    for (auto& c : e.gameObject->components())
        if (auto* g = ComponentCast<Graphic>(c.get());
            g && c->enabled() && g->raycastTarget() && !c->IsDestroyPending())
            return true;
    return false;
}

// The labels' part of the last walk with layout. Besides the interface changes it holds while
// the camera looks the same way from the same place; a label whose transform (or a parent's:
// the robot or the floor it rides on) moved is walked again on its own.
struct KeptWorld {
    std::shared_ptr<const std::vector<UIElement>> elements;
    std::vector<KeptLabel> labels;  // one per candidate, in the order the walk found them
    bool kept = false;
    uint64_t changes = 0;
    std::optional<ScreenProjection> camera;
    Vector3 cameraUp{0};
    int screenWidth = 0, screenHeight = 0;
    uint64_t generation = 0;  // grows with every walk of the labels
};
KeptWorld sKeptWorld;

// The last whole answer (labels and screen), handed out again while both parts hold, so that a
// caller comparing results sees that nothing moved.
struct KeptWhole {
    std::shared_ptr<const std::vector<UIElement>> elements;
    std::shared_ptr<const std::vector<UIElement>> screen;
    uint64_t worldGeneration = 0;
};
KeptWhole sKeptWhole;

bool SameProjection(const std::optional<ScreenProjection>& a,
                    const std::optional<ScreenProjection>& b) {
    if (a.has_value() != b.has_value()) return false;
    if (!a) return true;
    return a->viewProjection == b->viewProjection && a->toLocal == b->toLocal &&
           a->position == b->position && a->pixelWidth == b->pixelWidth &&
           a->pixelHeight == b->pixelHeight;
}

bool ScreenHolds() {
    return sKept.elements && sKept.changes == InterfaceChanges::Count() &&
           sKept.screenWidth == Screen::width() && sKept.screenHeight == Screen::height();
}

// The root canvases of the screen and of the world, in the order canvases were enabled. They
// change only with what raises the interface changes (a canvas enabled, disabled, added or
// destroyed, its object shown, hidden or re-parented, its mode set), so they are listed again
// only then: finding whether a canvas is a root walks up its parents.
struct RootCanvases {
    std::vector<Canvas*> screen, world;
    uint64_t changes = 0;
    bool listed = false;
};
RootCanvases sRoots;

const RootCanvases& ListRootCanvases() {
    if (sRoots.listed && sRoots.changes == InterfaceChanges::Count()) return sRoots;
    sRoots.screen.clear();
    sRoots.world.clear();
    for (Canvas* c : Canvas::All()) {
        if (!c->enabled() || c->IsDestroyPending() || !c->gameObject()->activeInHierarchy() ||
            !c->isRootCanvas())
            continue;
        (c->renderMode() == RenderMode::ScreenSpaceOverlay ? sRoots.screen : sRoots.world)
            .push_back(c);
    }
    sRoots.changes = InterfaceChanges::Count();
    sRoots.listed = true;
    return sRoots;
}

// `holds` is ScreenHolds() as it stood before anything of this walk ran.
std::shared_ptr<const std::vector<UIElement>> ScreenPart(const std::vector<Canvas*>& canvases,
                                                         bool runLayout, bool holds) {
    const uint64_t before = InterfaceChanges::Count();
    if (holds) {
        // What the labels' own layout moved is theirs; the screen's part still holds.
        sKept.changes = before;
        return sKept.elements;
    }
    auto screen = std::make_shared<const std::vector<UIElement>>(WalkScreen(canvases, runLayout));
    // Kept only when this layout pass found everything in place: one that moved something may
    // have moved what it had already passed, so the next call walks again.
    if (runLayout && InterfaceChanges::Count() == before)
        sKept = {screen, before, Screen::width(), Screen::height()};
    else
        sKept = {};
    return screen;
}

// Whether the labels may be kept one by one: the same labels under the same camera, nothing
// else changed.
bool LabelsHold(const std::vector<Canvas*>& canvases, const std::optional<ScreenProjection>& camera,
                const Vector3& cameraUp) {
    const KeptWorld& k = sKeptWorld;
    if (!k.kept || k.changes != InterfaceChanges::Count() || k.screenWidth != Screen::width() ||
        k.screenHeight != Screen::height() || k.labels.size() != canvases.size() ||
        !SameProjection(k.camera, camera) || k.cameraUp != cameraUp)
        return false;
    for (size_t i = 0; i < canvases.size(); ++i)
        if (k.labels[i].canvas != canvases[i]) return false;
    return true;
}

// The labels in the world, below the screen's interface, the farthest first.
std::shared_ptr<const std::vector<UIElement>> WorldPart(const std::vector<Canvas*>& canvases,
                                                        bool runLayout, bool forPointer = false) {
    std::optional<ScreenProjection> camera;
    Vector3 up{0};
    if (Camera* main = Camera::main(); main && !canvases.empty()) {
        camera.emplace(main->Projection());
        up = main->transform()->up();
    }
    KeptWorld& k = sKeptWorld;
    const bool hold = LabelsHold(canvases, camera, up);
    std::vector<bool> moved(canvases.size(), !hold);
    bool anyMoved = !hold;
    if (hold)
        for (size_t i = 0; i < canvases.size(); ++i)
            // A label the pointer cannot hit keeps its old place for the pointer; its stamp
            // stays, so the next whole walk places it.
            if (canvases[i]->transform()->ChangedSince(k.labels[i].stamp) &&
                !(forPointer && k.labels[i].noTargets))
                anyMoved = moved[i] = true;
    if (!anyMoved) return k.elements;

    const uint64_t before = InterfaceChanges::Count();
    const uint64_t stamp = Transform::changeStamp();
    if (!hold) k.labels.assign(canvases.size(), {});
    std::vector<const KeptLabel*> order;
    for (size_t i = 0; i < canvases.size(); ++i) {
        KeptLabel& label = k.labels[i];
        if (moved[i]) {
            label.canvas = canvases[i];
            label.stamp = stamp;
            label.root.reset();
            label.elements.clear();
            float depth = 0;
            if (camera)
                if (auto frame = canvases[i]->WorldFrame(*camera, up, &depth))
                    label.root = Root{canvases[i], {}, *frame, depth};
            if (label.root) VisitRoot(*label.root, runLayout, label.elements);
            label.noTargets = label.root && std::none_of(label.elements.begin(),
                                                         label.elements.end(), TakesThePointer);
        }
        if (label.root) order.push_back(&label);
    }
    std::stable_sort(order.begin(), order.end(), [](const KeptLabel* a, const KeptLabel* b) {
        if (a->canvas->sortingOrder() != b->canvas->sortingOrder())
            return a->canvas->sortingOrder() < b->canvas->sortingOrder();
        return a->root->depth > b->root->depth;
    });
    std::vector<UIElement> all;
    for (const KeptLabel* label : order)
        all.insert(all.end(), label->elements.begin(), label->elements.end());
    SortByOrder(all);
    k.elements = std::make_shared<const std::vector<UIElement>>(std::move(all));
    ++k.generation;
    // Like the screen's part: kept only from a layout pass that moved nothing.
    k.kept = runLayout && InterfaceChanges::Count() == before;
    k.changes = before;
    k.camera = camera;
    k.cameraUp = up;
    k.screenWidth = Screen::width();
    k.screenHeight = Screen::height();
    return k.elements;
}

}  // namespace

std::shared_ptr<const std::vector<UIElement>> WalkCanvases(bool runLayout) {
    const bool screenHolds = ScreenHolds();
    // Copies: a layout pass of the labels may change what the lists hold.
    const RootCanvases roots = ListRootCanvases();
    const std::vector<Canvas*>&screenCanvases = roots.screen, &worldCanvases = roots.world;
    // Labels in the world follow the camera and what they ride on: walked again whenever either
    // moved.
    const uint64_t worldBefore = sKeptWorld.generation;
    const auto world = WorldPart(worldCanvases, runLayout);
    const bool worldHeld = sKeptWorld.generation == worldBefore;
    auto screen = ScreenPart(screenCanvases, runLayout, screenHolds);
    if (world->empty()) return screen;
    if (worldHeld && sKeptWhole.elements && sKeptWhole.screen == screen &&
        sKeptWhole.worldGeneration == sKeptWorld.generation)
        return sKeptWhole.elements;
    auto whole = std::make_shared<std::vector<UIElement>>();
    whole->reserve(world->size() + screen->size());
    whole->insert(whole->end(), world->begin(), world->end());
    whole->insert(whole->end(), screen->begin(), screen->end());
    sKeptWhole = {whole, screen, sKeptWorld.generation};
    return whole;
}

std::shared_ptr<const std::vector<UIElement>> WalkWorldCanvases(bool runLayout) {
    const std::vector<Canvas*> canvases = ListRootCanvases().world;
    return WorldPart(canvases, runLayout);
}

std::shared_ptr<const std::vector<UIElement>> WalkWorldCanvasesForPointer() {
    const std::vector<Canvas*> canvases = ListRootCanvases().world;
    return WorldPart(canvases, true, true);
}

std::shared_ptr<const std::vector<UIElement>> WalkScreenCanvases(bool runLayout) {
    const bool screenHolds = ScreenHolds();
    const std::vector<Canvas*> canvases = ListRootCanvases().screen;
    return ScreenPart(canvases, runLayout, screenHolds);
}

}  // namespace engine
