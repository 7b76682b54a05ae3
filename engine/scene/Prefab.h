#pragma once
// Prefabs: JSON trees of objects with transforms, tags, layers, active flags and components with
// their field values (format in docs/assets.md). Instantiate builds the whole tree first and only
// then runs Awake/OnEnable, so components may look at their siblings and children in Awake.
#include "engine/core/EngineState.h"
#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class Prefab {
public:
    /// Parses prefab text; null (with the reason in error) when the text is not a prefab.
    static std::shared_ptr<Prefab> Parse(std::string_view text, std::string sourcePath,
                                         std::string* error = nullptr);
    static std::shared_ptr<Prefab> FromJson(nlohmann::json root, std::string sourcePath);

    const nlohmann::json& Root() const { return mRoot; }
    const std::string& Path() const { return mPath; }
    std::string Name() const;

    /// Loads prefabs named by a node's "prefab" field (the resource loader installs it).
    using Resolver = std::function<std::shared_ptr<Prefab>(const std::string& path)>;
    static void SetResolver(Resolver resolver);
    static const Resolver& GetResolver();
    /// No resolver: a new engine context sets its own (the resources module does).
    static std::unique_ptr<ModuleState> NewContextState();

private:
    nlohmann::json mRoot;
    std::string mPath;
};

/// What a component's Deserialize sees while its prefab is being built.
class PrefabContext {
public:
    explicit PrefabContext(std::string prefabPath)
        : mPath(prefabPath), mFile(std::move(prefabPath)) {}
    /// The prefab being instantiated (the outermost one when prefabs nest).
    const std::string& PrefabPath() const { return mPath; }
    GameObject* Root() const { return mRoot; }
    /// An object of the instance by "/"-separated path from its root; "" is the root itself.
    GameObject* FindByPath(std::string_view path) const;
    /// Runs after the whole tree exists (references to other objects resolve here). A step's
    /// errors still name the file and place that deferred it.
    void Defer(std::function<void()> step);
    /// Logs the message with the file and the JSON path of the part being read, so a broken
    /// template can be found without a debugger.
    void ReportError(std::string_view message) const;
    /// Runs the deferred steps in order (the instantiator calls it once the tree is built).
    void RunDeferred();

private:
    friend class PrefabInstantiator;
    struct Place {
        std::string file;
        std::string where;  // JSON pointer inside the file; "" is its root
    };
    struct Deferred {
        Place place;
        std::function<void()> step;
    };
    std::string mPath;
    std::string mFile;
    std::string mWhere;
    GameObject* mRoot = nullptr;
    std::vector<Deferred> mDeferred;
};

/// Builds the prefab's tree under parent (local values from the prefab) and activates it.
/// A node of the wrong shape is logged and left out with its subtree; null when the root
/// itself cannot be built.
GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);
/// As above, then places the new root at the world position and rotation given.
GameObject* Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);

// Field readers for Deserialize. Each returns false (leaving out unchanged) when the field is
// absent; a present field of the wrong kind is reported through the context.
namespace prefab {
bool Read(const nlohmann::json& fields, const char* key, float& out, const PrefabContext& ctx);
bool Read(const nlohmann::json& fields, const char* key, double& out, const PrefabContext& ctx);
bool Read(const nlohmann::json& fields, const char* key, int& out, const PrefabContext& ctx);
bool Read(const nlohmann::json& fields, const char* key, bool& out, const PrefabContext& ctx);
bool Read(const nlohmann::json& fields, const char* key, std::string& out,
          const PrefabContext& ctx);
bool Read(const nlohmann::json& fields, const char* key, Vector2& out, const PrefabContext& ctx);
bool Read(const nlohmann::json& fields, const char* key, Vector3& out, const PrefabContext& ctx);
/// Colours: "#rrggbb", "#rrggbbaa" or [r, g, b(, a)] in 0..1.
bool ReadColor(const nlohmann::json& fields, const char* key, Vector4& out,
               const PrefabContext& ctx);
bool ReadVector3(const nlohmann::json& value, Vector3& out);
bool ReadColorValue(const nlohmann::json& value, Vector4& out);

/// A reference to another object of the same instance by path (component T on it, or the object
/// itself for T = GameObject), resolved once the tree is built.
template <class T>
void ReadRef(const nlohmann::json& fields, const char* key, Ref<T>& out, PrefabContext& ctx) {
    auto it = fields.find(key);
    if (it == fields.end() || it->is_null()) return;
    if (!it->is_string()) {
        ctx.ReportError(std::string("field ") + key + " must be an object path");
        return;
    }
    std::string path = it->template get<std::string>();
    ctx.Defer([&out, path, &ctx, key = std::string(key)] {
        GameObject* go = ctx.FindByPath(path);
        if (!go) {
            ctx.ReportError("field " + key + " names a missing object " + path);
            return;
        }
        if constexpr (std::is_same_v<T, GameObject>) {
            out = Ref<T>(go);
        } else {
            T* c = go->GetComponent<T>();
            if (!c) ctx.ReportError("field " + key + ": object " + path + " lacks the component");
            out = Ref<T>(c);
        }
    });
}
}  // namespace prefab

}  // namespace engine
