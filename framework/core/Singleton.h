#pragma once
// A plain process-wide object created on the first read of Instance().
#include <memory>

class ISingleton {};

template <class T>
class Singleton : public ISingleton {
public:
    static T& Instance() {
        if (!_instance) _instance = std::make_unique<T>();
        return *_instance;
    }
    /// Empties the slot; the next read creates a new object.
    static void DestroyInstance() { _instance.reset(); }
    static bool HasInstance() { return _instance != nullptr; }

private:
    static inline std::unique_ptr<T> _instance;
};
