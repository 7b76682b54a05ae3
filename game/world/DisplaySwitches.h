#pragma once
// The debug display switches of the scene (main scenery, floor levels, robot skins). The
// launcher owns them and publishes them here every frame; the views read them.
struct DisplaySwitches {
    bool mIsShowMain = true;
    bool mIsShowFloor = true;
    bool mIsShowRotot = true;

    static DisplaySwitches& Current() {
        static DisplaySwitches current;
        return current;
    }
};
