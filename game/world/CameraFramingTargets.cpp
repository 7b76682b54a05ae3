#include "game/world/CameraFramingTargets.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/FloorInfo.h"
#include "game/world/BaseFactory.h"
#include "game/world/BaseFloor.h"
#include "game/world/BaseFloorLockedUI.h"
#include "game/world/BaseFloorUnlockedUI.h"
#include "game/world/CameraFraming.h"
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

// The four corners of a label canvas facing the camera.
void AddLabelCorners(const engine::Component* label, const Vector3& right, const Vector3& up,
                     std::vector<Vector3>& out) {
    if (!label) return;
    const engine::Transform* t = label->transform();
    engine::Vector2 size{100, 100}, pivot{0.5f, 0.5f};
    float scale = 0.01f;
    if (auto* rt = label->GetComponent<engine::RectTransform>()) {
        size = rt->sizeDelta();
        pivot = rt->pivot();
    }
    if (auto* canvas = label->GetComponent<engine::Canvas>()) scale = canvas->worldScale();
    Vector3 lossy = t->lossyScale();
    float w = size.x * scale * lossy.x, h = size.y * scale * lossy.y;
    Vector3 at = t->position();
    for (float fx : {-pivot.x, 1 - pivot.x})
        for (float fy : {-pivot.y, 1 - pivot.y})
            out.push_back(at + right * (fx * w) + up * (fy * h));
}

}  // namespace

FramingTargets CollectFramingTargets(const BaseFactory& factory, const Vector3& right,
                                     const Vector3& up) {
    FramingTargets targets;
    if (factory.mGatePos) {
        Vector3 head = factory.GateQueuePos(0);
        FramingTarget gate{"gateHead", 0, {head}};
        for (float side : {-kPayTextHalfWidth, kPayTextHalfWidth})
            for (float lift : {kPayTextLow, kPayTextHigh})
                gate.points.push_back(head + right * side + Vector3(0, lift, 0));
        targets.gateHead = std::move(gate);
    }
    for (const auto& [num, ref] : factory.mFloorViewDic) {
        BaseFloor* floor = ref.Get();
        FloorInfo* info = floor ? floor->mFloorInfo() : nullptr;
        if (!info) continue;
        if (info->IsUnlock()) {
            FramingTarget label{"floorLabel", num, {}};
            AddLabelCorners(floor->mBaseFloorUnlockedUI.Get(), right, up, label.points);
            if (!label.points.empty()) targets.floorLabels.push_back(std::move(label));
        } else if (!targets.nextPad) {
            FramingTarget pad{"nextPad", num, {}};
            if (engine::Transform* p = floor->transform()->Find("Models/Pad")) {
                Vector3 c = p->position();
                for (float dx : {-kPadHalfSize, kPadHalfSize})
                    for (float dz : {-kPadHalfSize, kPadHalfSize})
                        pad.points.push_back(c + Vector3(dx, 0, dz));
            }
            AddLabelCorners(floor->mBaseFlooLockedUI.Get(), right, up, pad.points);
            if (!pad.points.empty()) targets.nextPad = std::move(pad);
        }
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
    // A small inset keeps the goals off the very edge of the interface while the rig eases in.
    engine::Rect free = HudFreeArea();
    float inset = kFreeAreaInset * std::min(free.width, free.height);
    request.freeArea = engine::Rect(free.x + inset, free.y + inset, free.width - 2 * inset,
                                    free.height - 2 * inset);
    return true;
}
