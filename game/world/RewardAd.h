#pragma once
// The one way the game asks for a rewarded advert: the facade's pattern of every offer in one
// call, so no call site forgets the toast.
#include <functional>
#include <string_view>

/// Shows the rewarded advert of the placement through the advert facade, which calls onSuccess
/// once it was watched and onFail when it could not be shown; toasts "Please wait, AD not
/// ready" and returns false when none is ready.
bool ShowRewardAD(std::string_view placement, std::function<void()> onSuccess,
                  std::function<void()> onFail);

/// For tests of the rewarded offers: while set, every advert counts as watched at once.
void SetRewardADWatchedAtOnce(bool watched);
