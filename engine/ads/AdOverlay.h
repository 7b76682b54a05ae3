#pragma once
// The simulated network's own screen: while an advert shows, a full-screen panel above every
// game layer with the advert's countdown, its progress and a close button. It also drives the
// network, as a real SDK's activity would, from its frame update.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"

namespace engine {

class AdOverlay final : public Component {
    GS_COMPONENT(AdOverlay)
public:
    /// Above the game's window layers (the highest, System, sorts at 300).
    static constexpr int kSortingOrder = 1000;

    /// The panel, built on the first show; empty before.
    GameObject* panel() const { return mPanel.Get(); }
    Button* closeButton() const { return mClose.Get(); }
    const Text* countdownText() const { return mCountdown.Get(); }

protected:
    void Update() override;

private:
    void Build();
    void Refresh();

    Ref<GameObject> mPanel;
    Ref<Text> mTitle;
    Ref<Text> mCountdown;
    Ref<Text> mHint;
    Ref<UIImage> mBar;
    Ref<Button> mClose;
};

}  // namespace engine
