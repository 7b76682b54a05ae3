/*
 * Counts open windows through WindowMgr, passing three names to leave out.
 */
#include "game/world/PermanentWindows.h"

#include "framework/ui/WindowMgr.h"

int OpenWindowsBesidesPermanent() {
    return Vornex::UI::WindowMgr::Instance().OpenCountExcept(
        {"VirtualJoystickWindow", "FlyWrapperWindow", "MainWindow"});
}
