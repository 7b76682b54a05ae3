/*
 * Turns asset paths into files, decodes them and keeps the results in one cache per asset type.
 * Most loads build an ordered list of candidate files with Candidates and hand it to LoadCached,
 * which returns the cached object or decodes the first file that exists. Sprites and clips go
 * through LoadBuildable, which adds the build's output folder as a last candidate; prefabs have
 * their own loading path. The root, folders, caches and notes of missing sprites live together in
 * one ResourceState, reached through State.
 */
#include "engine/assets/Resources.h"

#include "engine/assets/AssetPath.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace engine {
namespace {

// The transparent std::less<> lets find take a string_view without building a string for each
// lookup.
template <class T>
using Cache = std::map<std::string, std::shared_ptr<const T>, std::less<>>;

struct ResourceState {
    // Empty until SetRoot is called or Root first looks for the default; a root set to an empty
    // path still counts as chosen.
    std::optional<std::filesystem::path> root;
    std::filesystem::path spriteDir =
#ifdef GS_SPRITE_DIR
        GS_SPRITE_DIR;
#else
        {};
#endif
    std::filesystem::path soundDir =
#ifdef GS_SOUND_DIR
        GS_SOUND_DIR;
#else
        {};
#endif
    Cache<TextAsset> texts;
    // Configs, plain JSON and prefabs all come from .json files but are cached apart, so one path
    // can be held in several forms, each with its own checks.
    Cache<ConfigAsset> configs;
    Cache<nlohmann::json> jsons;
    Cache<Sprite> sprites;
    Cache<AudioClip> clips;
    std::map<std::string, std::shared_ptr<Prefab>, std::less<>> prefabs;
    Cache<Sprite> placeholders;  // by the missing path; kept across UnloadAll like the log
    std::set<std::string, std::less<>> missingSprites;

    ResourceState() {
        // Lets nested prefabs load through the same cache. The lambda captures nothing and reaches
        // the state through State at the time of the call.
        Prefab::SetResolver([](const std::string& path) { return Resources::LoadPrefab(path); });
    }

    // Leaves the root, the build folders, the placeholders and the noted misses alone, so a
    // missing sprite does not warn again after a reload.
    void Clear() {
        texts.clear();
        configs.clear();
        jsons.clear();
        sprites.clear();
        clips.clear();
        prefabs.clear();
    }
};

StateSlot<ResourceState> gResources;

ResourceState& State() {
    return *gResources;
}

}  // namespace

std::unique_ptr<ModuleState> Resources::NewContextState() {
    return gResources.InstallFresh();
}

namespace {

// Gives the last segment as the asset's name: "refdata/floor" becomes "floor", and a path without
// a slash is returned whole.
std::string FileStem(std::string_view path) {
    size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

bool IsFile(const std::filesystem::path& file) {
    std::error_code ec;
    // The error_code overload does not throw on a file system error; such a path simply counts as
    // no file.
    return std::filesystem::is_regular_file(file, ec);
}

std::optional<std::vector<uint8_t>> ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    // The extra parentheses keep this from being parsed as a function declaration. An empty file
    // gives an empty vector, which is distinct from nullopt.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
    if (in.bad()) {
        LogError("Resources: cannot read {}", file.string());
        return std::nullopt;
    }
    return bytes;
}

/// Looks `path` up in `cache`, else finds the first existing file among `candidates` and
/// decodes it; a decoded asset is cached, a miss is not (a file may appear later).
template <class T, class Decode>
std::shared_ptr<const T> LoadCached(Cache<T>& cache, std::string_view path,
                                    const std::vector<std::filesystem::path>& candidates,
                                    Decode decode) {
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    for (const auto& file : candidates) {
        if (!IsFile(file)) continue;
        auto bytes = ReadBytes(file);
        // The first existing file decides: if it cannot be read or decoded the result is null, and
        // later candidates are not tried.
        if (!bytes) return nullptr;
        std::shared_ptr<const T> asset = decode(FileStem(path), *bytes, file);
        if (asset) cache.emplace(std::string(path), asset);
        return asset;
    }
    return nullptr;
}

std::vector<std::filesystem::path> Candidates(std::string_view path,
                                              std::initializer_list<std::string_view> extensions) {
    // Without a root nothing is an asset: an empty root must not mean the working directory.
    if (Resources::Root().empty()) return {};
    std::optional<std::filesystem::path> base = AssetFile(Resources::Root(), path, "");
    if (!base) return {};
    std::vector<std::filesystem::path> out;
    for (std::string_view ext : extensions) {
        std::filesystem::path file = *base;
        // Appends plain text instead of replacing an extension, so "icon.v2" becomes "icon.v2.png"
        // and keeps its ".v2".
        file += std::string(ext);
        out.push_back(std::move(file));
    }
    return out;
}

/// An asset the build may also make from a source (a sprite from its SVG, a clip from its sound
/// source): a file of one of the extensions under the root first, else the build's file.
template <class T>
std::shared_ptr<const T> LoadBuildable(Cache<T>& cache, std::string_view path,
                                       std::initializer_list<std::string_view> extensions,
                                       const std::filesystem::path& buildDir,
                                       std::string_view builtExtension) {
    std::vector<std::filesystem::path> candidates = Candidates(path, extensions);
    // Empty means no root or a refused path. Returning here keeps a refused path from being logged
    // a second time by the AssetFile call below, and keeps build files out of reach when there is
    // no root.
    if (candidates.empty()) return nullptr;
    // Added last, so a file under the root overrides the build's. The clip "sfx/hit" is tried as
    // .wav and .ogg under the root, then as .ogg in the sound folder.
    if (!buildDir.empty())
        if (auto built = AssetFile(buildDir, path, builtExtension)) candidates.push_back(*built);
    return LoadCached(cache, path, candidates,
                      [](std::string name, const std::vector<uint8_t>& bytes, const auto&) {
                          return std::shared_ptr<const T>(T::Decode(std::move(name), bytes));
                      });
}

}  // namespace

void Resources::SetRoot(const std::filesystem::path& root) {
    State().root = root;
    // Cache keys are asset paths without the root, so entries kept from the old root would answer
    // for files of the new one.
    State().Clear();
}

const std::filesystem::path& Resources::Root() {
    auto& s = State();
    // The search runs once and its result is kept, even when it is empty.
    if (!s.root) s.root = FindDefaultRoot();
    return *s.root;
}

std::filesystem::path Resources::FindDefaultRoot() {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    // If the link cannot be read, the search goes on with an empty executable path.
    return FindAssetRootFrom(ec ? std::filesystem::path() : exe);
}

void Resources::SetSpriteDir(const std::filesystem::path& dir) {
    State().spriteDir = dir;
    // Only sprites are looked up in this folder, so the other caches stay valid.
    State().sprites.clear();
}

const std::filesystem::path& Resources::SpriteDir() {
    return State().spriteDir;
}

void Resources::SetSoundDir(const std::filesystem::path& dir) {
    State().soundDir = dir;
    State().clips.clear();
}

const std::filesystem::path& Resources::SoundDir() {
    return State().soundDir;
}

std::shared_ptr<const TextAsset> Resources::LoadText(std::string_view path) {
    return LoadCached(State().texts, path, Candidates(path, {".txt"}),
                      [](std::string name, const std::vector<uint8_t>& bytes, const auto&) {
                          return std::make_shared<const TextAsset>(
                              std::move(name), std::string(bytes.begin(), bytes.end()));
                      });
}

std::shared_ptr<const ConfigAsset> Resources::LoadConfig(std::string_view path) {
    return LoadCached(
        State().configs, path, Candidates(path, {".json"}),
        [](std::string name, const std::vector<uint8_t>& bytes,
           const std::filesystem::path& file) -> std::shared_ptr<const ConfigAsset> {
            nlohmann::json doc = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr,
                                                       /*allow_exceptions=*/false);
            // With exceptions off, a syntax error gives a discarded value, which has to be caught
            // before the lookups below.
            if (doc.is_discarded() || !doc.is_object()) {
                LogError("Resources: {} is not a JSON object", file.string());
                return nullptr;
            }
            auto type = doc.find("type");
            auto fields = doc.find("fields");
            // "type" is required, but "fields" may be left out: {"type": "ResConfig"} loads with
            // an empty object, which keeps ConfigAsset's fields an object.
            if (type == doc.end() || !type->is_string() ||
                (fields != doc.end() && !fields->is_object())) {
                LogError("Resources: {} needs a text \"type\" and an object \"fields\"",
                         file.string());
                return nullptr;
            }
            return std::make_shared<const ConfigAsset>(
                std::move(name), type->get<std::string>(),
                fields == doc.end() ? nlohmann::json::object() : *fields);
        });
}

std::shared_ptr<const nlohmann::json> Resources::LoadJson(std::string_view path) {
    return LoadCached(
        State().jsons, path, Candidates(path, {".json"}),
        [](std::string, const std::vector<uint8_t>& bytes,
           const std::filesystem::path& file) -> std::shared_ptr<const nlohmann::json> {
            nlohmann::json doc = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr,
                                                       /*allow_exceptions=*/false);
            // Unlike LoadConfig, this accepts any valid JSON value, a list or a number included.
            if (doc.is_discarded()) {
                LogError("Resources: {} is not valid JSON", file.string());
                return nullptr;
            }
            return std::make_shared<const nlohmann::json>(std::move(doc));
        });
}

std::shared_ptr<const Sprite> Resources::LoadSprite(std::string_view path) {
    return LoadBuildable(State().sprites, path, {".png"}, SpriteDir(), ".png");
}

bool Resources::NoteMissingSprite(std::string_view path) {
    // The set's emplace reports whether the path was new, so only the first call for a path
    // returns true.
    return State().missingSprites.emplace(path).second;
}

bool Resources::MissingSpriteNoted(std::string_view path) {
    return State().missingSprites.contains(path);
}

std::shared_ptr<const Sprite> Resources::LoadSpriteOrPlaceholder(std::string_view path) {
    // The real sprite is tried on every call, so one that appears later takes over from the
    // placeholder.
    if (auto sprite = LoadSprite(path)) return sprite;
    if (NoteMissingSprite(path))
        LogWarning("Resources: no sprite {}, showing the missing-sprite placeholder", path);
    auto& placeholders = State().placeholders;
    if (auto it = placeholders.find(path); it != placeholders.end()) return it->second;
    std::shared_ptr<const Sprite> placeholder = Sprite::Placeholder(std::string(path));
    // Repeated misses of a path share one placeholder object.
    placeholders.emplace(std::string(path), placeholder);
    return placeholder;
}

std::shared_ptr<const AudioClip> Resources::LoadAudioClip(std::string_view path) {
    return LoadBuildable(State().clips, path, {".wav", ".ogg"}, SoundDir(), ".ogg");
}

// Kept apart from LoadCached because prefabs are handed out non-const and Parse takes the full
// path, not just its last segment, and fills in an error text. A missing file gives null silently,
// and a failed parse is not cached, so the next call tries again.
std::shared_ptr<Prefab> Resources::LoadPrefab(std::string_view path) {
    auto& cache = State().prefabs;
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    std::vector<std::filesystem::path> candidates = Candidates(path, {".json"});
    if (candidates.empty() || !IsFile(candidates[0])) return nullptr;
    auto bytes = ReadBytes(candidates[0]);
    if (!bytes) return nullptr;
    std::string error;
    std::shared_ptr<Prefab> prefab =
        Prefab::Parse(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()),
                      std::string(path), &error);
    if (!prefab) {
        LogError("Resources: {} is not a prefab ({})", candidates[0].string(), error);
        return nullptr;
    }
    cache.emplace(std::string(path), prefab);
    return prefab;
}

// The next load of a path reads its file again.
void Resources::UnloadAll() {
    State().Clear();
}

}  // namespace engine
