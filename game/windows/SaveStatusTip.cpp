/*
 * Sends two triggers, a change of the prefs status and the return of focus, through one check that
 * asks for a toast only while the status is NotSaved.
 */
#include "game/windows/SaveStatusTip.h"

#include "engine/core/Application.h"
#include "engine/store/PlayerPrefs.h"
#include "game/data/ResConfig.h"
#include "game/windows/MsgTipWindow.h"

void SaveStatusTip::Start() {
    // Dropping earlier subscriptions first keeps a repeated Start from doubling the toasts.
    Stop();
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
    if (engine::PlayerPrefs::Status() != engine::PrefsStatus::NotSaved) return;
    if (MsgTipWindow* tip = MsgTipWindow::Instance())
        tip->ShowTip(ResConfig::StringsOrBuiltIn().StorageNotSaving);
}
