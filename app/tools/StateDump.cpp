/*
 * Turns the running game into one JSON document and stores it on disk. The small builders in the
 * unnamed namespace each read one area of the game from its manager and return an object or an
 * array; CaptureState calls them in turn and puts the results under fixed keys. Several builders
 * return JSON null when what they read is absent, so a dump taken before the economy is up or
 * after the scene is gone still has a usable shape. StateDumper feeds in the coin ledger, which it
 * fills from wallet changes and spend messages once the economy is ready, and hands the finished
 * text to WriteFileAtomically.
 */
#include "app/tools/StateDump.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "framework/core/Send.h"
#include "framework/core/Util.h"
#include "framework/data/EnumTraits.h"
#include "framework/data/ObjectPool.h"
#include "framework/ui/WindowMgr.h"
#include "game/ads/AdManager.h"
#include "game/data/Tags.h"
#include "game/economy/DataMgr.h"
#include "game/economy/FactoryInfo.h"
#include "game/economy/FactoryMgr.h"
#include "game/economy/FloorInfo.h"
#include "game/economy/GateAttrs.h"
#include "game/economy/ShopMgr.h"
#include "game/economy/UpgradeMgr.h"
#include "game/goals/AchievementMgr.h"
#include "game/goals/MissionMgr.h"
#include "game/goals/TipMgr.h"
#include "game/windows/RebuildWindow.h"
#include "game/world/BaseFactory.h"
#include "game/world/BaseFloor.h"
#include "game/world/CameraFramingTargets.h"
#include "game/world/CameraMgr.h"
#include "game/world/GameLogicMgr.h"
#include "game/world/InterfaceCover.h"
#include "game/world/Person.h"
#include "game/world/Robot.h"

#include <unistd.h>
#include <fstream>
#include <system_error>

namespace tools {

namespace {

using Json = nlohmann::ordered_json;

std::string_view FloorStateName(FloorState s) {
    return engine::EnumName(s, "Unknown");
}

// Both gate levels in Factory, mainLevel and checkTimeLevel, go through here, so they keep the
// same four fields.
Json GateAttr(const SpendCoinAttr& a) {
    return Json{{"level", a.Level()},
                {"spent", a.SpentCoin()},
                {"upCost", a.UpCost()},
                {"max", a.IsMaxLevel()}};
}

Json Floor(FloorInfo& f) {
    return Json{{"floorNum", f.FloorNum()},
                {"floorId", f.RefFloorID()},
                {"state", FloorStateName(f.State())},
                {"level", f.Level()},
                {"prestige", f.PrestigeLv()},
                {"prestigeMax", f.IsPrestigeMax()},
                {"prestigeCost", f.PrestigeCost()},
                {"unitPrice", f.UnitPrice()},
                {"interval", f.Interval()},
                {"unlockCost", f.UnlockCost()},
                {"upgradeCost", f.UpgradeCost()},
                {"spent", f.SpentCoin()},
                {"unlockTimeStart", f.UnlockTimeStart()}};
}

// Note two keys named apart from their getters: rebuildCost is the factory's UpgradeCost(), and
// parkedCoin is the factory's own mKeyCoin, separate from the wallet coin that Economy writes.
Json Factory(FactoryInfo& f) {
    Json floors = Json::array();
    for (auto& [num, floor] : f.mFloorDic) floors.push_back(Floor(*floor));
    return Json{{"id", f.RefFactoryID()},
                {"unlocked", f.IsUnlock()},
                {"unlockCost", f.UnlockCost()},
                {"level", f.Level()},
                {"rebuildCost", f.UpgradeCost()},
                {"rebuildOffered", RebuildWindow::IsOffered(f)},
                {"incomeLevel", f.mKeyIncomeLV.Val()},
                {"layoutLevel", f.mKeyLayoutLevel.Val()},
                {"parkedCoin", f.mKeyCoin.Val()},
                {"unlockedFloors", f.UnlockedFloorNum()},
                {"achievementProfit", AchievementMgr::Instance().GetProfit(f.RefFactoryID())},
                {"incomeBasePerSec", f.IncomeBasePerSec()},
                {"incomePerSec", f.IncomePerSec()},
                {"gate", Json{{"unitPrice", f.GateUnitPrice()},
                              {"checkTime", f.GateCheckTime()},
                              {"maxVisitors", f.GateMaxVistorNum()},
                              {"maxQueue", f.GateMaxQueueNum()},
                              {"mainLevel", GateAttr(*f.mAttrGateMainLV)},
                              {"checkTimeLevel", GateAttr(*f.mAttrGateCheckTimeLV)}}},
                {"floors", floors}};
}

// Null means the economy is not up. CaptureState relies on that: it tests for an object before it
// copies these keys to the top level of the dump, so a key added here becomes a top-level key and
// must not clash with the ones set there.
Json Economy(DataMgr* data) {
    if (!data || !data->IsInited()) return nullptr;
    return Json{{"status", std::string(ToString(data->Status()))},
                {"subStatus", std::string(ToString(data->SubStatus()))},
                {"wallet", Json{{"coin", data->KeyCoinProp->Val()},
                                {"diamond", data->KeyDiamondProp->Val()}}},
                {"playSeconds", data->KeyPlaySeconds->Val()},
                {"lastTime", data->KeyLastTimes->Val()},
                {"boost", Json{{"open", data->BoostOpen()},
                               {"secondsLeft", data->BoostOpen() ? data->GetBoostTime() : 0.f},
                               {"length", data->mRealMaxBoostTime()}}},
                {"touchSpeed", data->TouchSpeed()}};
}

Json Buffs() {
    Json buffs = Json::array();
    // An expired buff stays in the list with active false and secondsLeft 0; its remaining time is
    // asked for only while it is in effect.
    for (auto& [type, buff] : ShopMgr::Instance().mBuffStatusInfos)
        buffs.push_back(Json{{"type", std::string(EnumName(type))},
                             {"endTime", buff->EndTime()},
                             {"active", buff->IsEffect()},
                             {"secondsLeft", buff->IsEffect() ? buff->LeftTime() : 0}});
    return buffs;
}

Json Research() {
    Json entries = Json::array();
    // The dictionary of lists is flattened into one array, so the type is repeated in each entry
    // to keep the grouping recoverable.
    for (auto& [type, list] : UpgradeMgr::Instance().upgradeDic)
        for (auto& info : list)
            entries.push_back(Json{{"id", info->Ref().Index},
                                   {"type", std::string(EnumName(type))},
                                   {"factory", info->Ref().FactoryID},
                                   {"level", info->Level()},
                                   {"max", info->Ref().Max}});
    return entries;
}

// Reads the mission list without a check of its own; CaptureState calls it only once MissionMgr
// reports that it is initialised.
Json Missions() {
    MissionMgr& m = MissionMgr::Instance();
    Json slots = Json::array();
    for (auto& info : m.mCurMissionList)
        slots.push_back(Json{{"slot", info->MissionIndex},
                             {"missionId", info->mMissionID.Val()},
                             {"type", std::string(EnumName(info->MissionType()))},
                             {"progress", info->mData.Val()},
                             {"target", info->mTarget.Val()},
                             {"reward", info->mReward.Val()},
                             {"desc", info->mDesc.Val()},
                             {"canComplete", info->CanComplete()}});
    return Json{{"completed", m.CompleteCount},
                {"upgradeTimes", m.UpgradeTimes()},
                {"totalEarn", m.TotalEarn()},
                {"totalSpend", m.TotalSpend()},
                {"slots", slots}};
}

Json Achievements() {
    Json list = Json::array();
    // Two levels, factory and then its entries, become one flat array. The state has two
    // spellings: whatever is not Complete is written as "Doing".
    for (auto& [factory, entries] : AchievementMgr::Instance().infoDic)
        for (auto& a : entries)
            list.push_back(
                Json{{"id", a->Ref().Index},
                     {"factory", a->Ref().FactoryID},
                     {"floorNum", a->Ref().FloorNum},
                     {"value", a->CurValue()},
                     {"goal", a->GetCondition()},
                     {"state", a->State() == AchievementState::Complete ? "Complete" : "Doing"}});
    return list;
}

// Dereferences the gift, guide and news tips directly, so the caller has to check TipMgr's inited
// flag first, as CaptureState does.
Json Tips() {
    TipMgr& tips = TipMgr::Instance();
    int newsShown = 0;
    // An item counts when its canUse flag is off: with five news items of which two have it off,
    // newsShown is 2. The guides below are counted the same way.
    for (auto& item : tips.tipNews->infoList) newsShown += item->canUse ? 0 : 1;
    int guidesCooling = 0;
    for (auto& guide : tips.tipGuide->infoList) guidesCooling += guide->canUse ? 0 : 1;
    return Json{{"gift", Json{{"pending", tips.tipGift->curShowCount},
                              {"firstGift", tips.tipGift->firstGift},
                              {"giftTimer", tips.tipGift->mGiftCountDown.CurTime()},
                              {"goldTimer", tips.tipGift->mGoldCountDown.CurTime()},
                              {"goldInterval", tips.tipGift->mGoldCountDown.mTargetTime}}},
                {"guide", Json{{"pending", tips.tipGuide->curShowCount},
                               {"timer", tips.tipGuide->mGuideCountDown.CurTime()},
                               {"coolingDown", guidesCooling}}},
                {"news", Json{{"pending", tips.tipNews->curShowCount},
                              {"timer", tips.tipNews->mNewsCD.CurTime()},
                              {"shown", newsShown}}}};
}

// The dump is written as the game quits, when its scene and managers may be gone already, and
// from tests at any frame.
Json Scene() {
    // The logic manager and the factory view are each tested before use, and without a view the
    // whole scene section is null.
    GameLogicMgr* logic = GameLogicMgr::Instance();
    BaseFactory* view = logic ? logic->mCurFacView.Get() : nullptr;
    if (!view) return nullptr;
    // Stays null when the view has no person, which a reader can tell apart from a person standing
    // at the origin.
    Json avatar = nullptr;
    if (Person* person = view->mPerson.Get()) {
        engine::Vector3 p = person->transform()->position();
        avatar = Json{{"x", p.x}, {"y", p.y}, {"z", p.z}};
    }
    Json robots = Json::array();
    for (const auto& r : view->mRobots) {
        Robot* robot = r.Get();
        // Robots whose reference no longer resolves are left out, so a position in this array need
        // not match the one in mRobots; queueIndex is the field to use for the place at the gate.
        if (!robot) continue;
        const engine::Vector3 p = robot->transform()->position();
        const engine::Animator* animator = robot->mAnimator.Get();
        const engine::BehaviorTree* tree = robot->mBT();
        // Without a tree, or without a running leaf, step is null and is written as JSON null. The
        // animator is optional too, and animType is then 0.
        const engine::BTNode* step = tree ? tree->RunningLeaf() : nullptr;
        robots.push_back(Json{{"x", p.x},
                              {"z", p.z},
                              {"queueIndex", view->GateRobotQueueIndex(robot)},
                              {"animType", animator ? animator->GetInteger("AnimType") : 0},
                              {"step", step ? Json(step->name()) : Json(nullptr)}});
    }
    // Floors whose view object is gone are skipped. The dictionary's key is written as floorNum,
    // since the array position says nothing about the floor.
    Json floors = Json::array();
    for (const auto& [num, f] : view->mFloorViewDic)
        if (BaseFloor* floor = f.Get())
            floors.push_back(Json{{"floorNum", num}, {"visitors", floor->mVistorNum}});
    Json pools = Json::object();
    for (const auto& [name, list] : ObjectPool::Instance().poolDic) pools[name] = list.size();
    return Json{{"avatar", avatar},
                {"objects", engine::SceneManager::ObjectCount()},
                {"pools", pools},
                {"cashPiles", engine::GameObject::FindGameObjectsWithTag(Tags::Cash).size()},
                {"robots", robots},
                {"queue", view->mQueueRobots.size()},
                {"floors", floors}};
}

Json RectJson(const engine::Rect& r) {
    return Json{{"x", r.x}, {"y", r.y}, {"width", r.width}, {"height", r.height}};
}

Json Vec3Json(const engine::Vector3& v) {
    return Json{{"x", v.x}, {"y", v.y}, {"z", v.z}};
}

// The pose and lens the frame was drawn with, and the zoom and framing behind them.
Json CameraState() {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return nullptr;
    const engine::Lens& lens = camera->lens();
    Json out{{"position", Vec3Json(camera->transform()->position())},
             {"rotation", Vec3Json(camera->transform()->eulerAngles())},
             {"orthographic", lens.orthographic},
             {"fieldOfView", lens.fieldOfView},
             {"orthographicSize", lens.orthographicSize}};
    // Without a camera manager the keys distance, zoom and framingGoalsKept are missing rather
    // than null, while freeArea below is written in either case.
    if (auto* mgr = Vornex::Mgrs::CameraMgr::Instance()) {
        out["distance"] = mgr->AppliedCameraDistance();
        out["zoom"] = mgr->mCameraOrthScale();
        out["framingGoalsKept"] = mgr->FramingGoalsKept();
    }
    out["freeArea"] = RectJson(HudFreeArea());
    return out;
}

// Where a target lands in the frame's own projection: on screen when every point is in front
// of the camera and inside the screen, covered when an interface element overlaps it. A label
// the interface hides is neither.
Json Measure(const FramingTarget& target, const std::vector<CoverRect>& covers) {
    // A hidden label returns before any projection. It carries hidden true, a key the other
    // results lack, and has no screen rectangle.
    if (!target.shown) {
        Json out{{"visible", false}, {"covered", false}, {"hidden", true}};
        // The key is written only for numbers above zero, so targets that belong to no floor
        // simply lack it.
        if (target.floorNum > 0) out["floorNum"] = target.floorNum;
        return out;
    }
    engine::Camera* camera = engine::Camera::main();
    float w = static_cast<float>(engine::Screen::width());
    float h = static_cast<float>(engine::Screen::height());
    bool inFront = camera != nullptr;
    // The bounds start inside out, so the first point sets all four. With h = 800, a point
    // projected to (100, 250) gives y = 550, hence x0 = x1 = 100 and y0 = y1 = 550; later points
    // can only widen the box.
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    if (camera)
        for (const engine::Vector3& p : target.points) {
            engine::Vector3 s = camera->WorldToScreenPoint(p);
            // A single point at or behind the camera plane rules out the whole target, because its
            // projected position would spoil the box.
            if (s.z <= 0) inFront = false;
            float y = h - s.y;  // bottom-left origin to the interface's top-left
            x0 = std::min(x0, s.x), x1 = std::max(x1, s.x);
            y0 = std::min(y0, y), y1 = std::max(y1, y);
        }
    // Must come before the rectangle is built: with no camera or no points the bounds still hold
    // their huge starting values.
    if (!inFront || target.points.empty()) return Json{{"visible", false}, {"covered", false}};
    engine::Rect rect(x0, y0, x1 - x0, y1 - y0);
    const CoverRect* cover = FirstCover(covers, rect);
    // Visible needs the entire box on screen, edges included: on a screen 1080 wide, x1 = 1080
    // passes and x1 = 1081 fails. It is independent of covered, so a target can be both visible
    // and covered.
    Json out{{"visible", x0 >= 0 && y0 >= 0 && x1 <= w && y1 <= h},
             {"covered", cover != nullptr},
             {"screen", RectJson(rect)}};
    if (target.floorNum > 0) out["floorNum"] = target.floorNum;
    if (cover) out["coveredBy"] = cover->window + "/" + cover->name;
    return out;
}

// Needs both a factory view and a main camera. The targets are collected with the camera's own
// right and up axes, and then projected through that same camera in Measure.
Json Framing() {
    GameLogicMgr* logic = GameLogicMgr::Instance();
    BaseFactory* view = logic ? logic->mCurFacView.Get() : nullptr;
    engine::Camera* camera = engine::Camera::main();
    if (!view || !camera) return nullptr;
    engine::Transform* pose = camera->transform();
    FramingTargets targets =
        CollectFramingTargets(*view, pose->right(), pose->up(), LabelSpot::Drawn);
    // Collected once and shared by all the measurements below, so every target is compared with
    // the same set of interface rectangles.
    std::vector<CoverRect> covers = InterfaceCoverRects();
    auto measureAll = [&covers](const std::vector<FramingTarget>& all) {
        Json out = Json::array();
        for (const FramingTarget& label : all) out.push_back(Measure(label, covers));
        return out;
    };
    // The gate head and the next pad are optional and become null when there is none; the label
    // lists are arrays, empty when nothing was collected.
    return Json{{"gateHead", targets.gateHead ? Measure(*targets.gateHead, covers) : Json(nullptr)},
                {"nextPad", targets.nextPad ? Measure(*targets.nextPad, covers) : Json(nullptr)},
                {"floorLabels", measureAll(targets.floorLabels)},
                {"stageLabels", measureAll(targets.stageLabels)}};
}

// HasInstance is asked before Instance, so a game without an ad manager gives null here.
Json Ads() {
    if (!Orbwell::AdManager::HasInstance()) return nullptr;
    const Orbwell::AdManager* ads = Orbwell::AdManager::Instance();
    return Json{{"rewardCount", ads->RewardAdCount()},
                {"interstitialCount", ads->InterstitialAdCount()},
                {"playing", ads->IsPlayingAD},
                {"interstitialReady", ads->isReadyInterTime}};
}

}  // namespace

// Json is an ordered type, so keys appear in the file in the order they are assigned here; moving
// a line moves its section in the dump.
Json CaptureState(const CoinLedger& ledger) {
    Json state;
    state["format"] = 1;
    state["gameTime"] = engine::Time::timeAsDouble();
    state["wallClock"] = Util::CurrentSeconds();
    Json economy = Economy(DataMgr::Instance());
    // The economy's fields are lifted to the top level instead of being nested. When it is not up,
    // status reads "NotStarted" and the wallet, boost and play time keys are absent.
    if (economy.is_object())
        for (auto& [k, v] : economy.items()) state[k] = v;
    else
        state["status"] = "NotStarted";
    // Written even if counting never began; counting is then false and the amounts are zero, which
    // differs from a run that counted and saw no coins move.
    state["ledger"] = Json{{"counting", ledger.started},
                           {"coinAtStart", ledger.coinAtStart},
                           {"earned", ledger.earned},
                           {"spent", ledger.spent},
                           {"spentOnPads", ledger.spentOnPads}};
    FactoryMgr& factories = FactoryMgr::Instance();
    state["currentFactory"] = factories.CurFactoryID();
    Json list = Json::array();
    for (auto& [id, f] : factories.mFactoryDic) list.push_back(Factory(*f));
    state["factories"] = list;
    state["profitMulti"] = ShopMgr::Instance().mStateProfitMulti.Val();
    state["buffs"] = Buffs();
    state["research"] = Research();
    // The null separates a manager that is not initialised from one with an empty list; the tips
    // below follow the same rule.
    state["missions"] = MissionMgr::Instance().IsInited() ? Missions() : Json(nullptr);
    state["achievements"] = Achievements();
    state["tips"] = TipMgr::Instance().inited ? Tips() : Json(nullptr);
    state["openWindows"] = Vornex::UI::WindowMgr::Instance().openList;
    state["scene"] = Scene();
    state["camera"] = CameraState();
    state["framing"] = Framing();
    state["ads"] = Ads();
    return state;
}

bool WriteFileAtomically(const std::filesystem::path& file, const std::string& text,
                         std::string* error) {
    namespace fs = std::filesystem;
    // The temporary file sits in the target's directory so that the rename stays within one file
    // system. The += appends to the name without a separator: state.json becomes
    // state.json.tmp-4242 in process 4242, which also keeps two processes from sharing a temporary
    // file.
    fs::path temp = file;
    temp += ".tmp-" + std::to_string(::getpid());
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << text;
        // Pushes the buffered text out before the stream is tested, so a full disk is noticed
        // here. A failed open is caught by the same test. The enclosing block then closes the file
        // before it is renamed.
        out.flush();
        if (!out) {
            if (error) *error = "cannot write " + temp.string();
            // A separate error code keeps the clean-up from throwing, and its result does not
            // matter: the write failure is what gets reported.
            std::error_code ignored;
            fs::remove(temp, ignored);
            return false;
        }
    }
    std::error_code ec;
    fs::rename(temp, file, ec);
    if (ec) {
        if (error) *error = "cannot replace " + file.string() + ": " + ec.message();
        // Reusing ec is fine at this point, since its message has already been copied into error.
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

// Polls each frame until the economy is initialised, then takes the starting balance and
// subscribes once; mListening makes later frames return at once.
void StateDumper::Update() {
    if (mListening) return;
    DataMgr* data = DataMgr::Instance();
    if (!data || !data->IsInited()) return;
    mListening = true;
    mLedger.started = true;
    mLedger.coinAtStart = data->KeyCoinProp->Val();
    // Each change is split by its direction: 100 to 130 adds 30 to earned, 130 to 90 adds 40 to
    // spent. The lambda holds this, so the subscription must be dropped before the component goes,
    // which Detach does.
    mSubscriptions += data->KeyCoinProp->OnChange.Add([this](double now, double old) {
        if (now > old)
            mLedger.earned += now - old;
        else
            mLedger.spent += old - now;
    });
    mSubscriptions += Send::Subscribe(SendType::SpendCoin, {this, &StateDumper::OnSpendCoin});
}

// Summed from the messages' first argument, independently of spent, which follows the wallet
// itself.
void StateDumper::OnSpendCoin(const MsgPayload& payload) {
    mLedger.spentOnPads += MsgArg<double>(payload, 0);
}

// A success sets mWritten, and OnApplicationQuit then does not write again. A failure leaves it
// unset, so a dump that failed earlier gets another try at quit.
bool StateDumper::Write() {
    std::string error;
    std::string text = CaptureState(mLedger).dump(2) + "\n";
    if (!WriteFileAtomically(mPath, text, &error)) {
        engine::LogError("The state dump failed: {}", error);
        mFailed = true;
        // The shared flag carries the failure to whoever holds it after this component is
        // destroyed; it is optional and may be null.
        if (mFailedFlag) *mFailedFlag = true;
        return false;
    }
    engine::LogInfo("State written to {}", mPath.string());
    mWritten = true;
    return true;
}

void StateDumper::OnApplicationQuit() {
    // After the launcher's quit handler (created before this), so the leave time and the
    // achievements' counts are in.
    if (!mWritten && !mPath.empty()) Write();
    // Comes after the write, so the ledger keeps counting until the dump is taken.
    Detach();
}

// Covers destruction without a quit. After a quit the second Detach finds mListening false and
// does nothing.
void StateDumper::OnDestroy() {
    Detach();
}

void StateDumper::Detach() {
    if (!mListening) return;
    mListening = false;
    mSubscriptions.Clear();
}

}  // namespace tools
