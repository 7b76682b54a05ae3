#include "game/windows/EconomyPrompts.h"

#include "framework/ui/WindowMgr.h"
#include "game/economy/DataMgr.h"
#include "game/economy/EconomyEvents.h"
#include "game/economy/ShopItemInfo.h"
#include "game/windows/CollectAllWindow.h"
#include "game/windows/LoadingWindow.h"
#include "game/windows/MsgTipWindow.h"
#include "game/windows/NewFloorWindow.h"
#include "game/windows/OfflineWindow.h"
#include "game/world/CollectAllOffer.h"
#include "game/world/PermanentWindows.h"

namespace {

void Toast(const std::string& text) {
    if (MsgTipWindow* tip = MsgTipWindow::Instance()) tip->ShowTip(text);
}

}  // namespace

EconomyPrompts::EconomyPrompts() {
    EconomyEvents& economy = EconomyEvents::Instance();
    mListeners += economy.NewFloorOpened.Add([](FloorInfo& floor) {
        if (NewFloorWindow* window = NewFloorWindow::Instance()) window->OpenWindow(&floor);
    });
    mListeners += economy.OfflineEarned.Add([](int64_t seconds, double) {
        if (seconds > DataMgr::OFFLINE_WINDOW_SECONDS)
            if (OfflineWindow* window = OfflineWindow::Instance()) window->OpenWindow(seconds);
    });
    mListeners += economy.PurchaseRefused.Add([](const std::string& reason) { Toast(reason); });
    mListeners +=
        economy.TimeWarped.Add([](double coins) { Toast(ShopItemInfo::TimeWarpGainText(coins)); });
    mListeners += economy.GameReady.Add(
        [] { Vornex::UI::WindowMgr::Instance().CloseWindow<LoadingWindow>(); });
    // Made before the game session starts, while a scene without its data manager is still to
    // be reported by the session's start, naming it.
    if (DataMgr* data = DataMgr::Instance())
        data->SetWindowUpQuery([] { return OpenWindowsBesidesPermanent() > 0; });
    CollectAllOffer::SetOpener([](BaseFactory& view) {
        CollectAllWindow* offer = CollectAllWindow::Instance();
        if (offer) offer->OpenWindow(&view);
        return offer != nullptr;
    });
}

EconomyPrompts::~EconomyPrompts() {
    // Gone with the launcher, as the game quits: the data manager may have gone first.
    if (DataMgr* data = DataMgr::Instance()) data->SetWindowUpQuery(nullptr);
    CollectAllOffer::SetOpener(nullptr);
}
