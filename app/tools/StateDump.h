#pragma once
// The game's state as JSON (--dump-state): wallet, status, play time, every factory with its
// floors and gate, buffs, missions, achievements and this run's coin ledger. Fields are listed
// in docs/state.md. The file is written at quit, atomically: readers see the old file or the
// new one, never half of one.
#include "engine/core/Event.h"
#include "engine/core/Subscription.h"
#include "engine/scene/Component.h"
#include "framework/core/SendType.h"

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace tools {

/// Coins that came and went during this run, counted from the moment the economy is up.
struct CoinLedger {
    bool started = false;
    double coinAtStart = 0;
    double earned = 0;
    double spent = 0;
    double spentOnPads = 0;  // the instalments the pads announced
};

nlohmann::ordered_json CaptureState(const CoinLedger& ledger);
/// Writes beside the target and renames over it; false (with a reason) when that fails.
bool WriteFileAtomically(const std::filesystem::path& file, const std::string& text,
                         std::string* error);

/// Keeps the ledger while the game runs and writes the dump when the application quits.
class StateDumper : public engine::Component {
    GS_COMPONENT(StateDumper)
public:
    std::filesystem::path mPath;
    /// Set when the dump could not be written; outlives the scene, for the exit status.
    std::shared_ptr<bool> mFailedFlag;
    const CoinLedger& Ledger() const { return mLedger; }
    /// The dump was requested and could not be written.
    bool Failed() const { return mFailed; }
    /// Writes the dump now.
    bool Write();

protected:
    void Update() override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    void OnSpendCoin(const MsgPayload& payload);
    void Detach();

    CoinLedger mLedger;
    engine::SubscriptionBag mSubscriptions;
    bool mListening = false;
    bool mWritten = false;
    bool mFailed = false;
};

}  // namespace tools
