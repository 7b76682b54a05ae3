#include "game/world/CameraFramingTargets.h"

#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/economy/FloorInfo.h"
#include "game/world/BaseFactory.h"
#include "game/world/BaseFloor.h"
#include "game/world/BaseFloorLockedUI.h"
#include "game/world/BaseFloorUnlockedUI.h"
#include "game/world/CameraFraming.h"
#include "game/world/FloorLabel.h"
#include "game/world/GameLogicMgr.h"
#include "game/world/InterfaceCover.h"

#include <algorithm>

namespace {

using engine::Vector3;

// The earn text a paying visitor raises starts this high above it and rises a little.
constexpr float kPayTextLow = 1.6f;
constexpr float kPayTextHigh = 2.8f;
constexpr float kPayTextHalfWidth = 1.5f;
// A pad is a square of about this half size on the ground.
constexpr float kPadHalfSize = 1.2f;
constexpr float kFreeAreaInset = 0.03f;
// Parts of the gate flatter than this are lane marks on the ground: they run far along the
// queue and say nothing of where the gate stands.
constexpr float kGroundMarkHeight = 0.1f;

// The corners of the gate's booth, posts and lintel, each drawn as a unit shape under its
// transform.
void AddGateStructure(const BaseFactory& factory, std::vector<Vector3>& out) {
    const engine::Transform* gate = factory.transform()->Find("Gate");
    if (!gate) return;
    for (int i = 0; i < gate->childCount(); ++i) {
        const engine::Transform* part = gate->GetChild(i);
        if (!part->gameObject()->activeInHierarchy() ||
            !part->gameObject()->GetComponent<engine::MeshRenderer>() ||
            part->lossyScale().y < kGroundMarkHeight)
            continue;
        for (float x : {-0.5f, 0.5f})
            for (float y : {-0.5f, 0.5f})
                for (float z : {-0.5f, 0.5f}) out.push_back(part->TransformPoint(Vector3(x, y, z)));
    }
}

// The corners of a floor label facing the camera, at its own spot or where it is drawn; false
// when the interface hides the label.
bool AddLabelCorners(const FloorLabel* label, const Vector3& right, const Vector3& up,
                     LabelSpot spot, std::vector<Vector3>& out) {
    if (!label) return true;
    const Vector3 at =
        spot == LabelSpot::Home ? label->HomePosition() : label->transform()->position();
    for (const Vector3& corner : label->CornersAt(at, right, up)) out.push_back(corner);
    return !label->IsHiddenByInterface();
}

}  // namespace

FramingTargets CollectFramingTargets(const BaseFactory& factory, const Vector3& right,
                                     const Vector3& up, LabelSpot spot) {
    FramingTargets targets;
    if (factory.mGatePos) {
        Vector3 head = factory.GateQueuePos(0);
        FramingTarget gate{"gateHead", 0, {head}};
        for (float side : {-kPayTextHalfWidth, kPayTextHalfWidth})
            for (float lift : {kPayTextLow, kPayTextHigh})
                gate.points.push_back(head + right * side + Vector3(0, lift, 0));
        AddGateStructure(factory, gate.points);
        targets.gateHead = std::move(gate);
    }
    for (const auto& [num, ref] : factory.mFloorViewDic) {
        BaseFloor* floor = ref.Get();
        FloorInfo* info = floor ? floor->mFloorInfo() : nullptr;
        if (!info) continue;
        if (info->IsUnlock()) {
            FramingTarget label{"floorLabel", num, {}};
            label.shown =
                AddLabelCorners(floor->mBaseFloorUnlockedUI.Get(), right, up, spot, label.points);
            if (!label.points.empty()) targets.floorLabels.push_back(std::move(label));
        } else if (!targets.nextPad) {
            FramingTarget pad{"nextPad", num, {}};
            if (engine::Transform* p = floor->transform()->Find("Models/Pad")) {
                Vector3 c = p->position();
                for (float dx : {-kPadHalfSize, kPadHalfSize})
                    for (float dz : {-kPadHalfSize, kPadHalfSize})
                        pad.points.push_back(c + Vector3(dx, 0, dz));
            }
            pad.shown =
                AddLabelCorners(floor->mBaseFlooLockedUI.Get(), right, up, spot, pad.points);
            if (!pad.points.empty()) targets.nextPad = std::move(pad);
        }
    }
    for (const auto& [num, ref] : factory.mStageViewDic) {
        const BaseFloor* stage = ref.Get();
        if (!stage) continue;
        FramingTarget label{"stageLabel", num, {}};
        label.shown =
            AddLabelCorners(stage->mBaseFlooLockedUI.Get(), right, up, spot, label.points);
        if (!label.points.empty()) targets.stageLabels.push_back(std::move(label));
    }
    return targets;
}

bool FillFactoryFraming(Vornex::Mgrs::CameraFraming::Request& request) {
    BaseFactory* view = GameLogicMgr::Instance()->mCurFacView.Get();
    if (!view) return false;
    const Vector3 right = request.rotation * Vector3(1, 0, 0);
    const Vector3 up = request.rotation * Vector3(0, 1, 0);
    FramingTargets targets = CollectFramingTargets(*view, right, up);
    auto add = [&request](FramingTarget& t) { request.goals.push_back({std::move(t.points)}); };
    if (targets.gateHead) add(*targets.gateHead);
    if (targets.nextPad) add(*targets.nextPad);
    const Vector3 focus = request.focus;
    auto nearness = [&focus](const FramingTarget& t) {
        return glm::length(t.points.front() - focus);
    };
    std::stable_sort(
        targets.floorLabels.begin(), targets.floorLabels.end(),
        [&](const FramingTarget& a, const FramingTarget& b) { return nearness(a) < nearness(b); });
    for (FramingTarget& label : targets.floorLabels) add(label);
    // Visitors come in under one arch and leave under the other: nothing in front of them
    // belongs to the factory.
    for (const char* arch : {"MainScene/EntranceArch", "MainScene/ExitArch"})
        if (const engine::Transform* t = view->transform()->Find(arch))
            request.front.push_back(t->position());
    // A small inset keeps the goals off the very edge of the interface while the rig eases in.
    engine::Rect free = HudFreeArea();
    float inset = kFreeAreaInset * std::min(free.width, free.height);
    request.freeArea = engine::Rect(free.x + inset, free.y + inset, free.width - 2 * inset,
                                    free.height - 2 * inset);
    return true;
}
