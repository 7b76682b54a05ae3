#pragma once
// The offer that comes up once more cash lies about than the avatar fetches: how many piles and
// what they are worth, all collected at once for an advert the player chooses to watch, or put
// off for a minute. The advert is never started without that tap.
#include "engine/scene/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/ui/BaseWindowWrapper.h"

#include <string>

class BaseFactory;

class CollectAllWindow final : public Vornex::UI::BaseWindowWrapper<CollectAllWindow> {
    GS_COMPONENT(CollectAllWindow)
public:
    static constexpr const char* kPlacement = "CollectCashes";
    /// Seconds "later" (or any close without the advert) keeps the offer away.
    static constexpr double kPutOffSeconds = 60;
    static constexpr float kRefreshInterval = 0.5f;

    engine::Ref<engine::Text> txtDesc;
    engine::Ref<engine::Text> txtCount;
    engine::Ref<engine::Button> btnAD;
    engine::Ref<engine::Button> btnLater;
    engine::Ref<engine::Button> btnClose;
    engine::Ref<BaseFactory> factory;

    /// Offers the piles of the view; does nothing while the offer is already up.
    void OpenWindow(BaseFactory* view);

    /// "12 cash piles are lying about." for the count.
    static std::string DescText(int piles);

    void InitCtrl() override;
    void InitMsg() override;
    void OnPreOpen() override { Refresh(); }
    void OnPreClose() override;
    void Update() override;
    void Refresh();
    void OnADClick();
    void OnLaterClick() { CloseWindow(); }

private:
    float mSinceRefresh = 0;
};
