#pragma once
// The full-screen panel shown while the game starts: the title and a bar that follows the
// loading progress when somebody reports it.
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
    void Deserialize(const nlohmann::json& fields, engine::PrefabContext& context) override;

private:
    void OnLoadingProgress(const MsgPayload& payload);
};
