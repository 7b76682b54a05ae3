#pragma once
// The game's managers, built in one declared order and torn down in the reverse one. Every
// X::Instance() reads the engine context's Vornex::Core::Session, which owns the plain managers
// and refers to the scene's; this class is the game's order over it. The launcher starts the
// session when the tables are loaded (all in one frame); from then until the game quits every
// manager exists, so X::Instance() is non-null by contract. A manager the
// scene should hold but does not is a broken contract that names it: a debug build stops there,
// a release build logs it with its place and the start-up stops, so no code goes on to read the
// missing manager.
//
// GameRun owns the session of a game; a scene booted without one (the launcher's tests) gets
// one from the launcher, which ends with the engine context.
#include "engine/core/Event.h"

#include <string_view>
#include <vector>

class GameSession {
public:
    GameSession();
    /// Tears the managers down, newest first. Run once the scene is gone, so nothing reads a
    /// manager while it goes.
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    /// The session of the current engine context, or null.
    static GameSession* Current();
    /// The current session, or else a new one that ends with the engine context; ownNew tells
    /// which.
    static GameSession& CurrentOrNew(bool& ownNew);
    /// A launcher that made its own session is gone: the session stops being current (it still
    /// ends with the engine context), so a later launcher in the same context starts anew.
    void LetGo();

    /// Builds and initialises every manager, in order. onSaveGame is the launcher's save event,
    /// which the achievements listen to. False (after the contract line) when a scene manager
    /// is missing: the managers after it are not started and start-up is not done.
    bool Start(engine::Event<>& onSaveGame);
    bool Started() const { return mStarted; }
    /// The game is quitting: managers may go from now on.
    void End();

    /// The managers' names in start-up order.
    static std::vector<std::string_view> Order();

private:
    bool mStarted = false;
};
