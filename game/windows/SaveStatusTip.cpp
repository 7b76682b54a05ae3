#include "game/windows/SaveStatusTip.h"

#include "engine/core/Application.h"
#include "engine/store/PlayerPrefs.h"
#include "game/data/ResConfig.h"
#include "game/windows/MsgTipWindow.h"

void SaveStatusTip::Start() {
    Stop();
    sStatusListener =
        engine::PlayerPrefs::StatusChanged().Add([](engine::PrefsStatus) { ShowIfNotSaving(); });
    sFocusListener = engine::Application::FocusChanged().Add([](bool focused) {
        if (focused) ShowIfNotSaving();
    });
    ShowIfNotSaving();
}

void SaveStatusTip::Stop() {
    engine::PlayerPrefs::StatusChanged().Remove(sStatusListener);
    engine::Application::FocusChanged().Remove(sFocusListener);
    sStatusListener = sFocusListener = 0;
}

void SaveStatusTip::ShowIfNotSaving() {
    if (engine::PlayerPrefs::Status() != engine::PrefsStatus::NotSaved) return;
    if (MsgTipWindow* tip = MsgTipWindow::Instance())
        tip->ShowTip(ResConfig::StringsOrBuiltIn().StorageNotSaving);
}
