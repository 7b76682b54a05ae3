#include "game/windows/CollectAllWindow.h"

#include "engine/core/Contract.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "framework/core/Util.h"
#include "game/world/BaseFactory.h"
#include "game/world/RewardAd.h"

void CollectAllWindow::OpenWindow(BaseFactory* view) {
    if (!GS_CONTRACT(view != nullptr, "CollectAllWindow::OpenWindow without a factory view"))
        return;
    auto& windows = Vornex::UI::WindowMgr::Instance();
    if (windows.IsOpen<CollectAllWindow>()) return;
    factory = view;
    windows.OpenWindow<CollectAllWindow>();
}

std::string CollectAllWindow::DescText(int piles) {
    return Util::Format("{0} cash piles are lying about.\nCollect them all at once?", piles);
}

void CollectAllWindow::InitCtrl() {
    engine::GameObject* go = gameObject();
    txtDesc = Util::GetChildControl<engine::Text>(go, "Root/BG/txtDesc");
    txtCount = Util::GetChildControl<engine::Text>(go, "Root/BG/txtCount");
    btnAD = Util::GetChildControl<engine::Button>(go, "Root/BG/btnAD");
    btnLater = Util::GetChildControl<engine::Button>(go, "Root/BG/btnLater");
    btnClose = Util::GetChildControl<engine::Button>(go, "Root/BG/btnClose");
}

void CollectAllWindow::InitMsg() {
    if (btnAD) mSubscriptions += btnAD->onClick().Add([this] { OnADClick(); });
    if (btnLater) mSubscriptions += btnLater->onClick().Add([this] { OnLaterClick(); });
    if (btnClose) mSubscriptions += btnClose->onClick().Add([this] { OnLaterClick(); });
}

void CollectAllWindow::Update() {
    if (!hasOpen) return;
    // Robots keep dropping piles while the offer is read.
    mSinceRefresh += engine::Time::unscaledDeltaTime();
    if (mSinceRefresh < kRefreshInterval) return;
    mSinceRefresh = 0;
    Refresh();
}

void CollectAllWindow::Refresh() {
    mSinceRefresh = 0;
    BaseFactory* view = factory.Get();
    const BaseFactory::PileTally tally = view ? view->TallyPiles() : BaseFactory::PileTally{};
    if (txtDesc) txtDesc->SetText(DescText(tally.count));
    if (txtCount) txtCount->SetText(Util::ShortStr(tally.coins, false));
}

void CollectAllWindow::OnADClick() {
    engine::Ref<BaseFactory> view = factory;
    // Watched to the end or not, the piles are collected.
    auto collect = [view] {
        if (view) view->OnCollectCashes();
    };
    // Not ready: the toast says so once for this tap and the offer stays up for another try.
    if (ShowRewardAD(kPlacement, collect, collect)) CloseWindow();
}

void CollectAllWindow::OnPreClose() {
    // Watched or put off, the offer waits its minute: an advert closed early pays nothing, and
    // offering it again at once would press the player.
    if (BaseFactory* view = factory.Get())
        view->PutOffCollectOffer(engine::Time::timeAsDouble() + kPutOffSeconds);
}
