#include "game/windows/SaveStatusTip.h"

#include "engine/core/Application.h"
#include "engine/store/PlayerPrefs.h"
#include "game/data/ResConfig.h"
#include "game/windows/MsgTipWindow.h"

void SaveStatusTip::Start() {
    Stop();
    sBusyShown = false;
    sSubscriptions.Add(
        engine::PlayerPrefs::StatusChanged().Add([](engine::PrefsStatus) { ShowIfNotSaving(); }));
    sSubscriptions.Add(engine::Application::FocusChanged().Add([](bool focused) {
        if (focused) ShowIfNotSaving();
    }));
    ShowIfNotSaving();
}

void SaveStatusTip::Stop() {
    sSubscriptions.Clear();
}

void SaveStatusTip::ShowIfNotSaving() {
    const engine::PrefsStatus status = engine::PlayerPrefs::Status();
    // A lock lets go by itself and nothing is lost meanwhile: one word of it is enough, however
    // often a backup tool takes the file again.
    if (status == engine::PrefsStatus::Busy && sBusyShown) return;
    if (status != engine::PrefsStatus::NotSaved && status != engine::PrefsStatus::Busy) return;
    MsgTipWindow* tip = MsgTipWindow::Instance();
    if (!tip) return;
    const StringConfig& texts = ResConfig::StringsOrBuiltIn();
    if (status == engine::PrefsStatus::Busy) {
        sBusyShown = true;
        tip->ShowTip(texts.StorageBusy);
    } else {
        tip->ShowTip(texts.StorageNotSaving);
    }
}
