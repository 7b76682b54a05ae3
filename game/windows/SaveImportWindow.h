#pragma once
// The confirmation before an imported save replaces the current game: what the save holds
// (worlds, floors, coins, diamonds, play time) and when it was exported. Replacing ends this
// game; the save is put in place once it has quit and saved, and the game starts again from it.
#include "engine/scene/ComponentFields.h"
#include "engine/store/SaveArchive.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/ui/BaseWindowWrapper.h"

class SaveImportWindow final : public Vornex::UI::BaseWindowWrapper<SaveImportWindow> {
    GS_COMPONENT(SaveImportWindow)
public:
    engine::Ref<engine::Text> txtWorlds;
    engine::Ref<engine::Text> txtFloors;
    engine::Ref<engine::Text> txtCoins;
    engine::Ref<engine::Text> txtDiamonds;
    engine::Ref<engine::Text> txtPlayTime;
    engine::Ref<engine::Text> txtExported;
    engine::Ref<engine::Button> btnReplace;
    engine::Ref<engine::Button> btnCancel;
    engine::Ref<engine::Button> btnClose;

    /// Opens the window over a save that passed every check.
    static void Show(engine::SaveArchive archive);

    void OnPreOpen() override { RefreshView(); }
    void InitMsg() override;
    static const engine::ComponentFields& Fields();

private:
    void RefreshView();
    void OnReplace();

    engine::SaveArchive mArchive;
};
