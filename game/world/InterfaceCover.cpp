#include "game/world/InterfaceCover.h"

#include "engine/core/Application.h"
#include "engine/core/EngineState.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/InterfaceChanges.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasWalk.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "framework/ui/BaseWindow.h"
#include "framework/ui/WindowMgr.h"

#include <algorithm>
#include <string_view>

namespace {

// An element covering this share of the screen or more is a catch area or a mask.
constexpr float kFullScreenShare = 0.5f;
// Opacity below which a graphic does not hide what is under it.
constexpr float kSeeThrough = 0.02f;
// Elements at least this share of the screen wide form the top and bottom bands; narrower
// ones on either half form the side columns.
constexpr float kBandShare = 0.4f;

// What the covers need of an element that only a new walk can change (a walk follows every
// added, removed, enabled or disabled component): its window and its graphics. Opacity and
// text change without a new walk and are read at each call.
struct ElementFacts {
    std::string window;
    std::vector<std::pair<engine::Graphic*, engine::Text*>> graphics;
};

bool DrawsVisibly(const engine::UIElement& e, const ElementFacts& facts) {
    for (auto [g, text] : facts.graphics) {
        if (!g->enabled() || g->IsDestroyPending()) continue;
        if (g->DrawColor(e.alpha).a < kSeeThrough) continue;
        if (text && text->text().empty()) continue;
        return true;
    }
    return false;
}

std::string WindowOf(const engine::GameObject* go) {
    for (engine::Transform* t = go->transform(); t; t = t->parent())
        for (auto& c : t->gameObject()->components())
            if (auto* w = engine::ComponentCast<Vornex::UI::BaseWindow>(c.get()))
                return std::string(w->TypeName());
    return {};
}

engine::Rect ScreenRect(const engine::UIElement& e) {
    engine::Rect r = e.frame.CanvasRect();
    if (e.clip) {
        float x0 = std::max(r.xMin(), e.clip->xMin()), y0 = std::max(r.yMin(), e.clip->yMin());
        float x1 = std::min(r.xMax(), e.clip->xMax()), y1 = std::min(r.yMax(), e.clip->yMax());
        r = engine::Rect(x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0));
    }
    // Canvas units are y up from the bottom edge; the screen's are y down from the top.
    engine::Vector2 a = engine::Canvas::CanvasToScreen({r.xMin(), r.yMax()});
    engine::Vector2 b = engine::Canvas::CanvasToScreen({r.xMax(), r.yMin()});
    return {a.x, a.y, b.x - a.x, b.y - a.y};
}

// The free area of the latest frame. The framing, the drone and every floor label ask for it
// each frame; a walk of the interface per question would cost more than all they do with it.
struct KeptFreeArea {
    bool valid = false;
    int frame = 0;
    uint64_t changes = 0;
    int width = 0, height = 0;
    engine::Rect area;
};
KeptFreeArea sKept;
engine::context::Mark sKeptMark;

bool Overlaps(const engine::Rect& a, const engine::Rect& b) {
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

}  // namespace

namespace {

/// Calls visit(rect, element, window) for every cover rectangle, in walk order, of the
/// elements on the given window ("" for all).
template <class F>
void ForEachCover(std::string_view onlyWindow, F&& visit) {
    float screenArea =
        static_cast<float>(engine::Screen::width()) * static_cast<float>(engine::Screen::height());
    if (screenArea <= 0) return;
    // Asked twice a frame (camera framing, the flying reward); the walk is kept between changes.
    static std::shared_ptr<const std::vector<engine::UIElement>> walked;
    static std::vector<ElementFacts> facts;
    auto elements = engine::WalkScreenCanvases(false);
    if (elements != walked) {
        facts.clear();
        facts.reserve(elements->size());
        for (const engine::UIElement& e : *elements) {
            ElementFacts& f = facts.emplace_back();
            f.window = WindowOf(e.gameObject);
            for (auto& c : e.gameObject->components())
                if (auto* g = engine::ComponentCast<engine::Graphic>(c.get()))
                    f.graphics.push_back({g, engine::ComponentCast<engine::Text>(c.get())});
        }
        walked = elements;
    }
    for (size_t i = 0; i < elements->size(); ++i) {
        if (!onlyWindow.empty() && facts[i].window != onlyWindow) continue;
        const engine::UIElement& e = (*elements)[i];
        if (!DrawsVisibly(e, facts[i])) continue;
        engine::Rect r = ScreenRect(e);
        if (r.width <= 0 || r.height <= 0) continue;
        if (r.width * r.height >= kFullScreenShare * screenArea) continue;
        visit(r, e, facts[i].window);
    }
}

}  // namespace

std::vector<CoverRect> InterfaceCoverRects() {
    std::vector<CoverRect> out;
    ForEachCover(
        {}, [&out](const engine::Rect& r, const engine::UIElement& e, const std::string& window) {
            out.push_back({r, window, e.gameObject->name()});
        });
    return out;
}

engine::Rect FreeAreaBetween(const std::vector<engine::Rect>& hud, float w, float h) {
    float top = 0, bottom = h, left = 0, right = w;
    auto isBand = [w](const engine::Rect& r) { return r.width >= kBandShare * w; };
    // What spans the middle of the screen hangs from a bar (the buff bars under the top bar,
    // the unlock button over the bottom panel), however narrow a wide screen makes it.
    auto spansMiddle = [w](const engine::Rect& r) {
        return r.xMin() < w * 0.5f && r.xMax() > w * 0.5f;
    };
    for (const engine::Rect& r : hud)
        if (isBand(r) || spansMiddle(r)) {
            if (r.center().y < h * 0.5f)
                top = std::max(top, r.yMax());
            else
                bottom = std::min(bottom, r.yMin());
        }
    // Pieces inside the bars belong to the bars, not to the columns.
    for (const engine::Rect& r : hud) {
        if (isBand(r) || spansMiddle(r) || r.yMax() <= top || r.yMin() >= bottom) continue;
        if (r.center().x < w * 0.5f)
            left = std::max(left, r.xMax());
        else
            right = std::min(right, r.xMin());
    }
    if (right <= left || bottom <= top) return {0, 0, w, h};
    return {left, top, right - left, bottom - top};
}

engine::Rect HudFreeArea() {
    const int frame = engine::Time::frameCount();
    const uint64_t changes = engine::InterfaceChanges::Count();
    const int width = engine::Screen::width(), height = engine::Screen::height();
    if (sKept.valid && sKept.frame == frame && sKept.changes == changes && sKept.width == width &&
        sKept.height == height)
        return sKept.area;
    const engine::Rect area = MeasureHudFreeArea();
    // Each engine context starts without the last one's screen.
    engine::context::AtEndOnce(sKeptMark, [] { sKept = {}; });
    sKept = {true, frame, changes, width, height, area};
    return area;
}

engine::Rect MeasureHudFreeArea() {
    float w = static_cast<float>(engine::Screen::width());
    float h = static_cast<float>(engine::Screen::height());
    if (!Vornex::UI::WindowMgr::Instance().IsOpen("MainWindow")) return {0, 0, w, h};
    // Measured every frame: the main display's rectangles alone, without their names.
    static std::vector<engine::Rect> hud;
    hud.clear();
    ForEachCover("MainWindow", [](const engine::Rect& r, const engine::UIElement&,
                                  const std::string&) { hud.push_back(r); });
    return FreeAreaBetween(hud, w, h);
}

const CoverRect* FirstCover(const std::vector<CoverRect>& covers, const engine::Rect& rect) {
    for (const CoverRect& c : covers)
        if (Overlaps(c.rect, rect)) return &c;
    return nullptr;
}
