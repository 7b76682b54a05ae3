// The sprite helper of Util: interface icons come from the atlases by name.
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "framework/core/Util.h"
#include "framework/data/LocalAssetMgr.h"

// A failed load is logged and the null result is still handed to the image, so the call does not
// stop at the error.
void Util::SetSprite(engine::UIImage* image, const std::string& sprite, const std::string& atlas,
                     bool setNativeSize) {
    if (!image) return;
    auto loaded = LocalAssetMgr::Instance().Load_UISprite(atlas, sprite);
    if (!loaded) engine::LogError("Sprite is null " + atlas + "/" + sprite);
    image->SetSprite(loaded);
    // Only a loaded sprite has a size to copy, so after a failure the rect keeps its own.
    if (!loaded || !setNativeSize) return;
    if (auto* rect = image->GetComponent<engine::RectTransform>())
        rect->SetSizeDelta(
            {static_cast<float>(loaded->width()), static_cast<float>(loaded->height())});
}
