#pragma once
// The one way the world asks for a rewarded advert. There is no advert network in the game yet,
// so no advert is ever ready: the player gets the usual "not ready" toast and nothing is called.
#include <functional>
#include <string_view>

/// Shows the rewarded advert of the placement, calling onSuccess when it was watched and
/// onFail when it was not; toasts "Please wait, AD not ready" and returns false when none is
/// ready.
bool ShowRewardAD(std::string_view placement, std::function<void()> onSuccess,
                  std::function<void()> onFail);

/// For tests of the rewarded offers: while set, every advert counts as watched at once.
void SetRewardADWatchedAtOnce(bool watched);
