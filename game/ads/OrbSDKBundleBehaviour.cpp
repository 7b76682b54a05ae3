/*
 * Keeps its own object across scene loads and initialises the shared AdManager.
 */
#include "game/ads/OrbSDKBundleBehaviour.h"

#include "game/ads/AdManager.h"

namespace Orbwell {

void OrbSDKBundleBehaviour::Awake() {
    gameObject()->DontDestroyOnLoad();
    AdManager::Instance()->Init();
}

}  // namespace Orbwell
