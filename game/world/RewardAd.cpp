#include "game/world/RewardAd.h"

#include "engine/core/Log.h"
#include "game/windows/MsgTipWindow.h"

namespace {
bool IsRewardADReady() {
    return false;
}
}  // namespace

bool ShowRewardAD(std::string_view placement, std::function<void()>, std::function<void()>) {
    if (!IsRewardADReady()) {
        engine::LogInfo("ShowRewardAD {}: AD not ready", placement);
        if (MsgTipWindow* tip = MsgTipWindow::Instance()) tip->ShowTip("Please wait, AD not ready");
        return false;
    }
    return false;
}
