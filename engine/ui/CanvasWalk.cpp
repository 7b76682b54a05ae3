#include "engine/ui/CanvasWalk.h"

#include "engine/core/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/InterfaceChanges.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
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
              RectTransform::ChildFrame(frame, child->GetComponent<RectTransform>(), {s.x, s.y}),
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

std::vector<UIElement> WalkRoots(const std::vector<Root>& roots, bool runLayout) {
    std::vector<UIElement> out;
    for (const Root& root : roots) {
        Inherited in;
        in.sortingOrder = root.canvas->sortingOrder();
        Transform* parent = root.canvas->transform()->parent();
        in.alpha = CanvasGroup::AlphaOf(parent ? parent->gameObject() : nullptr);
        Visit(root.canvas->gameObject(), root.frame, in, runLayout, out);
    }
    // Nested canvases with their own order move; everything else keeps hierarchy order.
    std::stable_sort(out.begin(), out.end(), [](const UIElement& a, const UIElement& b) {
        return a.sortingOrder < b.sortingOrder;
    });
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

}  // namespace

std::shared_ptr<const std::vector<UIElement>> WalkCanvases(bool runLayout) {
    bool screenHolds = sKept.elements && sKept.changes == InterfaceChanges::Count() &&
                       sKept.screenWidth == Screen::width() &&
                       sKept.screenHeight == Screen::height();
    std::vector<Canvas*> screenCanvases;
    std::vector<Root> worldRoots;
    for (Canvas* c : Canvas::All()) {
        if (!c->enabled() || c->IsDestroyPending() || !c->gameObject()->activeInHierarchy() ||
            !c->isRootCanvas())
            continue;
        if (c->renderMode() == RenderMode::ScreenSpaceOverlay) {
            screenCanvases.push_back(c);
        } else {
            float depth = 0;
            if (auto frame = c->WorldFrame(&depth)) worldRoots.push_back({c, {}, *frame, depth});
        }
    }
    // Labels in the world follow the camera, so they are walked every time: below the screen's
    // interface, the farthest first.
    std::stable_sort(worldRoots.begin(), worldRoots.end(), [](const Root& a, const Root& b) {
        if (a.canvas->sortingOrder() != b.canvas->sortingOrder())
            return a.canvas->sortingOrder() < b.canvas->sortingOrder();
        return a.depth > b.depth;
    });
    std::vector<UIElement> world = WalkRoots(worldRoots, runLayout);
    uint64_t afterWorld = InterfaceChanges::Count();

    std::shared_ptr<const std::vector<UIElement>> screen;
    if (screenHolds) {
        // What the labels' own layout moved is theirs; the screen's part still holds.
        screen = sKept.elements;
        sKept.changes = afterWorld;
    } else {
        screen =
            std::make_shared<const std::vector<UIElement>>(WalkScreen(screenCanvases, runLayout));
        // Kept only when this layout pass found everything in place: one that moved something
        // may have moved what it had already passed, so the next call walks again.
        if (runLayout && InterfaceChanges::Count() == afterWorld)
            sKept = {screen, afterWorld, Screen::width(), Screen::height()};
        else
            sKept = {};
    }
    if (worldRoots.empty()) return screen;
    world.insert(world.end(), screen->begin(), screen->end());
    return std::make_shared<const std::vector<UIElement>>(std::move(world));
}

}  // namespace engine
