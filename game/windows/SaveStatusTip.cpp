#include "game/windows/SaveStatusTip.h"

#include "engine/store/PlayerPrefs.h"
#include "game/data/ResConfig.h"
#include "game/windows/MsgTipWindow.h"

void SaveStatusTip::Start() {
    Stop();
    sListener =
        engine::PlayerPrefs::StatusChanged().Add([](engine::PrefsStatus) { ShowIfNotSaving(); });
    ShowIfNotSaving();
}

void SaveStatusTip::Stop() {
    if (sListener) engine::PlayerPrefs::StatusChanged().Remove(sListener);
    sListener = 0;
}

void SaveStatusTip::ShowIfNotSaving() {
    if (engine::PlayerPrefs::Status() != engine::PrefsStatus::NotSaved) return;
    if (MsgTipWindow* tip = MsgTipWindow::Instance())
        tip->ShowTip(ResConfig::StringsOrBuiltIn().StorageNotSaving);
}
