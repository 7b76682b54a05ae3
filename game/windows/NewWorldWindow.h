#pragma once
// The window over a world that is still locked: its price, how far the player got, and the
// button that opens it once the coins are held.
#include "engine/scene/ComponentFields.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "framework/core/SendType.h"
#include "framework/ui/BaseWindowWrapper.h"

#include <memory>
#include <vector>

class NewWorldPoint {
public:
    explicit NewWorldPoint(engine::GameObject* go);
    engine::Ref<engine::GameObject> ItemGO;
    engine::Ref<engine::GameObject> imgYes;
    void Show(bool achieved);
    void Hide();
};

class NewWorldWindow final : public Vornex::UI::BaseWindowWrapper<NewWorldWindow> {
    GS_COMPONENT(NewWorldWindow)
public:
    static constexpr const char* kDesc = "COMPLETE World\nTO ENTER\nNext World!";

    engine::Ref<engine::Text> textCost;
    engine::Ref<engine::Text> txtDesc;
    engine::Ref<engine::Button> btnEnter;
    engine::Ref<engine::GameObject> imgUnActive;
    engine::Ref<engine::GameObject> pointPrefab;
    std::vector<std::unique_ptr<NewWorldPoint>> pointList;

    void InitCtrl() override;
    void InitMsg() override;
    void OnPreOpen() override { RefreshPoint(); }
    void Update() override;
    void RefreshPoint();
    void RefreshNewWorld(const MsgPayload&) { RefreshPoint(); }
    void OnEnterClick();

    static const engine::ComponentFields& Fields();
};
