#pragma once
// The developer overlay: a frame-rate label and a collapsible column of cheat buttons, drawn
// with the immediate-mode GUI at the 1080 x 1920 reference. Whether it shows at all is the
// IsDebug flag asset (1 shows it), so the same build ships with it hidden; IsDebugLog switches
// the message bus's send log.
#include "engine/ui/GUI.h"
#include "framework/core/Data.h"
#include "framework/core/SingletonV2.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Vornex::Core {

class DebugMgr : public SingletonV2<DebugMgr> {
    GS_COMPONENT(DebugMgr)
public:
    float frameUpdateInterval = 0.5f;
    float lastFrameTime = 0;
    int frames = 0;
    float fps = 0;
    engine::GUISkin guiSkin = DefaultSkin();
    /// The overlay is drawn only while this is 1.
    std::shared_ptr<IntData> IsDebug = std::make_shared<IntData>(0);
    /// The message bus logs every send while this is 1.
    std::shared_ptr<IntData> IsDebugLog = std::make_shared<IntData>(0);
    bool isOpen = false;
    int initPosY = 100;
    int initPosX = 40;
    int width = 200;
    int height = 70;

    /// Appends an entry to the column; labels need not be unique.
    void AddDebugMenu(std::string label, std::function<void()> action);
    /// Draws one button in row `index` and runs the action when it is pressed.
    void AddButton(const std::function<void()>& action, const std::string& label, int index);

    const std::vector<std::pair<std::string, std::function<void()>>>& Menus() const {
        return _menus;
    }
    /// The rectangle of row `index` at the reference resolution.
    engine::Rect RowRect(int index) const;
    static bool IsOn(const std::shared_ptr<IntData>& flag) { return flag && flag->Value() == 1; }

protected:
    void Update() override;
    void OnGUI() override;

private:
    static engine::GUISkin DefaultSkin();
    std::vector<std::pair<std::string, std::function<void()>>> _menus;
};

}  // namespace Vornex::Core
