#pragma once
// The game's shipped window templates on a fresh interface root, with tweens running: what the
// launcher leaves behind before it opens its first window.
#include "engine/platform/EngineComponents.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "framework/ui/UIRootTwoD.h"
#include "framework/ui/WindowMgr.h"
#include "game/windows/LoadingWindow.h"
#include "game/windows/MsgTipWindow.h"
#include "game/windows/VirtualJoystickWindow.h"
#include "support/UiBuilder.h"

namespace testsupport {

class GameWindowFixture : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        engine::App::Enable(engine::EngineSystem::Tweens);
        engine::RegisterEngineComponents();
        engine::ComponentRegistry::Register<Vornex::UI::WindowInfo>();
        engine::ComponentRegistry::Register<LoadingWindow>();
        engine::ComponentRegistry::Register<MsgTipWindow>();
        engine::ComponentRegistry::Register<VirtualJoystickWindow>();
        root = Vornex::UI::UIRootTwoD::Create();
    }
    Vornex::UI::UIRootTwoD* root = nullptr;
};

}  // namespace testsupport
