#include "game/world/TimeLineMgr.h"

#include "engine/anim/TimelinePlayer.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

#include <utility>

void TimeLineMgr::PlayStartAnim(std::function<void()> callback) {
    engine::TimelinePlayer* director = playableDirector.Get();
    if (playStartAnim && !director) {
        // Waiting for a timeline that does not exist would keep the game loading for ever.
        engine::LogError("TimeLineMgr has no intro timeline; the game starts without it");
    }
    if (playStartAnim && director) {
        playEndCB = std::move(callback);
        director->Play();
        return;
    }
    if (callback) callback();
}

void TimeLineMgr::OnTLEnd() {
    engine::LogInfo("TimeLineMgr OnTLEnd");
    // Taken out first: the game becomes ready once, however often the signal comes.
    if (auto cb = std::exchange(playEndCB, nullptr)) cb();
}

void TimeLineMgr::Update() {
    engine::TimelinePlayer* director = playableDirector.Get();
    if (director && director->IsPlaying() && engine::Input::GetPointerDown()) director->Skip();
}

void TimeLineMgr::LateUpdate() {
    // After the timeline's own step, so the frame is drawn at the first shot while it holds.
    engine::TimelinePlayer* director = playableDirector.Get();
    if (!holdWhile || !director || !director->IsPlaying()) return;
    if (mHeldSeconds < kMaxHoldSeconds && holdWhile()) {
        mHeldSeconds += engine::Time::unscaledDeltaTime();
        director->Play();
    } else {
        holdWhile = nullptr;
    }
}
