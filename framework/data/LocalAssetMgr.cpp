/*
 * Turns short asset names into resource paths, loads them through engine::Resources and logs a
 * failed load, handing the null on to the caller. The later methods work on plain files in the
 * folder EditorFilePath, which the constructor derives from the resource root. There, each method
 * that reads or writes a file first gets its path from EditorFile and gives up when the name is
 * refused, while the two listing calls share ListEditorFiles.
 */
#include "framework/data/LocalAssetMgr.h"

#include "engine/assets/AssetPath.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"

#include <stb_image_write.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

// The path is appended directly to `failure`, so that text must end with its own space. Several
// callers pass the same text, which leaves the path as the part that tells them apart in the log.
std::shared_ptr<engine::Prefab> LoadPrefabOrReport(const std::string& path, const char* failure) {
    auto prefab = engine::Resources::LoadPrefab(path);
    if (!prefab) engine::LogError(std::string(failure) + path);
    return prefab;
}

}  // namespace

LocalAssetMgr::LocalAssetMgr()
    : EditorFilePath((engine::Resources::Root() / "StreamingAssets").string() + "/Editor") {}

void LocalAssetMgr::Load_RefData(const std::string& name, const RefDataHandler& handler) {
    const std::string path = std::string(basic_refdata) + name;
    auto text = engine::Resources::LoadText(path);
    if (!text) engine::LogError("Failed Load_RefData from " + path);
    // The handler runs after a failed load too, so it must test its pointer. An empty
    // std::function would throw when called, hence the check.
    if (handler) handler(text);
}

std::shared_ptr<engine::Prefab> LocalAssetMgr::Load_UI(const std::string& name) {
    // "Shop" becomes "ui/Win_Shop".
    return LoadPrefabOrReport(std::string(basic_ui) + "Win_" + name, "Failed UIPrb_Local from ");
}

std::shared_ptr<engine::Prefab> LocalAssetMgr::Load_Prefab(const std::string& name) {
    return LoadPrefabOrReport("Prefab/" + name, "Failed Load_UIPrefab from ");
}

std::shared_ptr<engine::Prefab> LocalAssetMgr::Load_UIPrefab(const std::string& name) {
    // "Row" becomes "ui/Prefab/Row", whereas Load_Prefab would look for "Prefab/Row".
    return LoadPrefabOrReport(std::string(basic_ui) + "Prefab/" + name,
                              "Failed Load_UIPrefab from ");
}

std::shared_ptr<const engine::Sprite> LocalAssetMgr::Load_UISprite(const std::string& atlas,
                                                                   const std::string& name) {
    const std::string path = fmt::format("Atlas/{0}/{1}", atlas, name);
    auto sprite = engine::Resources::LoadSprite(path);
    // Rows and flying icons ask for the same sprite again and again: the first miss reports.
    if (!sprite && engine::Resources::NoteMissingSprite(path))
        engine::LogError("Load_UISprite: sprite = " + path + ", failed!");
    // Null is returned on every miss, including those that are no longer logged.
    return sprite;
}

std::shared_ptr<const engine::AudioClip> LocalAssetMgr::Load_Music(const std::string& name) {
    const std::string path = std::string(basic_music) + name;
    auto clip = engine::Resources::LoadAudioClip(path);
    if (!clip) engine::LogError("Failed Load_Music from " + path);
    return clip;
}

std::shared_ptr<engine::Prefab> LocalAssetMgr::Load_Avatar(const std::string& name) {
    return LoadPrefabOrReport("Atlas/Avatar/" + name, "Failed Load_UIPrefab from ");
}

std::shared_ptr<engine::Prefab> LocalAssetMgr::Load_Anim(const std::string& name) {
    return LoadPrefabOrReport("Atlas/Anim/" + name, "Failed Load_Anim from ");
}

void LocalAssetMgr::Load_Scene(const std::string& name) {
    engine::LogWarning("Load_Scene : " + name);
    engine::SceneManager::LoadScene(name);
}

std::optional<std::string> LocalAssetMgr::EditorFile(const std::string& name,
                                                     const char* extension) const {
    // The separate '/' test also refuses subfolders such as "a/b". The extension brings its own
    // dot: "floor" with ".dp" gives "<EditorFilePath>/floor.dp".
    if (!engine::IsSafeAssetPath(name) || name.find('/') != std::string::npos) {
        engine::LogError("LocalAssetMgr: refused editor file name \"{}\"", name);
        return std::nullopt;
    }
    return EditorFilePath + "/" + name + extension;
}

bool LocalAssetMgr::CreateOrOpenFile(const std::string& name, const std::string& info) {
    auto file = EditorFile(name, ".dp");
    if (!file) return false;
    std::error_code ec;
    // With an error code the call does not throw on a file system error; a folder that could not
    // be made shows up as a failed open below.
    std::filesystem::create_directories(EditorFilePath, ec);
    // Append mode keeps what earlier calls wrote, and binary mode stops Windows from turning the
    // line feed into two characters.
    std::ofstream out(*file, std::ios::binary | std::ios::app);
    out << info << '\n';
    // A stream that did not open stays in its failed state through the output above, so this one
    // test covers that case too.
    if (!out) {
        engine::LogError("LocalAssetMgr: cannot write {}", *file);
        return false;
    }
    return true;
}

std::optional<std::string> LocalAssetMgr::LoadFile(const std::string& name) {
    auto file = EditorFile(name, ".dp");
    if (!file) return std::nullopt;
    std::ifstream in(*file, std::ios::binary);
    if (!in) {
        engine::LogError("LocalAssetMgr: cannot read {}", *file);
        return std::nullopt;
    }
    // An existing but empty file gives an empty string, which callers can tell from the nullopt of
    // an unreadable one.
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

bool LocalAssetMgr::CreatPng(const std::string& name, const engine::Sprite& image) {
    auto file = EditorFile(name, ".png");
    if (!file) return false;
    std::error_code ec;
    std::filesystem::create_directories(EditorFilePath, ec);
    // The size test comes first, so an empty image never reaches the encoder. Pixels are four
    // bytes each and rows are tightly packed: a width of 64 means a stride of 256 bytes.
    if (image.width() <= 0 || image.height() <= 0 ||
        !stbi_write_png(file->c_str(), image.width(), image.height(), 4, image.rgba().data(),
                        image.width() * 4)) {
        engine::LogError("LocalAssetMgr: cannot write {}", *file);
        return false;
    }
    return true;
}

std::shared_ptr<const engine::Sprite> LocalAssetMgr::LoadPng(const std::string& name) {
    // The first file that opens decides the result: with both present the .png wins, and if it
    // does not decode, the .jpg is not tried.
    for (const char* ext : {".png", ".jpg"}) {
        auto file = EditorFile(name, ext);
        // The name check does not depend on the extension, so a refused name ends the search at
        // once.
        if (!file) return nullptr;
        std::ifstream in(*file, std::ios::binary);
        if (!in) continue;
        // The extra parentheses around the first argument keep this a variable definition; without
        // them it would declare a function.
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                   std::istreambuf_iterator<char>());
        return engine::Sprite::Decode(name, bytes);
    }
    engine::LogError("LocalAssetMgr: no image {} in {}", name, EditorFilePath);
    return nullptr;
}

std::vector<std::string> LocalAssetMgr::ListEditorFiles(
    std::initializer_list<const char*> extensions) const {
    std::vector<std::string> names;
    std::error_code ec;
    // A missing folder sets `ec` and yields the end iterator, so the result is an empty list
    // rather than an exception.
    for (const auto& entry : std::filesystem::directory_iterator(EditorFilePath, ec)) {
        if (!entry.is_regular_file(ec)) continue;
        const std::string ext = entry.path().extension().string();
        // The comparison is exact, letter case included, so "A.PNG" does not match ".png".
        if (std::find(extensions.begin(), extensions.end(), ext) != extensions.end())
            names.push_back(entry.path().filename().string());
    }
    // Directory order is unspecified; sorting makes the result repeatable. It compares bytes, so
    // "Z.dp" comes before "a.dp".
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> LocalAssetMgr::GetAllDP() const {
    return ListEditorFiles({".dp"});
}

std::vector<std::string> LocalAssetMgr::GetAllPng() const {
    return ListEditorFiles({".png", ".jpg"});
}
