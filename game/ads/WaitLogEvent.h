#pragma once
// A throttle for the "not loaded" reports: once one is sent, the next waits DELAY_TIME seconds,
// so a player tapping an offer that has no advert does not flood the analytics service.
#include "game/ads/RequestType.h"

namespace Orbwell {

class WaitLogEvent {
public:
    static constexpr float DELAY_TIME = 5.0f;

    explicit WaitLogEvent(RequestType requestType) : m_requestType(requestType) {}

    float waitTime = 0;
    RequestType m_requestType;

    bool IsReadyLogEvent() const { return waitTime <= 0; }
    void AddDelayTime() { waitTime += DELAY_TIME; }
    void RemoveTime() { waitTime = 0; }
    /// Counts down by the frame time while above zero.
    void Update(float deltaTime) {
        if (waitTime > 0) waitTime -= deltaTime;
    }
};

}  // namespace Orbwell
