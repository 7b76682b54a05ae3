#include "game/world/UserClicker.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "framework/core/Util.h"

void UserClicker::Update() {
    if (!engine::Input::GetPointerDown()) return;
    if (Util::IsPointerOverUIObject()) {
        engine::LogInfo("Clicked on the UI");
        return;
    }
    OnSceneTap();
}

void UserClicker::OnSceneTap() {
    // wired by: the game data manager — DataMgr::Instance()->AddTouchAcc();
}
