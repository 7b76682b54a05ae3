#pragma once
// An animator: named integer parameters that select what a model plays ("AnimType") and a
// playback speed. The motion a state shows is driven by whoever listens to the parameters; the
// animator keeps the playback clock those motions run on.
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentFields.h"

#include <map>
#include <string>
#include <string_view>

namespace engine {

class Animator final : public Component {
    GS_COMPONENT(Animator)
public:
    /// Sets a parameter, creating it when unknown; ParameterChanged fires when the value changes
    /// and the state clock restarts.
    void SetInteger(std::string_view name, int value);
    /// The parameter's value; 0 for a parameter never set.
    int GetInteger(std::string_view name) const;
    bool HasParameter(std::string_view name) const;

    /// Playback speed factor (1 normal, 0 frozen); negative values count as 0.
    float speed() const { return mSpeed; }
    void SetSpeed(float speed) { mSpeed = speed < 0.f ? 0.f : speed; }

    /// Seconds of playback since the last parameter change: game time scaled by speed.
    float stateTime() const { return mStateTime; }

    /// Raised with (parameter, new value) whenever a parameter changes.
    Event<const std::string&, int> ParameterChanged;

    /// Fields: "speed" (number), "parameters" ({"AnimType": 0, ...}).
    static const engine::ComponentFields& Fields();
    void ReadParameters(const nlohmann::json& fields, engine::PrefabContext& context);

protected:
    void Update() override;

private:
    std::map<std::string, int, std::less<>> mParameters;
    float mSpeed = 1.f;
    float mStateTime = 0.f;
};

}  // namespace engine
