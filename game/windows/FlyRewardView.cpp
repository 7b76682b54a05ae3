/*
 * Flies a tappable reward over the canvas and opens the reward window when it is tapped. A
 * ShowFlyReward message leads to Show, which picks the reward and starts the entry; RepeMove and
 * WanderAgain then alternate until LogicUpdate finds the time is up and sends the flyer out. The
 * tap and the end of the exit both finish in Hide. Positions are kept in units of unitSize and
 * become local coordinates only through ToLocal. The handles moveTW, repeTW and coDelay hold
 * whatever is in motion, so StopAnim must run before a new phase starts.
 */
#include "game/windows/FlyRewardView.h"

#include "engine/core/Application.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/Send.h"
#include "game/economy/DataMgr.h"
#include "game/windows/FlyRewardWindow.h"
#include "game/world/InterfaceCover.h"

#include <nlohmann/json.hpp>

#include <glm/geometric.hpp>

#include <algorithm>

using engine::Vector3;

namespace {
// The reward models, by what they offer.
const char* ModelName(FlyRewardType type) {
    // Coin and Profit share one model; only Boost has its own.
    return type == FlyRewardType::Boost ? "Bonus_2" : "Bonus_3";
}
}  // namespace

void FlyRewardView::InitCtrl() {
    // A second pass would add OFFSET_POS to the positions again and shift the whole flight.
    if (mCreated) return;
    mCreated = true;
    rewardModelList.clear();
    if (rewardModelContainer)
        for (engine::Transform* child : rewardModelContainer->children())
            rewardModelList.emplace_back(child);
    spawnPos += OFFSET_POS;
    repePos += OFFSET_POS;
    for (Vector3& pos : posList) pos += OFFSET_POS;
    if (engine::Transform* flyer = Flyer()) flyer->gameObject()->SetActive(false);
}

void FlyRewardView::OnOpen() {
    if (engine::Transform* flyer = Flyer()) flyer->gameObject()->SetActive(false);
    // Cleared before adding, so that opening twice does not make one tap or message count twice.
    mSubscriptions.Clear();
    if (btnReward) mSubscriptions += btnReward->onClick().Add([this] { OnRewardClick(); });
    mSubscriptions +=
        Send::Subscribe(SendType::ShowFlyReward, {this, &FlyRewardView::OnShowFlyReward});
}

void FlyRewardView::OnClose() {
    if (engine::Transform* flyer = Flyer()) flyer->gameObject()->SetActive(false);
    mSubscriptions.Clear();
}

void FlyRewardView::OnShowFlyReward(const MsgPayload&) {
    isRecycle = false;
    Show();
}

void FlyRewardView::Show() {
    Reset();
    std::vector<FlyRewardType> candidates{FlyRewardType::Coin, FlyRewardType::Boost};
    if (DataMgr::Instance()->BoostOpen())
        candidates.pop_back();  // a running boost is not offered again
    // Boost stands last in the list, so the pop_back above removes exactly that choice and Coin
    // always remains to be drawn.
    curRewardType = candidates[engine::Random::Range(0, static_cast<int>(candidates.size()))];
    const std::string_view shown = ModelName(curRewardType);
    for (auto& model : rewardModelList)
        if (model) model->gameObject()->SetActive(model->gameObject()->name() == shown);
    if (engine::Transform* flyer = Flyer()) flyer->gameObject()->SetActive(true);
}

void FlyRewardView::Reset() {
    // A new appearance takes over from one still on screen instead of fighting its tweens.
    StopAnim();
    // Chooses the end point of the entry, so it has to come before repePos is read for the tween
    // below.
    RandomPos();
    isRecycle = false;
    engine::Transform* flyer = Flyer();
    if (!flyer) return;
    flyer->SetLocalPosition(ToLocal(KeepInFreeArea(spawnPos)));
    // The time on screen counts from the start of the entry, not from its end.
    startTime = engine::Time::time();
    dir = 1;
    moveTW = engine::Tweens::LocalMove(flyer, ToLocal(KeepInFreeArea(repePos)), ENTER_TIME)
                 .SetEase(engine::Ease::InOutQuad)
                 .OnComplete([this] {
                     moveTW = {};
                     RepeMove();
                 });
}

// Moves repePos to a different entry of posList. The threshold is a squared distance, so points
// less than 0.00001 units apart count as the same place.
void FlyRewardView::RandomPos() {
    // Without this check the redraw loop below would never end when every entry equals repePos.
    const bool anyOther = std::any_of(posList.begin(), posList.end(), [this](const Vector3& p) {
        const Vector3 d = p - repePos;
        return glm::dot(d, d) >= 1e-10f;
    });
    if (!anyOther) return;  // nowhere else to go
    Vector3 next = repePos;
    for (;;) {
        next = posList[engine::Random::Range(0, static_cast<int>(posList.size()))];
        const Vector3 d = next - repePos;
        if (glm::dot(d, d) >= 1e-10f) break;
    }
    repePos = next;
}

// Starts one leg of the wandering. Since dir flips each time, legs alternate between the chosen x
// and its mirror image: with dir at 1 and a new repePos.x of 2 the flyer heads for -2, and the
// next leg uses its own x unmirrored. repePos itself stays unmirrored.
void FlyRewardView::RepeMove() {
    RandomPos();
    dir = -dir;
    repeTW = FollowPath({repePos.x * dir, repePos.y, repePos.z}, ANIM_TIME);
    if (coDelay.IsValid()) StopCoroutine(coDelay);
    coDelay = StartCoroutine(WanderAgain(), "FlyRewardWander");
}

engine::Routine FlyRewardView::WanderAgain() {
    // The wait covers the flight as well as the rest, because it starts together with the leg.
    co_await engine::WaitSeconds{ANIM_TIME + WAIT_TIME};
    // Forgotten before the call, or RepeMove would stop the very coroutine that is running it.
    coDelay = {};
    RepeMove();
}

// Builds a zigzag of count points, with heights set around 1.2 times the start height. The x step
// divides by count, so the last stretch is longer: from x 0 to 10 with 5 points, x runs 0, 2, 4,
// 6, 10. A count below 2 leaves only the end.
std::vector<Vector3> FlyRewardView::GetMovePath(const Vector3& start, const Vector3& end,
                                                int count) const {
    std::vector<Vector3> path;
    if (count < 2) return {end};
    path.emplace_back(start.x, 1.2f * start.y, start.z);
    for (int i = 1; i < count - 1; ++i) {
        const float x = path.back().x + (end.x - start.x) / static_cast<float>(count);
        path.emplace_back(x, 1.2f * start.y + GetRamdomLength(i), Z_POS);
    }
    path.push_back(end);
    return path;
}

float FlyRewardView::GetRamdomLength(int i) {
    // Odd points swing up and even ones down, which makes the path bob.
    return i % 2 == 1 ? engine::Random::Range(0.05f, 0.15f) : engine::Random::Range(-0.15f, -0.05f);
}

void FlyRewardView::RecycleMove() {
    // Multiplying by dir mirrors the exit as the last leg was mirrored; if the flyer never got
    // past its entry, dir is still 1 and it heads back to spawnPos.
    repeTW = FollowPath({spawnPos.x * dir, spawnPos.y, spawnPos.z}, LEAVE_TIME);
    repeTW.OnComplete([this] {
        // Dropped first because Hide calls StopAnim, which would otherwise kill the tween whose
        // callback is running.
        repeTW = {};
        Hide();
    });
}

engine::TweenHandle FlyRewardView::FollowPath(const Vector3& end, float duration) {
    engine::Transform* flyer = Flyer();
    if (!flyer) return {};
    // The end is clamped before the path is built, so the x steps are measured to a reachable
    // point. Each point is clamped again afterwards, since the raised height and the swing can
    // leave the free area.
    std::vector<Vector3> path = GetMovePath(CurrentPos(), KeepInFreeArea(end), PATH_POINTS);
    for (Vector3& point : path) point = ToLocal(KeepInFreeArea(point));
    return engine::Tweens::LocalPath(flyer, std::move(path), duration, 10)
        .SetEase(engine::Ease::InOutQuad);
}

void FlyRewardView::StopAnim() {
    moveTW.Kill(false);
    moveTW = {};
    repeTW.Kill(false);
    repeTW = {};
    // A wait left running would start a new leg on a flyer that is hidden or on its way out.
    if (coDelay.IsValid()) StopCoroutine(coDelay);
    coDelay = {};
}

void FlyRewardView::Hide() {
    // The data manager's timer waits while an object is out; every way out lets it count again.
    DataMgr::Instance()->SetIsShowFly(false);
    StopAnim();
    if (engine::Transform* flyer = Flyer()) flyer->gameObject()->SetActive(false);
}

void FlyRewardView::LogicUpdate() {
    if (!IsShown() || isRecycle) return;
    if (engine::Time::time() - startTime < REWARD_DISAPPEAR_TIME) return;
    // Set before leaving so that later updates do not restart the exit; Show clears it for the
    // next appearance.
    isRecycle = true;
    // Must precede RecycleMove, which stores the exit in repeTW, where StopAnim would kill it.
    StopAnim();
    RecycleMove();
}

void FlyRewardView::OnRewardClick() {
    // Hide leaves curRewardType alone, so the window still gets the reward that was shown.
    Hide();
    if (FlyRewardWindow* window = FlyRewardWindow::Instance()) window->OpenWindow(curRewardType);
}

bool FlyRewardView::IsShown() const {
    engine::Transform* flyer = Flyer();
    return flyer && flyer->gameObject()->activeSelf();
}

// Reverses ToLocal for x and y; z is set to Z_POS because ToLocal drops it. The unitSize check
// also avoids a division by zero.
Vector3 FlyRewardView::CurrentPos() const {
    engine::Transform* flyer = Flyer();
    if (!flyer || unitSize <= 0) return {};
    const Vector3 local = flyer->localPosition();
    return {local.x / unitSize, local.y / unitSize, Z_POS};
}

// Clamps a position so that the whole flyer fits the free area, and returns it unchanged while the
// flyer or a usable scale is lacking.
Vector3 FlyRewardView::KeepInFreeArea(const Vector3& pos) const {
    engine::Transform* flyer = Flyer();
    float scale = engine::Canvas::ScaleFactor();
    if (!flyer || unitSize <= 0 || scale <= 0) return pos;
    // The free area in the flyer's parent space: canvas units from the screen's centre, y up.
    const engine::Rect free = HudFreeArea();
    const engine::Vector2 canvas = engine::Canvas::CanvasSize();
    auto toLocal = [&](float sx, float sy) {
        // At scale 2 on a canvas 1000 wide, screen x 2000 becomes 1000 - 500 = 500, the right
        // edge.
        return engine::Vector2(sx / scale - canvas.x / 2, canvas.y / 2 - sy / scale);
    };
    // Screen y grows downwards, so yMax gives the lower bound.
    engine::Vector2 lo = toLocal(free.xMin(), free.yMax());
    engine::Vector2 hi = toLocal(free.xMax(), free.yMin());
    engine::Vector2 half(0);
    if (auto* rt = flyer->gameObject()->GetComponent<engine::RectTransform>())
        half = rt->sizeDelta() * 0.5f;
    lo += half;
    hi -= half;
    // An area narrower than the object keeps it centred in the area.
    engine::Vector2 local(pos.x * unitSize, pos.y * unitSize);
    // std::clamp is undefined when the lower bound exceeds the upper, so that case takes the
    // midpoint: bounds 30 and 10 give 20.
    for (int i = 0; i < 2; ++i)
        local[i] = lo[i] > hi[i] ? (lo[i] + hi[i]) / 2 : std::clamp(local[i], lo[i], hi[i]);
    return {local.x / unitSize, local.y / unitSize, pos.z};
}

void FlyRewardView::LateUpdate() {
    if (!IsShown()) return;
    engine::Transform* flyer = Flyer();
    // Paths are clamped only when a leg is built, so a free area that changes during the flight
    // takes effect here.
    const Vector3 kept = ToLocal(KeepInFreeArea(CurrentPos()));
    if (kept != flyer->localPosition()) flyer->SetLocalPosition(kept);
}

engine::Transform* FlyRewardView::Flyer() const {
    return btnReward ? btnReward->transform() : nullptr;
}

Vector3 FlyRewardView::ToLocal(const Vector3& pos) const {
    return {pos.x * unitSize, pos.y * unitSize, 0};
}

const engine::ComponentFields& FlyRewardView::Fields() {
    using engine::ComponentFields;
    // posList goes through its own reader because it must be checked as a whole list.
    static const ComponentFields table{
        GS_FIELDS(FlyRewardView, btnReward, rewardModelContainer, unitSize, spawnPos, repePos),
        {"posList", &FlyRewardView::ReadPosList}};
    return table;
}

void FlyRewardView::ReadPosList(const nlohmann::json& fields, engine::PrefabContext& context) {
    const nlohmann::json& entries = fields.at("posList");
    // Filled apart from posList, so one bad entry leaves the previous positions untouched instead
    // of half replaced.
    std::vector<Vector3> list;
    bool valid = entries.is_array() && !entries.empty();
    if (valid)
        for (const nlohmann::json& entry : entries) {
            Vector3 pos;
            if (!engine::prefab::ReadVector3(entry, pos)) {
                valid = false;
                break;
            }
            list.push_back(pos);
        }
    if (valid)
        posList = std::move(list);
    else
        context.ReportError("field posList must be a non-empty list of [x, y, z]");
}
