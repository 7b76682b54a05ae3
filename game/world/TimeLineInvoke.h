#pragma once
// Sits on the intro timeline's object and passes the timeline's end signal to TimeLineMgr.
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class TimelinePlayer;
}

class TimeLineInvoke : public engine::Component {
    GS_COMPONENT(TimeLineInvoke)
public:
    void OnTLEnd();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Ref<engine::TimelinePlayer> mTimeline;
    engine::Subscription mListener;
};
