// Feeds arbitrary bytes to the template loader: parse, then build the tree with every engine
// component type registered. Any node path a template names resolves to the same template, so
// include chains and loops are exercised too.
#include "engine/core/Log.h"
#include "engine/platform/EngineComponents.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/SceneManager.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        engine::log::SetConsole(false);
        engine::RegisterEngineComponents();
        return true;
    }();
    (void)ready;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::shared_ptr<engine::Prefab> prefab = engine::Prefab::Parse(text, "Prefab/Fuzz");
    if (!prefab) return 0;
    engine::Prefab::SetResolver([prefab](const std::string&) { return prefab; });
    engine::Instantiate(*prefab);
    engine::Prefab::SetResolver(nullptr);
    engine::SceneManager::Clear();
    return 0;
}
