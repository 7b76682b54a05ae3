#pragma once
// A plain object created on the first read of Instance(); the game session of the engine
// context owns it until the session ends with the context (or DestroyInstance), so a new
// context starts without it.
#include "framework/core/Session.h"

class ISingleton {};

template <class T>
class Singleton : public ISingleton {
public:
    static T& Instance() { return Vornex::Core::Session::Current().Own<T>(); }
    /// Destroys the object; the next read creates a new one.
    static void DestroyInstance() { Vornex::Core::Session::Current().Drop<T>(); }
    static bool HasInstance() { return Vornex::Core::Session::Current().Has<T>(); }
};
