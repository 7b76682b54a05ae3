#pragma once
// Whether the game's start-up has run: from then until the game quits, every manager exists,
// so reading one that does not is a programming error rather than a case to handle. Held per
// engine context, so a new game starts before its start-up again.
namespace Vornex::Core::StartUp {

bool Done();
/// Set by the game session once every manager is built, cleared when the game quits.
void SetDone(bool done);

}  // namespace Vornex::Core::StartUp
