#pragma once
// The collect-all offer as the factory view asks for it. The window that shows it sits above
// the world: the interface lends the way to open it at start-up; without one (a world run
// alone) there is nobody to offer it to, and the view puts the offer off as if declined.
#include <functional>

class BaseFactory;

namespace CollectAllOffer {

/// Seconds a put-off (or any close without the advert) keeps the offer away.
inline constexpr double kPutOffSeconds = 60;

/// Shows the offer for the view; false when it cannot be shown.
using Opener = std::function<bool(BaseFactory& view)>;
void SetOpener(Opener opener);
bool Open(BaseFactory& view);

}  // namespace CollectAllOffer
