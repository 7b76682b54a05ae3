/*
 * Moves transforms through keyed poses and switches objects on and off along one clock. Play
 * rewinds and starts that clock, Update advances it, and Evaluate turns the current time into a
 * pose for each track. Reaching the duration and Skip both go through Finish, the only place that
 * raises Ended; Stop and Seek bypass it. Tracks come from code or from prefab fields, whose target
 * paths are looked up in deferred steps.
 */
#include "engine/anim/TimelinePlayer.h"

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Transform.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace engine {

void TimelinePlayer::AddTransformTrack(Transform* target, std::vector<TransformKey> keys) {
    // Evaluate's binary search needs ascending times; the stable sort keeps keys of equal time in
    // the order given.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const TransformKey& a, const TransformKey& b) { return a.time < b.time; });
    mTracks.push_back({Ref<Transform>(target), std::move(keys)});
}

void TimelinePlayer::AddActivationTrack(GameObject* target) {
    mActivations.emplace_back(target);
    // A new target takes the current playing state at once instead of waiting for the next Play or
    // Stop.
    if (target) target->SetActive(mPlaying);
}

void TimelinePlayer::SetActivations(bool active) {
    for (auto& ref : mActivations)
        if (GameObject* go = ref.Get()) go->SetActive(active);
}

void TimelinePlayer::Play() {
    mTime = 0;
    mPlaying = true;
    SetActivations(true);
    // Poses the tracks now rather than a frame later. Even a timeline of zero duration gets this
    // pose first and ends in the next Update, not in here.
    Evaluate(0);
}

void TimelinePlayer::Stop() {
    mPlaying = false;
    mTime = 0;
    SetActivations(false);
}

void TimelinePlayer::Seek(double seconds) {
    mPlaying = false;
    // SetDuration never stores a negative value, so the clamp's bounds stay in order. With a
    // duration of 5, Seek(7) holds 5 and Seek(-1) holds 0.
    mTime = std::clamp(seconds, 0.0, mDuration);
    Evaluate(mTime);
}

void TimelinePlayer::Skip() {
    if (!mPlaying) return;
    Finish();
}

void TimelinePlayer::Awake() {
    if (playOnAwake) Play();
}

void TimelinePlayer::Update() {
    if (!mPlaying) return;
    mTime += useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    // A frame may overshoot: from 1.99 a step of 0.02 passes a duration of 2, and Finish then
    // poses the tracks at exactly 2.
    if (mTime >= mDuration) {
        Finish();
        return;
    }
    Evaluate(mTime);
}

void TimelinePlayer::Finish() {
    mTime = mDuration;
    Evaluate(mDuration);
    mPlaying = false;
    SetActivations(false);
    // Raised last, once playback is off, so a handler may call Play to loop without its restart
    // being undone here.
    Ended.Invoke();
}

void TimelinePlayer::Evaluate(double t) {
    for (auto& track : mTracks) {
        Transform* target = track.target.Get();
        if (!target || track.keys.empty()) continue;
        const auto& keys = track.keys;
        // Finds the first key strictly later than t. With keys at 0, 2 and 4 and t = 2 it is the
        // key at 4, so the segment starts at 2 with u = 0.
        auto next = std::upper_bound(keys.begin(), keys.end(), t,
                                     [](double v, const TransformKey& k) { return v < k.time; });
        if (next == keys.begin() || next == keys.end()) {
            const TransformKey& k = next == keys.begin() ? keys.front() : keys.back();
            target->SetLocalPosition(k.localPosition);
            target->SetLocalEulerAngles(k.localEulerAngles);
            continue;
        }
        const TransformKey& a = *(next - 1);
        const TransformKey& b = *next;
        double span = b.time - a.time;
        float u = span > 0 ? static_cast<float>((t - a.time) / span) : 1.f;
        // With keys at 1 and 3 and t = 1.5, u is 0.25 and eases to 0.0625 * 2.5 = 0.156.
        u = u * u * (3.f - 2.f * u);  // ease in and out
        target->SetLocalPosition(glm::mix(a.localPosition, b.localPosition, u));
        // Slerp turns along the shorter arc, so a turn of more than half a circle needs keys in
        // between.
        target->SetLocalRotation(
            glm::slerp(math::Euler(a.localEulerAngles), math::Euler(b.localEulerAngles), u));
    }
}

const ComponentFields& TimelinePlayer::Fields() {
    static const ComponentFields table{{"duration", &TimelinePlayer::SetDuration},
                                       GS_FIELDS(TimelinePlayer, playOnAwake, useUnscaledTime),
                                       {"activate", &TimelinePlayer::ReadActivationTracks},
                                       {"tracks", &TimelinePlayer::ReadTransformTracks}};
    return table;
}

void TimelinePlayer::ReadActivationTracks(const nlohmann::json& fields, PrefabContext& context) {
    if (auto activate = fields.find("activate"); activate != fields.end()) {
        if (!activate->is_array()) context.ReportError("field activate must be a list of paths");
        for (const auto& path : activate->is_array() ? *activate : nlohmann::json::array()) {
            if (!path.is_string()) {
                context.ReportError("field activate must be a list of paths");
                continue;
            }
            // The path is resolved when the deferred step runs. The step copies the path but
            // refers to this player and the context, so both must still exist by then.
            context.Defer([this, p = path.get<std::string>(), &context] {
                if (GameObject* go = context.FindByPath(p))
                    AddActivationTrack(go);
                else
                    context.ReportError("activation target " + p + " is missing");
            });
        }
    }
}

void TimelinePlayer::ReadTransformTracks(const nlohmann::json& fields, PrefabContext& context) {
    auto tracks = fields.find("tracks");
    if (tracks == fields.end()) return;
    if (!tracks->is_array()) {
        context.ReportError("field tracks must be a list");
        return;
    }
    for (const auto& track : *tracks) {
        std::string path;
        if (!track.is_object() || !prefab::Read(track, "target", path, context)) {
            context.ReportError("a track needs a target path");
            continue;
        }
        std::vector<TransformKey> keys;
        // A track without "keys" reads as an empty list; it is still added, and Evaluate passes
        // over it. A bad key is dropped alone.
        for (const auto& key : track.value("keys", nlohmann::json::array())) {
            TransformKey k;
            if (!key.is_object() || !prefab::Read(key, "time", k.time, context)) {
                context.ReportError("a track key needs a time");
                continue;
            }
            prefab::Read(key, "position", k.localPosition, context);
            prefab::Read(key, "rotation", k.localEulerAngles, context);
            keys.push_back(k);
        }
        // Mutable so that the keys can be moved out, which makes the step good for a single run.
        context.Defer([this, path, keys = std::move(keys), &context]() mutable {
            GameObject* go = context.FindByPath(path);
            if (!go) {
                context.ReportError("track target " + path + " is missing");
                return;
            }
            AddTransformTrack(go->transform(), std::move(keys));
        });
    }
}

}  // namespace engine
