/*
 * Gives each object a non-zero id and clears its shared liveness flag on destruction.
 */
#include "engine/scene/Object.h"

namespace engine {
namespace {
uint64_t gNextInstanceId = 0;
}

Object::Object() : mAlive(std::make_shared<Liveness>()), mInstanceId(++gNextInstanceId) {}

Object::~Object() { mAlive->alive = false; }

}  // namespace engine
