#include "game/world/RewardAd.h"

#include "game/windows/MsgTipWindow.h"

namespace {
bool IsRewardADReady() { return false; }
}  // namespace

bool ShowRewardAD(std::string_view, std::function<void()>, std::function<void()>) {
    if (!IsRewardADReady()) {
        if (MsgTipWindow* tip = MsgTipWindow::Instance()) tip->ShowTip("Please wait, AD not ready");
        return false;
    }
    return false;
}
