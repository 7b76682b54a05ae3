/*
 * Holds one process-wide flag and, on each SetDone, registers through sMark the context-end
 * callback that resets it.
 */
#include "framework/core/StartUp.h"

#include "engine/core/EngineState.h"

namespace Vornex::Core::StartUp {

namespace {
bool sDone = false;
engine::context::Mark sMark;
}  // namespace

bool Done() {
    return sDone;
}

void SetDone(bool done) {
    sDone = done;
    engine::context::AtEndOnce(sMark, [] { sDone = false; });
}

}  // namespace Vornex::Core::StartUp
