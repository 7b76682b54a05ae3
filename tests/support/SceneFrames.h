#pragma once
// Drives the scene by hand in tests that need frames but not the whole app loop.

namespace gs::test {

/// One frame of scene work in loop order: clock, Start/Update, routines, LateUpdate, end of
/// frame (destroyed objects freed).
void StepFrame(double dt = 1.0 / 60.0);
/// Destroys every object and routine and rewinds the clock.
void ResetWorld();

}  // namespace gs::test
