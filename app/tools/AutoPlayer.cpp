#include "app/tools/AutoPlayer.h"

#include "app/Launch.h"
#include "app/tools/InputScript.h"
#include "engine/ads/AdNetwork.h"
#include "engine/ads/AdOverlay.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/NumberFormat.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/platform/App.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/WindowMgr.h"
#include "game/data/Tags.h"
#include "game/economy/DataMgr.h"
#include "game/economy/FactoryInfo.h"
#include "game/economy/FactoryMgr.h"
#include "game/economy/FloorInfo.h"
#include "game/economy/GateAttrs.h"
#include "game/economy/UpgradeMgr.h"
#include "game/windows/FlyRewardView.h"
#include "game/world/BaseFactory.h"
#include "game/world/BaseFloor.h"
#include "game/world/BaseFloorCash.h"
#include "game/world/GameLogicMgr.h"
#include "game/world/PermanentWindows.h"
#include "game/world/Person.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <optional>

namespace tools {

namespace {

using engine::Vector2;
using engine::Vector3;

// Close enough to stand on a pad or to walk into a pile.
constexpr float kArrive = 0.3f;
// Seconds of standing on a pad without a coin leaving the balance before the bot gives up on it.
constexpr double kPadPatience = 1.5;
constexpr double kShunSeconds = 15;
// A walk that makes less progress than this in a second is blocked.
constexpr float kStuckDistance = 0.2f;
constexpr double kDetourSeconds = 0.6;
constexpr double kStepOffSeconds = 0.3;
constexpr double kWanderReplan = 2.0;
// Seconds of fetching nearer piles after which the affordable pad is walked to all the same.
constexpr double kPadOverPilesAfter = 20;
constexpr double kWindowTapInterval = 0.5;
// A window pops or fades in first; a press before it stands at full size misses its buttons.
constexpr double kOfferReadSeconds = 1.0;
// After an advert offer is taken the window pays and closes itself; only then is it closed.
constexpr double kOfferPaySeconds = 3.0;
// How often the bot looks at the interface for the next world or research it can buy.
constexpr double kErrandInterval = 20;
// Piles lying about that make it fetch cash even while they do not pay for anything yet.
constexpr int kPileRound = 6;
// Where it waits with nothing to do, from the head of the gate queue: in front of the gate, on
// the far side from the queue's pads.
const Vector3 kWaitFromGate{-2.6f, 0, 5.8f};
// Where the thumb goes down: the middle of the screen, clear of the display's bars.
constexpr float kAnchorX = 0.5f, kAnchorY = 0.55f;

float FlatDistance(const Vector3& a, const Vector3& b) {
    return glm::length(Vector2(a.x - b.x, a.z - b.z));
}

Vector3 TriggerPosition(engine::GameObject* go) {
    if (auto* c = go->GetComponent<engine::Collider>())
        return go->transform()->TransformPoint(c->center());
    return go->transform()->position();
}

// The bot plays from the first frame, while the tables still load: its reads of the managers
// stand before the game session has started.
BaseFactory* CurrentView() {
    GameLogicMgr* logic = GameLogicMgr::Instance();
    return logic ? logic->mCurFacView.Get() : nullptr;
}

double Coins() {
    DataMgr* data = DataMgr::Instance();
    return data && data->IsInited() ? data->KeyCoinProp->Val() : 0;
}

int64_t FloorProgress(const FloorInfo& f) {
    return static_cast<int64_t>(f.PrestigeLv()) * 1000 + static_cast<int64_t>(f.State()) * 100 +
           f.Level();
}

// What the pad still wants for what it sells now.
double Remaining(const AutoPlayer::Pad& pad) {
    if (pad.attr) return pad.attr->UpCost() - pad.attr->SpentCoin();
    const FloorInfo& f = *pad.floor;
    if (pad.prestige) return f.PrestigeCost() - f.SpentCoin();
    return (f.State() == FloorState::Lock ? f.UnlockCost() : f.UpgradeCost()) - f.SpentCoin();
}

// Levels 1 to 10 again after a prestige: 150 × (1 + … + 9) of the floor's price unit, which the
// step doubles; the unlock price is 150 of today's unit.
double RelevelCost(const FloorInfo& f) {
    return 45 * 2 * f.UnlockCost();
}

bool LooksLikeClose(const std::string& name) {
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // A window that only confirms (a new floor) closes with its OK button.
    return lower.find("close") != std::string::npos || lower == "btnok";
}

// A window opened over the play area (a new floor, a reward) takes the joystick away; a careful
// player closes it. Its close button if it has one, else a tap on the dimmed area around it.
bool CloseTopWindow() {
    auto& windows = Vornex::UI::WindowMgr::Instance();
    if (windows.openList.empty()) return false;
    const std::string& top = windows.openList.back();
    engine::Vector2 screen(static_cast<float>(engine::Screen::width()) * 0.5f,
                           static_cast<float>(engine::Screen::height()) * 0.04f);
    if (Vornex::UI::BaseWindow* window = windows.GetWindow(top)) {
        // The window's own close button first: a dimmed backdrop may be named like one and
        // still not close the window.
        engine::Button* best = nullptr;
        for (engine::Button* b : window->gameObject()->GetComponentsInChildren<engine::Button>()) {
            if (!b->IsInteractable() || !LooksLikeClose(b->gameObject()->name())) continue;
            std::string lower(b->gameObject()->name());
            std::transform(lower.begin(), lower.end(), lower.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            const bool own = lower == "btnclose" || lower == "btnok";
            if (!best || own) best = b;
            if (own) break;
        }
        if (best)
            if (auto* rect = best->gameObject()->GetComponent<engine::RectTransform>())
                screen = engine::Canvas::CanvasToScreen(rect->CanvasRect().center());
    }
    engine::LogInfo("Autoplay: closing {}", top);
    engine::Input::FeedPointer(engine::PointerPhase::Down, screen);
    engine::Input::FeedPointer(engine::PointerPhase::Up, screen);
    return true;
}

bool Pressable(const engine::Button* button) {
    return button && button->IsInteractable() && button->gameObject()->activeInHierarchy();
}

// Offers the simulated player takes once per window, then closes: those paid by an advert, and
// the rebuild it opened itself (RebuildStep).
constexpr std::pair<const char*, const char*> kOffers[] = {{"OfflineWindow", "btnAD"},
                                                           {"FlyRewardWindow", "btnSumit"},
                                                           {"CollectAllWindow", "btnAD"},
                                                           {"RebuildWindow", "btnConfirm"}};
// The piles pile up faster than any walk fetches them: even the plain walker takes this one.
constexpr const char* kAlwaysTaken = "CollectAllWindow";

bool OffersAdvert(const std::string& window) {
    return std::any_of(std::begin(kOffers), std::end(kOffers),
                       [&](const auto& offer) { return window == offer.first; });
}

// A tap on a button of the interface, as a finger would give it; false when it cannot be pressed.
// The caller lifts the thumb first: the input takes one finger, and a press that comes while the
// thumb is down is dropped, so the release alone would land on the button and click nothing.
bool TapButton(engine::Button* button) {
    if (!Pressable(button)) return false;
    auto* rect = button->gameObject()->GetComponent<engine::RectTransform>();
    if (!rect) return false;
    const engine::Vector2 at = engine::Canvas::CanvasToScreen(rect->CanvasRect().center());
    engine::Input::FeedPointer(engine::PointerPhase::Down, at);
    engine::Input::FeedPointer(engine::PointerPhase::Up, at);
    return true;
}

// A row's buy button shows a cover while the balance cannot pay it.
bool CoveredAsUnaffordable(const engine::Button* button) {
    engine::Transform* cover = button->transform()->Find("unactive");
    return cover && cover->gameObject()->activeSelf();
}

// The first button of that name under the window, active or not.
engine::Button* FindButton(const std::string& window, const std::string& name) {
    Vornex::UI::BaseWindow* w = Vornex::UI::WindowMgr::Instance().GetWindow(window);
    if (!w) return nullptr;
    for (engine::Button* b : w->gameObject()->GetComponentsInChildren<engine::Button>(true))
        if (b->gameObject()->name() == name) return b;
    return nullptr;
}

}  // namespace

AutoPlayer::AutoPlayer(uint32_t seed) : mRandom(seed) {}

AutoPlayer::~AutoPlayer() {
    Stop();
}

void AutoPlayer::Start() {
    if (mHook.Active()) return;
    mHook = engine::App::AddHook(engine::FramePhase::Input, [this] { Update(); });
}

void AutoPlayer::Stop() {
    mHook.Reset();
}

float AutoPlayer::Random01() {
    // The raw engine output, so the same seed gives the same run with any standard library.
    return static_cast<float>(mRandom() >> 8) / static_cast<float>(1u << 24);
}

std::vector<AutoPlayer::Pad> AutoPlayer::FindPads() {
    std::vector<Pad> pads;
    BaseFactory* view = CurrentView();
    FactoryInfo* info = view ? view->mFacInfo() : nullptr;
    if (!info) return pads;
    for (engine::GameObject* go : engine::GameObject::FindGameObjectsWithTag(Tags::TriggerFloor)) {
        BaseFloor* floorView = go->GetComponentInParent<BaseFloor>();
        FloorInfo* f = floorView ? floorView->mFloorInfo() : nullptr;
        if (!f || &f->Factory() != info) continue;
        Pad pad;
        if (f->State() == FloorState::Lock) {
            pad.remaining = f->UnlockCost() - f->SpentCoin();
            pad.opensFloor = true;
        } else if (f->State() == FloorState::Unlock && !f->IsMaxLevel()) {
            pad.remaining = f->UpgradeCost() - f->SpentCoin();
            pad.levelsFloor = true;
        } else {
            continue;
        }
        pad.go = go;
        pad.position = TriggerPosition(go);
        pad.floor = f;
        pad.progress = FloorProgress(*f);
        pads.push_back(pad);
    }
    for (engine::GameObject* go :
         engine::GameObject::FindGameObjectsWithTag(Tags::TriggerFloorPrestige)) {
        BaseFloor* floorView = go->GetComponentInParent<BaseFloor>();
        FloorInfo* f = floorView ? floorView->mFloorInfo() : nullptr;
        if (!f || &f->Factory() != info || !f->OffersPrestige()) continue;
        Pad pad;
        pad.go = go;
        pad.position = TriggerPosition(go);
        pad.floor = f;
        pad.prestige = true;
        pad.progress = FloorProgress(*f);
        pad.remaining = Remaining(pad);
        // Doubling the floor's shows adds today's income of the floor once more.
        const double gain = f->IncomeBasePerSec();
        pad.payback = gain > 0 ? (pad.remaining + RelevelCost(*f)) / gain
                               : std::numeric_limits<double>::infinity();
        pads.push_back(pad);
    }
    auto gate = [&](std::string_view tag, SpendCoinAttr* attr) {
        if (!attr || attr->IsMaxLevel()) return;
        for (engine::GameObject* go : engine::GameObject::FindGameObjectsWithTag(tag)) {
            if (go->GetComponentInParent<BaseFactory>() != view) continue;
            Pad pad;
            pad.go = go;
            pad.position = TriggerPosition(go);
            pad.remaining = attr->UpCost() - attr->SpentCoin();
            pad.attr = attr;
            pad.progress = attr->Level();
            pads.push_back(pad);
        }
    };
    gate(Tags::TriggerGateMainLV, info->mAttrGateMainLV.get());
    gate(Tags::TriggerGateCheckTimeLV, info->mAttrGateCheckTimeLV.get());
    return pads;
}

double AutoPlayer::SecondsToNextWorld(double coins) {
    FactoryInfo* next = FactoryMgr::Instance().NextFactoryInfo();
    if (!next || next->IsUnlock()) return std::numeric_limits<double>::infinity();
    const double shortfall = std::max(0.0, next->UnlockCost() - coins);
    const double income = FactoryMgr::Instance().IncomeBasePerSec();
    if (shortfall <= 0) return 0;
    return income > 0 ? shortfall / income : std::numeric_limits<double>::infinity();
}

double AutoPlayer::SecondsToRebuild(double coins) {
    constexpr double kNever = std::numeric_limits<double>::infinity();
    FactoryInfo* factory = FactoryMgr::Instance().CurFactoryInfo();
    if (!factory || factory->CheckUpgradeFactory().mCheckStatus == CheckStatus::Fail_MAX)
        return kNever;
    // A world still being opened is saved for floor by floor; once every floor is open, a floor
    // a prestige sent back to level 1 is only on its way to the rebuild.
    for (const auto& [num, floor] : factory->mFloorDic)
        if (floor->Level() <= 0) return kNever;
    const double shortfall = factory->UpgradeCost() - coins;
    if (shortfall <= 0) return 0;
    const double income = factory->IncomeBasePerSec();
    return income > 0 ? shortfall / income : kNever;
}

int AutoPlayer::ChoosePad(const std::vector<Pad>& pads, double coins, const Vector3& from,
                          double saveSeconds) {
    // Cheapest first; of two equal prices the nearer.
    auto better = [&](int a, int b) {
        if (b < 0) return true;
        if (pads[a].remaining != pads[b].remaining) return pads[a].remaining < pads[b].remaining;
        return FlatDistance(pads[a].position, from) < FlatDistance(pads[b].position, from);
    };
    constexpr double kEps = 1e-6;
    int cheapestFloor = -1;
    for (int i = 0; i < static_cast<int>(pads.size()); ++i)
        if (pads[i].opensFloor && pads[i].remaining <= coins + kEps && better(i, cheapestFloor))
            cheapestFloor = i;
    // With a floor in reach, only what still leaves its price in hand comes before it.
    double budget = cheapestFloor >= 0 ? coins - pads[cheapestFloor].remaining : coins;
    // A prestige starts a floor over: only once every floor is open and at level 10 (no pad
    // opens or levels one: those pay back sooner), and only when it pays back within its limit
    // and before the next world could be bought.
    const bool floorWorkLeft = std::any_of(
        pads.begin(), pads.end(), [](const Pad& p) { return p.opensFloor || p.levelsFloor; });
    auto wanted = [&](const Pad& p) {
        if (!p.prestige) return true;
        return !floorWorkLeft && p.payback <= kPrestigePayback && p.payback < saveSeconds;
    };
    int best = -1;
    for (int i = 0; i < static_cast<int>(pads.size()); ++i)
        if (!pads[i].opensFloor && wanted(pads[i]) && pads[i].remaining <= budget + kEps &&
            better(i, best))
            best = i;
    return best >= 0 ? best : cheapestFloor;
}

std::optional<Vector3> AutoPlayer::UnchosenPrestigePadUnderfoot() const {
    BaseFactory* view = CurrentView();
    Person* person = view ? view->mPerson.Get() : nullptr;
    if (!person) return std::nullopt;
    // Measured, not asked of the avatar: it learns of the pad only in the next physics step.
    const Vector3 at = person->transform()->position();
    float reach = 0;
    if (auto* body = person->GetComponent<engine::CharacterController>()) reach = body->radius();
    for (engine::GameObject* go :
         engine::GameObject::FindGameObjectsWithTag(Tags::TriggerFloorPrestige)) {
        if (mGoal == Goal::Pad && mPad.prestige && mPad.go.Get() == go) continue;
        auto* box = go->GetComponent<engine::BoxCollider>();
        if (!box || go->GetComponentInParent<BaseFactory>() != view) continue;
        const Vector3 centre = TriggerPosition(go);
        const Vector3 half = box->size() * go->transform()->lossyScale() * 0.5f;
        if (std::abs(at.x - centre.x) < half.x + reach &&
            std::abs(at.z - centre.z) < half.z + reach)
            return centre;
    }
    return std::nullopt;
}

void AutoPlayer::Rest() {
    // Standing still pays into the pad underfoot, and every still frame counts towards the
    // next instalment: on a prestige pad it did not choose it walks off instead.
    if (std::optional<Vector3> pad = UnchosenPrestigePadUnderfoot()) {
        BaseFactory* view = CurrentView();
        Vector3 away = view && view->mPerson ? view->mPerson->transform()->position() - *pad
                                             : Vector3(0, 0, -1);
        if (glm::length(Vector2(away.x, away.z)) < 1e-3f) away = Vector3(0, 0, -1);
        Steer(away);
        return;
    }
    LetGo();
}

bool AutoPlayer::PadStillThere(Pad& pad) const {
    // A floor view given back to the pool (rebuilt after a purchase) takes its pad with it.
    engine::GameObject* go = pad.go.Get();
    return go && go->activeInHierarchy();
}

void AutoPlayer::Steer(Vector3 direction) {
    Vector2 d(direction.x, direction.z);
    float length = glm::length(d);
    if (length < 1e-5f) {
        Rest();
        return;
    }
    d /= length;
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    if (mThumb == Thumb::Up) {
        // Down in one frame, out in the next: a press and a move in the same frame would put
        // the ring where the thumb ends up.
        mAnchor = {w * kAnchorX, h * kAnchorY};
        mThumbAt = mAnchor;
        engine::Input::FeedPointer(engine::PointerPhase::Down, mAnchor);
        mThumb = Thumb::Pressing;
        return;
    }
    // The joystick's y runs up the screen and steers along +z.
    Vector2 point = mAnchor + Vector2(d.x, -d.y) * JoystickReachOnScreen();
    if (mThumb == Thumb::Pressing || glm::length(point - mThumbAt) > 0.5f) {
        engine::Input::FeedPointer(engine::PointerPhase::Move, point);
        mThumbAt = point;
    }
    mThumb = Thumb::Down;
}

void AutoPlayer::LetGo() {
    if (mThumb == Thumb::Up) return;
    engine::Input::FeedPointer(engine::PointerPhase::Up, mThumbAt);
    mThumb = Thumb::Up;
}

void AutoPlayer::Update() {
    const double now = engine::Time::timeAsDouble();
    Launch* launch = Launch::Instance();
    if (!launch || !launch->inited) return;  // loading and the intro
    if (engine::AdNetwork::IsShowing()) {
        // The advert covers the game: sit through it, then close it as a player would. Left
        // open it would never let the next advert load, and collect-all would stop for good.
        LetGo();
        if (engine::AdNetwork::RewardEarned() && now >= mNextPlan) {
            auto* overlay = engine::SceneManager::FindObjectOfType<engine::AdOverlay>();
            if (overlay && TapButton(overlay->closeButton()))
                engine::LogInfo("Autoplay: closing the advert");
            mNextPlan = now + kWindowTapInterval;
        }
        mResumeAt = now + kWindowTapInterval;
        return;
    }
    if (mResearch != Research::Idle && ResearchStep(now)) return;
    if (OpenWindowsBesidesPermanent() > 0) {
        LetGo();
        // Toasts go away by themselves.
        const std::string top = Vornex::UI::WindowMgr::Instance().openList.back();
        if (top != mTopWindow) {
            mTopWindow = top;
            mTopSince = now;
        }
        // An offer window is left to settle before its advert is pressed.
        const bool takes = (mErrands && OffersAdvert(top)) || top == kAlwaysTaken;
        const bool settling = takes && top != mOfferTaken && now - mTopSince < kOfferReadSeconds;
        if (top != "MsgTipWindow" && now >= mNextPlan && !settling) {
            if (takes && TakeOffer(top)) {
                mNextPlan = now + kOfferPaySeconds;
            } else {
                CloseTopWindow();
                mNextPlan = now + kWindowTapInterval;
            }
        }
        mResumeAt = now + kWindowTapInterval;
        return;
    }
    mOfferTaken.clear();
    mTopWindow.clear();
    if (now < mResumeAt) return;
    if (RunErrands(now)) return;
    BaseFactory* view = CurrentView();
    Person* person = view ? view->mPerson.Get() : nullptr;
    if (!person || !person->gameObject()->activeInHierarchy()) {
        LetGo();
        mGoal = Goal::Idle;
        return;
    }
    Follow(person->transform()->position());
}

void AutoPlayer::Plan(const Vector3& at) {
    const double now = engine::Time::timeAsDouble();
    mShunned.erase(std::remove_if(mShunned.begin(), mShunned.end(),
                                  [&](const auto& s) { return !s.first || s.second <= now; }),
                   mShunned.end());
    std::vector<Pad> pads = FindPads();
    pads.erase(std::remove_if(pads.begin(), pads.end(),
                              [&](const Pad& p) {
                                  return std::any_of(
                                      mShunned.begin(), mShunned.end(),
                                      [&](const auto& s) { return s.first.Get() == p.go.Get(); });
                              }),
               pads.end());
    // The prestiges that wait for the next world wait for the rebuild too.
    int padIndex = ChoosePad(pads, Coins(), at,
                             std::min(SecondsToNextWorld(Coins()), SecondsToRebuild(Coins())));

    engine::GameObject* pile = nullptr;
    float pileDistance = std::numeric_limits<float>::max();
    int pileCount = 0;
    double pileValue = 0;
    for (engine::GameObject* go : engine::GameObject::FindGameObjectsWithTag(Tags::Cash)) {
        auto* cash = go->GetComponentInParent<BaseFloorCash>();
        if (cash && cash->mIsRecyling) continue;
        ++pileCount;
        pileValue += cash ? cash->mCashAmount : 0;
        float d = FlatDistance(TriggerPosition(go), at);
        if (d < pileDistance) {
            pileDistance = d;
            pile = go;
        }
    }
    // With nothing in reach, cash is fetched in rounds: once the piles pay for the cheapest pad,
    // or once a handful lie about. One round goes on until the piles are gone.
    if (padIndex < 0 && pile && mGoal != Goal::Cash && pileCount < kPileRound) {
        double cheapest = std::numeric_limits<double>::max();
        for (const Pad& p : pads) cheapest = std::min(cheapest, p.remaining);
        if (Coins() + pileValue < cheapest) pile = nullptr;
    }

    mGoalSince = now;
    mCheckFrom = at;
    mCheckSince = now;
    Goal previous = mGoal;
    // Piles nearer than the pad come first, but not for ever: where robots drop them faster than
    // they are fetched (a busy world) the pad would never be reached.
    const bool pileFirst =
        pile && padIndex >= 0 && FlatDistance(pads[padIndex].position, at) > pileDistance;
    if (!pileFirst || padIndex < 0) mPadPassedOverSince = now;
    const bool padDue = now - mPadPassedOverSince >= kPadOverPilesAfter;
    if (padIndex >= 0 && (!pileFirst || padDue)) {
        mPad = pads[padIndex];
        mTarget = mPad.position;
        mTargetObject = mPad.go;
        mPadRemainingSeen = mPad.remaining;
        mPadPaidSince = now;
        mGoal = Goal::Pad;
        engine::LogInfo(
            "Autoplay: pay {} ({} left, {} in hand)",
            mPad.floor ? std::string(mPad.prestige ? "the prestige of floor " : "floor ") +
                             std::to_string(mPad.floor->FloorNum())
                       : std::string(mPad.go->tag()),
            engine::NumberFormat::General(mPad.remaining), engine::NumberFormat::General(Coins()));
    } else if (pile) {
        mTarget = TriggerPosition(pile);
        mTargetObject = pile;
        mGoal = Goal::Cash;
    } else {
        // Nothing to buy or pick up: wait by the gate (clear of its pads), where the queue and
        // the first floor are both in view, for robots to drop cash.
        mGoal = Goal::Wander;
        mTargetObject.Reset();
        mNextPlan = now + kWanderReplan;
        if (previous != Goal::Wander) {
            engine::LogInfo("Autoplay: nothing to buy, waiting for cash");
            BaseFactory* view = CurrentView();
            const Vector3 jitter(Random01() - 0.5f, 0, Random01() - 0.5f);
            if (view && view->mGatePos)
                mTarget = view->mGatePos->position() + kWaitFromGate + jitter;
            else if (view && view->mPersonBornPos)
                mTarget = view->mPersonBornPos->position() + jitter;
            else
                mTarget = at;
        }
    }
}

void AutoPlayer::Follow(const Vector3& at) {
    const double now = engine::Time::timeAsDouble();
    if (mGoal == Goal::Idle) Plan(at);

    if (mGoal == Goal::StepOff) {
        if (now - mGoalSince < kStepOffSeconds) {
            Steer(mDetour);
            return;
        }
        Plan(at);
    }

    if (mGoal == Goal::Pad) {
        int64_t progress = mPad.floor ? FloorProgress(*mPad.floor) : mPad.attr->Level();
        if (progress != mPad.progress) {
            // Bought. The avatar pays again only once the joystick has moved: step off.
            ++mPurchases;
            engine::LogInfo("Autoplay: bought ({} in hand)",
                            engine::NumberFormat::General(Coins()));
            float angle = Random01() * 6.2831853f;
            mDetour = Vector3(std::cos(angle), 0, std::sin(angle));
            mGoal = Goal::StepOff;
            mGoalSince = now;
            Steer(mDetour);
            return;
        }
        if (!PadStillThere(mPad)) {
            Plan(at);
        }
    } else if (mGoal == Goal::Cash) {
        engine::GameObject* pile = mTargetObject.Get();
        auto* cash = pile ? pile->GetComponentInParent<BaseFloorCash>() : nullptr;
        if (!pile || !pile->activeInHierarchy() || (cash && cash->mIsRecyling))
            Plan(at);
        else
            mTarget = TriggerPosition(pile);
    } else if (mGoal == Goal::Wander && now >= mNextPlan) {
        Plan(at);
    }

    const float distance = FlatDistance(mTarget, at);
    if (distance <= kArrive) {
        Rest();
        mCheckFrom = at;
        mCheckSince = now;
        if (mGoal == Goal::Pad) {
            double remaining = Remaining(mPad);
            if (remaining < mPadRemainingSeen) {
                mPadRemainingSeen = remaining;
                mPadPaidSince = now;
            } else if (now - mPadPaidSince > kPadPatience) {
                engine::LogInfo("Autoplay: the pad takes no coins; leaving it for a while");
                mShunned.emplace_back(mPad.go, now + kShunSeconds);
                Plan(at);
            }
        } else if (mGoal == Goal::Cash) {
            Plan(at);
        }
        return;
    }
    mPadPaidSince = now;

    if (now < mDetourUntil) {
        Steer(mDetour);
        return;
    }
    if (now - mCheckSince >= 1.0) {
        if (FlatDistance(at, mCheckFrom) < kStuckDistance) {
            // A thumb whose press the joystick never got (a window took it) moves nothing:
            // lift it, so the next steer presses anew.
            Rest();
            // Blocked: sidestep to one side or the other, then head for the target again.
            Vector3 to = mTarget - at;
            float side = Random01() < 0.5f ? -1.f : 1.f;
            mDetour = Vector3(-to.z * side, 0, to.x * side);
            mDetourUntil = now + kDetourSeconds;
        }
        mCheckFrom = at;
        mCheckSince = now;
    }
    Steer(mTarget - at);
}

// ---- Errands ----

bool AutoPlayer::RunErrands(double now) {
    // Never while a pad takes instalments: they would stop. On the way to one is fine.
    if (!mErrands) return false;
    if (mGoal == Goal::Pad && now - mPadPaidSince < 1.0) return false;
    // An errand lifts the thumb, and an avatar standing still pays into the pad under it: on a
    // prestige pad it did not choose that would start a floor over. It walks off first.
    if (UnchosenPrestigePadUnderfoot()) return false;
    // The flying reward crosses the screen for a few seconds only: looked for every frame.
    if (!mDrone && now >= mNextDroneSearch) {
        mDrone = engine::SceneManager::FindObjectOfType<FlyRewardView>(true);
        mNextDroneSearch = now + kErrandInterval;  // a scene walk: not every frame
    }
    if (engine::Button* drone = mDrone ? mDrone->btnReward.Get() : nullptr; Pressable(drone)) {
        LetGo();
        TapButton(drone);
        engine::LogInfo("Autoplay: tapping the flying reward");
        mResumeAt = now + kWindowTapInterval;
        return true;
    }
    if (now < mNextErrand) return false;
    mNextErrand = now + kErrandInterval;
    // The next world, as soon as its price is held: the bar's button is pressable only then.
    if (engine::Button* unlock = FindButton("MainWindow", "BtnUnlock"); Pressable(unlock)) {
        LetGo();
        TapButton(unlock);
        engine::LogInfo("Autoplay: unlocking the next world ({} in hand)",
                        engine::NumberFormat::General(Coins()));
        mResumeAt = now + kWindowTapInterval;
        return true;
    }
    if (RebuildStep()) {
        mResumeAt = now + kWindowTapInterval;
        return true;
    }
    // Before research: a finished world's research serves only that world, which is left.
    if (BackFromFinishedWorld()) {
        mResumeAt = now + kWindowTapInterval;
        return true;
    }
    // Research that the balance can buy.
    engine::Button* labs = FindButton("MainWindow", "BtnLabs");
    if (UpgradeMgr::Instance().GetCanUpgradeCount(FactoryMgr::Instance().CurFactoryID()) > 0 &&
        Pressable(labs)) {
        LetGo();
        TapButton(labs);
        engine::LogInfo("Autoplay: opening research");
        mResearch = Research::Opening;
        mResearchSince = now;
        mNextPlan = now + kWindowTapInterval;
        return true;
    }
    return false;
}

bool AutoPlayer::RebuildPaysBackFirst(FactoryInfo& factory, const std::vector<Pad>& pads) {
    FloorInfo* first = factory.LowestFloor();
    if (!first || first->Level() <= 0) return false;
    // The rebuilt world opens with its first floor at level 1, prestige 0, at 10^30 the price.
    const double startShow = first->UnitPrice() * 10 / (5.0 * first->Level() + 5) /
                             FloorInfo::GetPrestigeProfit(first->PrestigeLv()) * 1e30;
    const double gain = startShow / first->BaseInterval() - factory.IncomeBasePerSec();
    if (gain <= 0) return false;
    const double rebuild = factory.UpgradeCost() / gain;
    // No pad adds more than the income of what it sells (a prestige doubles a floor's shows, a
    // level adds less), so its payback is at least its price over that income.
    for (const Pad& pad : pads) {
        const double income = pad.floor ? pad.floor->IncomeBasePerSec()
                                        : factory.GateUnitPrice() / factory.GateCheckTime();
        if (income > 0 && pad.remaining / income < rebuild) return false;
    }
    return true;
}

bool AutoPlayer::RebuildStep() {
    FactoryInfo* factory = FactoryMgr::Instance().CurFactoryInfo();
    if (!factory || !factory->CanUpgradeFactory()) return false;
    engine::Button* offer = FindButton("MainWindow", "BtnRebuild");
    if (!Pressable(offer) || !RebuildPaysBackFirst(*factory, FindPads())) return false;
    LetGo();
    TapButton(offer);
    engine::LogInfo("Autoplay: rebuilding world {} ({} in hand)", factory->RefFactoryID(),
                    engine::NumberFormat::General(Coins()));
    return true;
}

bool AutoPlayer::BackFromFinishedWorld() {
    FactoryMgr& factories = FactoryMgr::Instance();
    FactoryInfo* cur = factories.CurFactoryInfo();
    // Rebuilt as far as it goes and its last level played out, with no world ahead left to
    // open: the worlds before it still have their rebuilds, and the coins saved here pay for them.
    if (!cur || cur->CheckUpgradeFactory().mCheckStatus != CheckStatus::Fail_MAX ||
        !cur->AllFloorsAtMaxLevel())
        return false;
    if (factories.IsShowUnlock() || !factories.IsShowPre()) return false;
    engine::Button* back = FindButton("MainWindow", "BtnPre");
    if (!Pressable(back)) return false;
    LetGo();
    TapButton(back);
    engine::LogInfo("Autoplay: world {} is finished; back to world {}", cur->RefFactoryID(),
                    cur->RefFactoryID() - 1);
    return true;
}

bool AutoPlayer::ResearchStep(double now) {
    auto& windows = Vornex::UI::WindowMgr::Instance();
    const bool open = !windows.openList.empty() && windows.openList.back() == "UpgradeWindow";
    if (!open) {
        // Not open yet (its animation), or closed: give up after a while.
        if (mResearch == Research::Buying || now - mResearchSince > 3) mResearch = Research::Idle;
        return mResearch != Research::Idle;
    }
    mResearch = Research::Buying;
    if (now < mNextPlan) return true;
    mNextPlan = now + kWindowTapInterval;
    Vornex::UI::BaseWindow* w = windows.GetWindow("UpgradeWindow");
    if (w && now - mResearchSince < 15)
        for (engine::Button* b : w->gameObject()->GetComponentsInChildren<engine::Button>())
            if (b->gameObject()->name() == "btnUpgrade" && !CoveredAsUnaffordable(b) &&
                TapButton(b)) {
                engine::LogInfo("Autoplay: bought research ({} in hand)",
                                engine::NumberFormat::General(Coins()));
                return true;
            }
    // Nothing more to buy: close it the usual way.
    CloseTopWindow();
    mResearch = Research::Idle;
    mResumeAt = now + kWindowTapInterval;
    return true;
}

bool AutoPlayer::TakeOffer(const std::string& window) {
    if (window == mOfferTaken) return false;
    for (const auto& [name, button] : kOffers)
        if (window == name && TapButton(FindButton(window, button))) {
            engine::LogInfo("Autoplay: taking the offer of {}", window);
            mOfferTaken = window;
            return true;
        }
    return false;
}

}  // namespace tools
