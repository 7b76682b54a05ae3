#pragma once
// The debug display switches of the scene (main scenery, floor levels, robot skins). The
// launcher owns them and publishes them here every frame; the views read them.
#include "engine/core/EngineState.h"

struct DisplaySwitches {
    bool mIsShowMain = true;
    bool mIsShowFloor = true;
    bool mIsShowRotot = true;

    static DisplaySwitches& Current() {
        static DisplaySwitches current;
        // Back to all shown when the engine context the launcher published in ends.
        static engine::context::Mark mark;
        engine::context::AtEndOnce(mark, [] { current = DisplaySwitches{}; });
        return current;
    }
};
