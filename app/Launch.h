#pragma once
// The one scene component that brings the game up and drives the game managers every frame.
#include "engine/core/EngineState.h"
#include "engine/core/Event.h"
#include "engine/routine/Routine.h"
#include "framework/core/SingletonMonoBehavior.h"

#include <memory>

class EconomyPrompts;
class GameSession;
class GameModeCfg;

class Launch : public SingletonMonoBehavior<Launch> {
    GS_COMPONENT(Launch)
public:
    // Debug visibility switches read every frame by the factory, floor and robot views.
    bool mIsShowMain = true;
    bool mIsShowFloor = true;
    bool mIsShowRotot = true;
    /// The game-mode asset of the scene; nothing reads it.
    GameModeCfg* mGameModeCfg = nullptr;
    /// Tells listeners to persist their state now.
    engine::Event<> OnSaveGame;
    /// True once the intro has finished; gates the per-frame manager updates.
    bool inited = false;

    engine::Routine InitClient();
    void InitLogic();
    void SaveData() { OnSaveGame.Invoke(); }

    /// When false the intro is skipped and the game runs in the frame the managers start. The
    /// choice holds for the current engine context.
    static void SetPlayStartAnim(bool play) {
        sPlayStartAnim = play;
        engine::context::AtEndOnce(sPlayStartAnimMark, [] { sPlayStartAnim = true; });
    }
    static bool PlayStartAnim() { return sPlayStartAnim; }
    /// True when start-up stopped because the tables hold no factory to play or the scene
    /// lacks a manager; the application was asked to quit.
    static bool StartFailed() { return sStartFailed; }

protected:
    void Awake() override;  // no duplicate check, by design
    void Start() override;
    void Update() override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationQuit() override;
    /// Listeners of OnSaveGame that outlive the launcher let go of it.
    void OnDestroy() override;

    /// The developer overlay's entries, in their order; each is added once its target exists.
    void RegisterDebugMenus();

private:
    void OnIntroFinished();
    // The windows the economy's events open, listening from before the managers start.
    std::shared_ptr<EconomyPrompts> mPrompts;
    // The managers' session: the game run's, or one of its own when booted without a run.
    GameSession* mSession = nullptr;
    bool mOwnSession = false;
    static inline bool sPlayStartAnim = true;
    static inline bool sStartFailed = false;
    static inline engine::context::Mark sPlayStartAnimMark;
};
