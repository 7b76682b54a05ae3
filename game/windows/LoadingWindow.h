#pragma once
// The full-screen panel shown while the game starts: the title and a bar that follows the
// loading progress when somebody reports it.
#include "engine/scene/ComponentFields.h"
#include "engine/ui/UIImage.h"
#include "framework/core/SendType.h"
#include "framework/ui/BaseWindowWrapper.h"

class LoadingWindow final : public Vornex::UI::BaseWindowWrapper<LoadingWindow> {
    GS_COMPONENT(LoadingWindow)
public:
    /// The bar's fill image (a filled image), optional.
    engine::Ref<engine::UIImage> progressFill;

    void OnPreOpen() override;
    void InitMsg() override;
    static const engine::ComponentFields& Fields();

private:
    void OnLoadingProgress(const MsgPayload& payload);
};
