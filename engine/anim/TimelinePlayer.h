#pragma once
// Plays a timeline of a fixed duration: transform tracks move objects through keyed poses, and
// Ended is the timeline's end signal, raised once each time playback reaches the end (or is
// skipped to it). Stop halts without the end signal.
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentFields.h"
#include "engine/scene/Object.h"

#include <vector>

namespace engine {

class GameObject;
class Transform;

class TimelinePlayer final : public Component {
    GS_COMPONENT(TimelinePlayer)
public:
    /// One pose of a transform track, in the target's local space.
    struct TransformKey {
        double time = 0;
        Vector3 localPosition{0, 0, 0};
        Vector3 localEulerAngles{0, 0, 0};
    };

    double duration() const { return mDuration; }
    void SetDuration(double seconds) { mDuration = seconds < 0 ? 0 : seconds; }
    /// Play from the start when the object wakes.
    bool playOnAwake = false;
    /// Advance on unscaled time instead of game time.
    bool useUnscaledTime = false;

    /// Moves target through the keys (sorted here by time), easing in and out between keys.
    /// Before the first key it holds the first pose, after the last the last.
    void AddTransformTrack(Transform* target, std::vector<TransformKey> keys);
    /// Keeps target active exactly while the timeline plays (a shot's own camera, say).
    void AddActivationTrack(GameObject* target);
    void ClearTracks() {
        mTracks.clear();
        mActivations.clear();
    }

    /// Starts from the beginning (also when already playing).
    void Play();
    /// Halts and rewinds; no end signal.
    void Stop();
    /// Halts at `seconds` (clamped to the duration): the tracks hold that pose; no end signal.
    void Seek(double seconds);
    /// Jumps to the end: the tracks take their final poses and the end signal is raised.
    void Skip();
    bool IsPlaying() const { return mPlaying; }
    double time() const { return mTime; }

    /// The end signal.
    Event<> Ended;

    /// Fields: "duration", "playOnAwake", "useUnscaledTime", "tracks": [{"target": path,
    /// "keys": [{"time": s, "position": [x, y, z], "rotation": [x, y, z]}]}], "activate": [paths].
    static const engine::ComponentFields& Fields();
    void ReadActivationTracks(const nlohmann::json& fields, engine::PrefabContext& context);
    void ReadTransformTracks(const nlohmann::json& fields, engine::PrefabContext& context);

protected:
    void Awake() override;
    void Update() override;

private:
    struct Track {
        Ref<Transform> target;
        std::vector<TransformKey> keys;
    };
    void Evaluate(double t);
    void Finish();
    void SetActivations(bool active);

    double mDuration = 0;
    double mTime = 0;
    bool mPlaying = false;
    std::vector<Track> mTracks;
    std::vector<Ref<GameObject>> mActivations;
};

}  // namespace engine
