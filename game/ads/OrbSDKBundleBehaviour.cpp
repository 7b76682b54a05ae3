/*
 * Initialises the AdManager singleton from Awake and keeps its own object across scene loads.
 */
#include "game/ads/OrbSDKBundleBehaviour.h"

#include "game/ads/AdManager.h"

namespace Orbwell {

void OrbSDKBundleBehaviour::Awake() {
    gameObject()->DontDestroyOnLoad();
    if (AdManager* ads = AdManager::Instance()) ads->Init();
}

}  // namespace Orbwell
