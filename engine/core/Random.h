#pragma once
// The engine's one random generator (xorshift128). The same seed always gives the same
// sequence, which is what makes runs, tests and bots reproducible.
#include "engine/core/EngineState.h"

#include <cstdint>

namespace engine {

class Random {
public:
    static void InitState(int32_t seed);
    /// Uniform in [0, 1], both ends included.
    static float value();
    /// Uniform integer in [minInclusive, maxExclusive); min when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    /// Uniform float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    static uint32_t NextUInt();

    struct State {
        uint32_t x, y, z, w;
    };
    static State GetState() { return sCurrent->words; }
    static void SetState(State s) { sCurrent->words = s; }
    /// The default seed, for a new engine context.
    static std::unique_ptr<ModuleState> NewContextState() { return InstallFreshState(sCurrent); }

private:
    struct Generator {
        State words{0x075BCD15u, 0x159A55E5u, 0x1F123BB5u, 0x05491333u};
    };
    static Generator sDefault;
    static inline Generator* sCurrent = &sDefault;
};

inline constinit Random::Generator Random::sDefault;

}  // namespace engine
