/*
 * Each frame this advances the advert network first and then redraws the advert panel from the
 * state the network has just reached. The objects of the panel are created in one go when an
 * advert first has to be drawn; after that they are only switched on and off. No advert state is
 * kept here: title, countdown, hint and bar are worked out again from AdNetwork on each visible
 * frame, and the close button merely calls back into it.
 */
#include "engine/ads/AdOverlay.h"

#include "engine/ads/AdNetwork.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <cmath>
#include <string>

namespace engine {

namespace {

const Vector4 kBackdrop{0.03f, 0.05f, 0.11f, 0.96f};
const Vector4 kCard{0.09f, 0.14f, 0.29f, 1.0f};
const Vector4 kCardEdge{0.05f, 0.08f, 0.18f, 1.0f};
const Vector4 kOrange{1.0f, 0.58f, 0.15f, 1.0f};
const Vector4 kWhite{1, 1, 1, 1};
const Vector4 kMuted{0.72f, 0.78f, 0.90f, 1.0f};
const Vector4 kTrack{0.04f, 0.07f, 0.16f, 1.0f};
const Vector4 kGreen{0.30f, 0.80f, 0.40f, 1.0f};

// Both anchors are the same point, so the size delta is the element's real size and the position
// is the offset of its centre from that point of the parent.
RectTransform* Element(const char* name, Transform* parent, Vector2 anchor, Vector2 size,
                       Vector2 position) {
    GameObject* go = GameObject::Create(name, parent);
    auto* rt = go->AddComponent<RectTransform>();
    rt->SetAnchors(anchor, anchor);
    rt->SetPivot({0.5f, 0.5f});
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    return rt;
}

// Blocking is off unless asked for, so decoration does not catch presses; only the backdrop and
// the close button turn it on.
UIImage* Solid(RectTransform* rt, const Vector4& color, bool blocksPointer = false) {
    auto* image = rt->gameObject()->AddComponent<UIImage>();
    image->SetColor(color);
    image->SetRaycastTarget(blocksPointer);
    return image;
}

Text* Label(const char* name, Transform* parent, Vector2 size, Vector2 position, float fontSize,
            const Vector4& color, std::string text) {
    RectTransform* rt = Element(name, parent, {0.5f, 0.5f}, size, position);
    auto* label = rt->gameObject()->AddComponent<Text>();
    label->SetFontSize(fontSize);
    label->SetAlignment(TextAnchor::MiddleCenter);
    label->SetColor(color);
    label->SetRaycastTarget(false);
    label->SetText(std::move(text));
    return label;
}

}  // namespace

// Unscaled time keeps the countdown running while game time is slowed or stopped. The network
// moves before Refresh, so an advert that ends in this frame is also hidden in this frame.
void AdOverlay::Update() {
    AdNetwork::Update(Time::unscaledDeltaTime());
    Refresh();
}

void AdOverlay::Build() {
    GameObject* root = GameObject::Create("Overlay", transform());
    auto* rootRt = root->AddComponent<RectTransform>();
    rootRt->SetAnchors({0, 0}, {1, 1});
    // With the anchors at opposite corners of the parent, a zero size delta stretches the panel to
    // exactly the parent's size.
    rootRt->SetSizeDelta({0, 0});
    auto* canvas = root->AddComponent<Canvas>();
    canvas->SetSortingOrder(kSortingOrder);
    canvas->SetOverrideSorting(true);
    mPanel = root;

    // The backdrop takes every press, so nothing behind the advert reacts while it shows.
    GameObject* backdrop = GameObject::Create("Backdrop", root->transform());
    auto* backRt = backdrop->AddComponent<RectTransform>();
    backRt->SetAnchors({0, 0}, {1, 1});
    backRt->SetSizeDelta({0, 0});
    Solid(backRt, kBackdrop, true);

    Transform* parent = root->transform();
    // The edge is 16 units larger than the card each way and sits 6 lower, so it shows 8 at the
    // sides, 2 above and 14 below, like a thick lower rim.
    Solid(Element("CardEdge", parent, {0.5f, 0.5f}, {876, 836}, {0, -6}), kCardEdge);
    RectTransform* card = Element("Card", parent, {0.5f, 0.5f}, {860, 820}, {0, 0});
    Solid(card, kCard);
    Transform* c = card->transform();
    RectTransform* badge = Element("Badge", c, {0.5f, 0.5f}, {220, 110}, {0, 300});
    Solid(badge, kOrange);
    Label("BadgeText", badge->transform(), {220, 110}, {0, 0}, 72, kWhite, "AD");
    mTitle = Label("Title", c, {800, 90}, {0, 180}, 56, kWhite, "");
    mCountdown = Label("Countdown", c, {600, 260}, {0, 10}, 220, kOrange, "");
    mHint = Label("Hint", c, {800, 80}, {0, -150}, 40, kMuted, "");
    Solid(Element("BarTrack", c, {0.5f, 0.5f}, {700, 36}, {0, -260}), kTrack);
    // Same size and place as the track, so the filled part covers it from one end.
    RectTransform* bar = Element("Bar", c, {0.5f, 0.5f}, {700, 36}, {0, -260});
    mBar = Solid(bar, kGreen);
    mBar->SetType(UIImage::Type::Filled);
    mBar->SetFillMethod(UIImage::FillMethod::Horizontal);
    mBar->SetFillOrigin(0);

    // Hung on the panel's top right corner, not on the card: the centre is 96 in and 120 down,
    // which leaves 30 units to the right edge and 54 to the top.
    RectTransform* close = Element("Close", parent, {1, 1}, {132, 132}, {-96, -120});
    UIImage* closeImage = Solid(close, {0.20f, 0.24f, 0.38f, 1.0f}, true);
    mClose = close->gameObject()->AddComponent<Button>();
    mClose->SetTargetGraphic(closeImage);
    Label("X", close->transform(), {132, 132}, {0, 0}, 72, kWhite, "X");
    mClose->onClick().AddPermanent([] { AdNetwork::Close(); });
}

void AdOverlay::Refresh() {
    std::optional<AdKind> showing = AdNetwork::Showing();
    // Instant adverts finish within a frame and are never seen; only a real show draws.
    bool visible = showing && AdNetwork::Mode() == AdMode::Manual;
    if (!visible) {
        if (mPanel) mPanel->SetActive(false);
        return;
    }
    // Reached only for a visible advert, so a session without one never creates the panel, and the
    // dereference of showing below always has a value.
    if (!mPanel) Build();
    mPanel->SetActive(true);
    const bool rewarded = *showing == AdKind::Rewarded;
    const double total = rewarded ? AdNetwork::kRewardedSeconds : AdNetwork::kInterstitialSeconds;
    const double left = AdNetwork::SecondsLeft();
    // Rounded up, so 4.2 seconds left reads 5 and the count stays at 1 until the time has really
    // run out.
    const int whole = static_cast<int>(std::ceil(left));
    mTitle->SetText(rewarded ? "Rewarded video" : "Advert");
    if (rewarded && AdNetwork::RewardEarned()) {
        mCountdown->SetText("OK");
        mHint->SetText("Reward earned! Close to collect");
    } else {
        mCountdown->SetText(std::to_string(whole));
        mHint->SetText(rewarded ? "Watch to the end for your reward" : "The game resumes shortly");
    }
    // The bar grows as time runs down: 2 of 5 seconds left gives 1 - 2/5 = 0.6, and 0 left gives a
    // full bar.
    mBar->SetFillAmount(static_cast<float>(1.0 - left / total));
}

}  // namespace engine
