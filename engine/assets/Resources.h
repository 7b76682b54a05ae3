#pragma once
// Synchronous, cached loading of packaged assets by path under the asset root, without the
// file extension: "refdata/floor" is <root>/refdata/floor.txt. A missing asset yields null
// without a message (callers report it in their own words); a path leaving the root and a
// file that exists but cannot be decoded are logged as errors.
#include "engine/assets/AudioClip.h"
#include "engine/assets/ConfigAsset.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/EngineState.h"
#include "engine/scene/Prefab.h"

#include <filesystem>
#include <memory>
#include <string_view>

namespace engine {

class Resources {
public:
    /// Chooses the asset root and empties every cache.
    static void SetRoot(const std::filesystem::path& root);
    /// The asset root; until SetRoot is called, the default one found from the executable.
    static const std::filesystem::path& Root();
    /// `<exe dir>/assets`, `<exe dir>/../assets`, `<exe dir>/../../assets`, then the source
    /// tree's assets folder, for the running executable (/proc/self/exe).
    static std::filesystem::path FindDefaultRoot();

    /// Where the build puts the PNGs it rasterises from the SVG sources; searched after the
    /// root for sprites.
    static void SetSpriteDir(const std::filesystem::path& dir);
    static const std::filesystem::path& SpriteDir();
    /// Where the build puts the Ogg clips it synthesises; searched after the root for audio.
    static void SetSoundDir(const std::filesystem::path& dir);
    static const std::filesystem::path& SoundDir();

    /// `<path>.json` holding a prefab. Nested prefabs of any prefab resolve through here.
    static std::shared_ptr<Prefab> LoadPrefab(std::string_view path);
    /// `<path>.txt`.
    static std::shared_ptr<const TextAsset> LoadText(std::string_view path);
    /// `<path>.json` holding a configuration asset (docs/assets.md).
    static std::shared_ptr<const ConfigAsset> LoadConfig(std::string_view path);
    /// `<path>.json` parsed as plain JSON (tree templates and other JSON assets); a file that
    /// is not JSON is logged and yields null.
    static std::shared_ptr<const nlohmann::json> LoadJson(std::string_view path);
    /// `<root>/<path>.png`, else `<sprite dir>/<path>.png`.
    static std::shared_ptr<const Sprite> LoadSprite(std::string_view path);
    /// LoadSprite, or for a path without a sprite the placeholder (Sprite::Placeholder named
    /// after the path). The first miss of each path is logged as a warning; later ones are
    /// quiet, so a list of rows missing one icon logs it once.
    static std::shared_ptr<const Sprite> LoadSpriteOrPlaceholder(std::string_view path);
    /// Remembers a miss of the path; true the first time (the caller logs it in its words).
    static bool NoteMissingSprite(std::string_view path);
    /// Whether a miss of the path was noted already.
    static bool MissingSpriteNoted(std::string_view path);
    /// `<root>/<path>.wav`, else `<root>/<path>.ogg`, else `<sound dir>/<path>.ogg`.
    static std::shared_ptr<const AudioClip> LoadAudioClip(std::string_view path);

    /// Forgets every cached asset (objects already handed out stay valid).
    static void UnloadAll();
    /// Empty caches and the default root for a new engine context.
    static std::unique_ptr<ModuleState> NewContextState();
};

}  // namespace engine
