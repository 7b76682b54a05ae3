#pragma once
// Plays the intro timeline once at launch and tells the launcher when it is over. A tap during
// the intro skips to its end.
#include "engine/scene/Object.h"
#include "framework/core/SingletonV2.h"

#include <functional>

namespace engine {
class TimelinePlayer;
}

class TimeLineMgr : public Vornex::Core::SingletonV2<TimeLineMgr> {
    GS_COMPONENT(TimeLineMgr)
public:
    /// The player of the intro timeline.
    engine::Ref<engine::TimelinePlayer> playableDirector;
    /// Whether the intro plays; when off the game is ready at once.
    bool playStartAnim = true;
    /// Runs when the intro ends.
    std::function<void()> playEndCB;
    /// While this holds (the loading screen still fading out) the intro waits at its first
    /// shot, so the player sees the whole move.
    std::function<bool()> holdWhile;
    /// The longest the intro waits for holdWhile (unscaled seconds), so a screen that never
    /// goes cannot keep the game loading.
    static constexpr float kMaxHoldSeconds = 0.5f;

    void Init() {}
    /// Starts the intro and keeps the callback for its end; without the intro the callback runs
    /// now. The callback runs once.
    void PlayStartAnim(std::function<void()> callback);
    /// The timeline's end signal.
    void OnTLEnd();

protected:
    void Update() override;
    void LateUpdate() override;

private:
    float mHeldSeconds = 0;
};
