/*
 * Listens to the timeline on its own object while enabled, and forwards each end signal to the
 * manager.
 */
#include "game/world/TimeLineInvoke.h"

#include "engine/anim/TimelinePlayer.h"
#include "engine/scene/GameObject.h"
#include "game/world/TimeLineMgr.h"

void TimeLineInvoke::OnTLEnd() {
    TimeLineMgr::Instance()->OnTLEnd();
}

void TimeLineInvoke::OnEnable() {
    engine::TimelinePlayer* timeline = GetComponent<engine::TimelinePlayer>();
    mTimeline = timeline;
    if (timeline) mListener = timeline->Ended.Add([this] { OnTLEnd(); });
}

void TimeLineInvoke::OnDisable() {
    // Ends the subscription, whose callback holds this component.
    mListener.Reset();
    mTimeline.Reset();
}
