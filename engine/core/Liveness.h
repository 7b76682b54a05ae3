#pragma once
// A flag shared between an object and everything that refers to it, so a reference can tell
// that its object is gone without keeping it alive or knowing what kind of object it was.

namespace engine {

struct Liveness {
    bool alive = true;
};

}  // namespace engine
