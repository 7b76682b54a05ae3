#pragma once
// A plain object created with its parameterless constructor on the first read of Instance.
#include <memory>

class ISingleton {};

template <class T>
class Singleton : public ISingleton {
public:
    static T& Instance() {
        if (!_instance) _instance = std::make_unique<T>();
        return *_instance;
    }
    /// Empties the slot; the next read of Instance creates a new object.
    static void DestroyInstance() { _instance.reset(); }

private:
    static inline std::unique_ptr<T> _instance;
};
