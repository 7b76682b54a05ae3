#pragma once
// A plain object created on the first read of Instance(); it lives until the engine context it
// was made in ends (or DestroyInstance), so a new context starts without it.
#include "engine/core/EngineState.h"

#include <memory>

class ISingleton {};

template <class T>
class Singleton : public ISingleton {
public:
    static T& Instance() {
        if (!_instance) {
            _instance = std::make_unique<T>();
            engine::context::AtEndOnce(sMark, [] { _instance.reset(); });
        }
        return *_instance;
    }
    /// Empties the slot; the next read creates a new object.
    static void DestroyInstance() { _instance.reset(); }
    static bool HasInstance() { return _instance != nullptr; }

private:
    static inline std::unique_ptr<T> _instance;
    static inline engine::context::Mark sMark;
};
