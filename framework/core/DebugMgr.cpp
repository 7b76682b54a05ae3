/*
 * Shows a debug overlay: frame rate, draw statistics and a column of buttons that folds open.
 * Update counts frames and refreshes the rate, while OnGUI draws the stored result and runs the
 * clicked button's action on the spot.
 */
#include "framework/core/DebugMgr.h"

#include "engine/core/NumberFormat.h"
#include "engine/core/Time.h"
#include "engine/render/SceneRenderer.h"
#include "engine/ui/ImGuiLayer.h"

#include <fmt/format.h>

namespace Vornex::Core {

engine::GUISkin DebugMgr::DefaultSkin() {
    engine::GUISkin skin = engine::GUISkin::Default();
    skin.label.fontSize = 40;
    skin.label.textColor = {0.2f, 1.f, 0.3f, 1.f};
    skin.button.fontSize = 32;
    return skin;
}

void DebugMgr::AddDebugMenu(std::string label, std::function<void()> action) {
    _menus.emplace_back(std::move(label), std::move(action));
}

engine::Rect DebugMgr::RowRect(int index) const {
    return {static_cast<float>(initPosX), static_cast<float>(initPosY + index * height),
            static_cast<float>(width), static_cast<float>(height)};
}

void DebugMgr::AddButton(const std::function<void()>& action, const std::string& label, int index) {
    if (engine::GUI::Button(RowRect(index), label, guiSkin.button) && action) action();
}

void DebugMgr::Update() {
    ++frames;
    float now = engine::Time::realtimeSinceStartup();
    // The rate is an average over the real time that passed, not the nominal interval: 33 frames
    // in 0.55 s give 60.
    if (now - lastFrameTime >= frameUpdateInterval) {
        fps = static_cast<float>(frames) / (now - lastFrameTime);
        lastFrameTime = now;
        frames = 0;
    }
}

void DebugMgr::OnGUI() {
    if (!IsOn(IsDebug)) return;
    engine::GUI::Label({100, 40, 320, 80},
                       "fps:" + engine::NumberFormat::Integer(static_cast<int64_t>(fps)),
                       guiSkin.label);
    // What the last frame cost: the scene's and the interface's draws, their triangles, the time.
    const engine::RenderStats& scene = engine::SceneRenderer::LastFrameStats();
    const engine::RenderStats& ui = engine::ImGuiLayer::LastFrameStats();
    // A copy, so the smaller font leaves the skin's own label style alone.
    engine::GUIStyle stats = guiSkin.label;
    stats.fontSize = 32;
    engine::GUI::Label(
        {40, 1630, 1000, 60},
        fmt::format("draws {}+{} tris {} {:.1f} ms", scene.drawCalls, ui.drawCalls,
                    scene.triangles + ui.triangles, engine::Time::unscaledDeltaTime() * 1000.f),
        stats);
    if (!isOpen) {
        // The click only sets the flag and the method returns, so the entries appear from the next
        // pass.
        AddButton([this] { isOpen = true; }, "∨", 1);
        return;
    }
    AddButton([this] { isOpen = false; }, "∧", 1);
    // An entry may register further entries while the column is drawn: they show next pass.
    auto menus = _menus;
    // Row 1 holds the fold button, so entries start at 2. The hide button takes the row after the
    // last: with three entries on rows 2 to 4 it lands on 5.
    int row = 2;
    for (auto& [label, action] : menus) AddButton(action, label, row++);
    AddButton([this] { IsDebug->SetValue(0); }, "隐藏", row);
}

}  // namespace Vornex::Core
