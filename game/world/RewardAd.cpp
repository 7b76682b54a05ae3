#include "game/world/RewardAd.h"

#include "engine/core/Log.h"
#include "game/windows/MsgTipWindow.h"

namespace {
bool sWatchedAtOnce = false;

bool IsRewardADReady() {
    return sWatchedAtOnce;
}
}  // namespace

void SetRewardADWatchedAtOnce(bool watched) {
    sWatchedAtOnce = watched;
}

bool ShowRewardAD(std::string_view placement, std::function<void()> onSuccess,
                  std::function<void()>) {
    if (!IsRewardADReady()) {
        engine::LogInfo("ShowRewardAD {}: AD not ready", placement);
        if (MsgTipWindow* tip = MsgTipWindow::Instance()) tip->ShowTip("Please wait, AD not ready");
        return false;
    }
    engine::LogInfo("ShowRewardAD {}: watched", placement);
    if (onSuccess) onSuccess();
    return true;
}
