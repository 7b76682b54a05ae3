#pragma once
// The base of the game data manager: the persistent balances and times, the status machine, the
// play-time counter and the bookkeeping of time spent away. A scene-component singleton that
// registers itself when its object is created.
#include "engine/core/Contract.h"
#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "framework/core/KeyCfgProp.h"
#include "framework/core/LocalSave.h"
#include "framework/core/SingletonV2.h"
#include "framework/core/Util.h"
#include "game/economy/GameStatus.h"
#include "game/economy/StoredLimits.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Vornex::Mgrs {

template <class T>
class BaseDataMgr : public Vornex::Core::SingletonV2<T> {
public:
    ~BaseDataMgr() override = default;

    /// Loads the six persistent properties; from then on pause and resume are measured.
    virtual void Init() {
        KeySound =
            std::make_unique<KeyBoolCfgProp>(std::string(ToString(BaseCfgTypes::Sound)), true);
        KeyVibration =
            std::make_unique<KeyBoolCfgProp>(std::string(ToString(BaseCfgTypes::Vibration)), true);
        KeyLastTimes =
            std::make_unique<KeyLongCfgProp>(std::string(ToString(BaseCfgTypes::LastTime)), 0);
        KeyPlaySeconds = std::make_unique<KeyDoubleCfgProp>(
            std::string(ToString(BaseCfgTypes::PlaySeconds)), 0.0, 0.0, kMaxStoredPlaySeconds);
        KeyCoinProp = std::make_unique<KeyDoubleCfgProp>(std::string(ToString(BaseCfgTypes::Coin)),
                                                         0.0, 0.0, kMaxBalance);
        KeyDiamondProp = std::make_unique<KeyDoubleCfgProp>(
            std::string(ToString(BaseCfgTypes::Diamond)), 0.0, 0.0, kMaxBalance);
        inited = true;
    }

    /// Erases the whole preference store; what is loaded in memory stays, and is written back
    /// as it changes.
    virtual void ClearData() { LocalSave::DeleteAll(); }

    /// Play time advances in whole steps of _interval, at most one per frame. Each step also
    /// stores the leave time, so a session that is killed (no pause, no quit) is measured as
    /// away only from its last step, not credited its own play time again at the next start.
    /// Before the game runs, the stored time is still the last session's and must stay.
    virtual void LogicUpdate() {
        _intervalTime += engine::Time::deltaTime();
        if (_intervalTime > _interval) {
            _intervalTime -= _interval;
            KeyPlaySeconds->SetVal(KeyPlaySeconds->Val() + _interval);
            if (gameStatus == GameStatus::Running) StoreLeaveTime();
        }
    }

    virtual void AccumulateCoin(double /*val*/) {}

    GameStatus Status() const { return gameStatus; }
    SubGameStatus SubStatus() const {
        return subGameStatuses.empty() ? SubGameStatus::Idle : subGameStatuses.back();
    }

    void ChangeStatus(SubGameStatus subStatus) {
        GameStatus newStatus = ToGameStatus(subStatus);
        engine::LogInfo("DataMgr ChangeStatus {}=>{} {}=>{}", ToString(gameStatus),
                        ToString(newStatus), ToString(SubStatus()), ToString(subStatus));
        GameStatus oldStatus = gameStatus;
        gameStatus = newStatus;
        subGameStatuses.push_back(subStatus);
        ActGameStatusChange.Invoke(GameStatusData(oldStatus, newStatus, subStatus));
    }

    /// Drops the current sub-status and makes the one below current again (pushing it anew).
    void PopStatus() {
        if (!subGameStatuses.empty()) subGameStatuses.pop_back();
        ChangeStatus(subGameStatuses.empty() ? SubGameStatus::Ready : subGameStatuses.back());
    }

    /// Pausing stores the leave time; resuming reports the seconds since it. A clock set back
    /// while away counts as no time away, and the new time is stored all the same.
    void OnPause(bool pauseStatus) {
        if (!inited) {
            engine::LogInfo("OnPause {} not inited", pauseStatus ? "True" : "False");
            return;
        }
        // A leave or return time read from an unknown clock is no time at all: it is stored
        // as none, so no time away is credited from it, now or at the next return.
        if (pauseStatus) {
            StoreLeaveTime();
            return;
        }
        int64_t stored = KeyLastTimes->Val();
        if (stored <= 0) return;
        if (!Util::IsClockKnown()) {
            KeyLastTimes->SetVal(0);
            engine::LogInfo("passTime unknown: the clock reads outside 2000-9999");
            return;
        }
        int64_t now = Util::CurrentSeconds();
        int64_t elapsed = now - stored;
        if (elapsed < 0) elapsed = 0;
        KeyLastTimes->SetVal(now);
        engine::LogInfo("passTime {}", elapsed);
        OnOfflineSeconds.Invoke(elapsed);
    }

    /// The manager never refuses an amount: spenders check the balance first. An amount that
    /// is not a number is a broken contract and changes nothing, since the save could not
    /// hold the balance it would make; a sum beyond kMaxBalance stays at it.
    void AddCoin(double val) {
        double current = KeyCoinProp->Val();
        if (!FiniteAmount("AddCoin", val)) return;
        AccumulateCoin(val);
        KeyCoinProp->SetVal(Capped(current + val));
    }
    void AddDiamond(double val) {
        if (!FiniteAmount("AddDiamond", val)) return;
        KeyDiamondProp->SetVal(Capped(KeyDiamondProp->Val() + val));
    }

    bool IsInited() const { return inited; }

    std::unique_ptr<KeyBoolCfgProp> KeySound;
    std::unique_ptr<KeyBoolCfgProp> KeyVibration;
    std::unique_ptr<KeyLongCfgProp> KeyLastTimes;

protected:
    void StoreLeaveTime() {
        KeyLastTimes->SetVal(Util::IsClockKnown() ? Util::CurrentSeconds() : 0);
    }

    static bool FiniteAmount(const char* what, double val) {
        return GS_CONTRACT(std::isfinite(val),
                           fmt::format("DataMgr {}: {} is not a finite amount", what, val));
    }
    static double Capped(double balance) { return std::clamp(balance, -kMaxBalance, kMaxBalance); }

    float _interval = 10.0f;
    float _intervalTime = 0;

public:
    std::unique_ptr<KeyDoubleCfgProp> KeyPlaySeconds;
    /// Seconds spent away, raised on resume.
    engine::Event<int64_t> OnOfflineSeconds;
    std::unique_ptr<KeyDoubleCfgProp> KeyCoinProp;
    std::unique_ptr<KeyDoubleCfgProp> KeyDiamondProp;

protected:
    bool inited = false;
    GameStatus gameStatus = GameStatus::Idle;
    std::vector<SubGameStatus> subGameStatuses;

public:
    engine::Event<GameStatusData> ActGameStatusChange;
};

}  // namespace Vornex::Mgrs
