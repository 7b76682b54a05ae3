#pragma once
// The game's asset paths: one folder prefix per kind of asset, and the message for each asset
// that is missing. Every load is synchronous.
#include "engine/assets/AudioClip.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/TextAsset.h"
#include "engine/scene/Prefab.h"
#include "framework/core/Singleton.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class LocalAssetMgr : public Singleton<LocalAssetMgr> {
public:
    static constexpr const char* basic_ui = "ui/";
    static constexpr const char* basic_refdata = "refdata/";
    static constexpr const char* basic_music = "Sound/";

    /// The streaming-assets folder (`<asset root>/StreamingAssets`) followed by "/Editor".
    std::string EditorFilePath;

    LocalAssetMgr();
    /// Kept for the start-up order; paths stay '/'-separated on every platform we ship.
    void Init() {}
    void Clear() {}

    using RefDataHandler = std::function<void(std::shared_ptr<const engine::TextAsset>)>;
    /// Loads "refdata/<name>" and calls `handler` before returning, with null when missing.
    void Load_RefData(const std::string& name, const RefDataHandler& handler);
    std::shared_ptr<engine::Prefab> Load_UI(const std::string& name);
    std::shared_ptr<engine::Prefab> Load_Prefab(const std::string& name);
    std::shared_ptr<engine::Prefab> Load_UIPrefab(const std::string& name);
    std::shared_ptr<const engine::Sprite> Load_UISprite(const std::string& atlas,
                                                        const std::string& name);
    std::shared_ptr<const engine::AudioClip> Load_Music(const std::string& name);
    std::shared_ptr<engine::Prefab> Load_Avatar(const std::string& name);
    std::shared_ptr<engine::Prefab> Load_Anim(const std::string& name);
    /// Logs "Load_Scene : <name>" and switches to that scene.
    void Load_Scene(const std::string& name);

    // Files of the editor folder. `name` is a plain file name without extension; anything that
    // would reach outside the folder is refused with a logged error.
    /// Appends `info` and a line feed to `<name>.dp`, creating the file (and folder) if needed.
    bool CreateOrOpenFile(const std::string& name, const std::string& info);
    /// The text of `<name>.dp`; nothing (and a logged error) when it cannot be read.
    std::optional<std::string> LoadFile(const std::string& name);
    /// Writes `image` as `<name>.png`.
    bool CreatPng(const std::string& name, const engine::Sprite& image);
    /// Decodes `<name>.png`, else `<name>.jpg`.
    std::shared_ptr<const engine::Sprite> LoadPng(const std::string& name);
    /// File names (with extension, sorted) of the "*.dp" files.
    std::vector<std::string> GetAllDP() const;
    /// File names (with extension, sorted) of the "*.png" and "*.jpg" files.
    std::vector<std::string> GetAllPng() const;

private:
    std::optional<std::string> EditorFile(const std::string& name, const char* extension) const;
    std::vector<std::string> ListEditorFiles(std::initializer_list<const char*> extensions) const;
};
