#include "game/world/UserClicker.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "framework/core/Util.h"
#include "game/economy/DataMgr.h"

void UserClicker::Update() {
    if (!engine::Input::GetPointerDown()) return;
    if (Util::IsPointerOverUIObject()) {
        engine::LogInfo("Clicked on the UI");
        return;
    }
    OnSceneTap();
}

void UserClicker::OnSceneTap() {
    // Taps on the scene speed the factory up for a moment (and zoom the camera out with it).
    if (DataMgr* data = DataMgr::Instance()) data->AddTouchAcc();
}
