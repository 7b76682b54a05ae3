#include "game/world/UserClicker.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GUI.h"
#include "framework/core/Util.h"
#include "game/economy/DataMgr.h"
#include "game/world/Steering.h"

bool UserClicker::PointerOnScene() {
    if (!Util::IsPointerOverUIObject()) return true;
    if (engine::GUI::IsPointerOverControl()) return false;
    // The joystick covers the whole screen below the display's buttons, so the top-most target
    // under a press on the scene is the joystick's own area.
    std::vector<engine::GameObject*> hits =
        engine::EventSystem::RaycastAll(engine::Input::pointerPosition());
    return !hits.empty() && engine::EventSystem::FindHandler<Steering>(hits.front()) != nullptr;
}

void UserClicker::Update() {
    using engine::Input;
    if (Input::GetPointerDown()) {
        mPressOnScene = PointerOnScene();
        mPressPosition = Input::pointerPosition();
        if (!mPressOnScene) engine::LogInfo("Clicked on the UI");
    }
    // Moving as far as a drag begins turns the press into steering, for good.
    if (mPressOnScene && (Input::GetPointer() || Input::GetPointerUp()) &&
        glm::length(Input::pointerPosition() - mPressPosition) >=
            engine::EventSystem::dragThreshold())
        mPressOnScene = false;
    if (Input::GetPointerUp()) {
        if (mPressOnScene) OnSceneTap();
        mPressOnScene = false;
    }
}

void UserClicker::OnSceneTap() {
    // Taps on the scene speed the factory up for a moment (and zoom the camera out with it).
    DataMgr::Instance()->AddTouchAcc();
}
