/*
 * Keeps named integers and a playback clock. SetInteger restarts the clock and tells listeners
 * when a value changes; Update then advances it by each frame's delta time multiplied by the
 * speed.
 */
#include "engine/anim/Animator.h"

#include "engine/core/Time.h"
#include "engine/scene/Prefab.h"

#include <nlohmann/json.hpp>

namespace engine {

void Animator::SetInteger(std::string_view name, int value) {
    auto it = mParameters.find(name);
    if (it == mParameters.end()) {
        // Setting a new name to 0 still records it, so HasParameter turns true, but no event fires
        // and the clock runs on.
        it = mParameters.emplace(std::string(name), 0).first;
        if (value == 0) return;  // an unset parameter already reads 0
    } else if (it->second == value) {
        return;
    }
    it->second = value;
    mStateTime = 0.f;
    ParameterChanged.Invoke(it->first, value);
}

int Animator::GetInteger(std::string_view name) const {
    auto it = mParameters.find(name);
    return it == mParameters.end() ? 0 : it->second;
}

bool Animator::HasParameter(std::string_view name) const {
    return mParameters.find(name) != mParameters.end();
}

void Animator::Update() {
    mStateTime += Time::deltaTime() * mSpeed;
}

const ComponentFields& Animator::Fields() {
    static const ComponentFields table{{"speed", &Animator::SetSpeed},
                                       {"parameters", &Animator::ReadParameters}};
    return table;
}

// Writes the map directly: ParameterChanged does not fire and the clock is not reset, so a
// listener learns these values only through GetInteger.
void Animator::ReadParameters(const nlohmann::json& fields, PrefabContext& context) {
    auto it = fields.find("parameters");
    if (it == fields.end()) return;
    if (!it->is_object()) {
        context.ReportError("field parameters must be an object of integers");
        return;
    }
    for (auto& [name, value] : it->items()) {
        // A bad value is reported and skipped while the others still load; 3.0 counts as bad,
        // being stored as a float.
        if (!value.is_number_integer()) {
            context.ReportError("parameter " + name + " must be an integer");
            continue;
        }
        mParameters[name] = value.get<int>();
    }
}

}  // namespace engine
