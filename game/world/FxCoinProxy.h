#pragma once
// One flying coin or diamond of the top bar: it bursts out of its start point to a random point
// on a small circle, then flies to its counter and goes back to the pool. Touching it on the way
// sends it to the counter at once.
//
// Positions are local to the object's parent (the interface canvas, in reference pixels); the
// radius and the speed are in interface units of `unitLength` reference pixels, so the effect
// keeps its proportions on any screen.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentFields.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UIImage.h"

#include <string>

class FxCoinProxy final : public engine::Component, public engine::IPointerEnterHandler {
    GS_COMPONENT(FxCoinProxy)
public:
    static constexpr const char* IconChild = "imgIcon";
    static constexpr const char* IconAtlas = "UI";

    engine::Ref<engine::UIImage> imgCoin;
    engine::Vector3 spawnPos{0};
    engine::Vector3 flyPos{0};
    engine::Vector3 targetPos{0};
    engine::TweenHandle tweener;
    bool canCollect = false;
    /// Units per second of the flight to the counter.
    float speed = 5;
    /// Reference pixels per unit: the interface is ten units from the bottom to the top.
    float unitLength = 192;

    /// Shows the icon of that name from the "UI" atlas; the coin is not collectable yet.
    void SetData(const std::string& icon);
    /// Bursts out from start to a random point `radius` units away, then collects itself.
    void Spawn(const engine::Vector3& start, const engine::Vector3& target, float radius,
               float size);
    /// Flies to the target (once; later calls do nothing) and gives the object back when there.
    void Collect();
    /// Stops any flight and gives the object back to the pool.
    void ClearData();

    void OnPointerEnter(engine::PointerEventData&) override { Collect(); }
    static const engine::ComponentFields& Fields();

protected:
    void OnDestroy() override { tweener.Kill(); }

private:
    /// Seconds to cover the distance between two points at `unitsPerSecond`.
    float TravelTime(const engine::Vector3& from, const engine::Vector3& to,
                     float unitsPerSecond) const;
};
