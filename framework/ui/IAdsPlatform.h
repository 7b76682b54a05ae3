#pragma once
// An advert platform the framework's advert facade can hand its requests to.
#include <functional>

namespace Vornex::Mgrs {

class IAdsPlatform {
public:
    virtual ~IAdsPlatform() = default;
    virtual void ShowNormalAd() = 0;
    /// Calls back with true once the advert was watched to the end.
    virtual void ShowRewardAd(std::function<void(bool)> callback) = 0;
};

}  // namespace Vornex::Mgrs
