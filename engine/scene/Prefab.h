#pragma once
// Prefabs: JSON trees of objects with transforms, tags, layers, active flags and components with
// their field values (format in docs/assets.md). Instantiate builds the whole tree first and only
// then runs Awake/OnEnable, so components may look at their siblings and children in Awake.
#include "engine/core/EngineState.h"
#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"

#include <nlohmann/json_fwd.hpp>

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

    const nlohmann::json& Root() const { return *mRoot; }
    const std::string& Path() const { return mPath; }
    std::string Name() const;

    /// Loads prefabs named by a node's "prefab" field (the resource loader installs it).
    using Resolver = std::function<std::shared_ptr<Prefab>(const std::string& path)>;
    static void SetResolver(Resolver resolver);
    static const Resolver& GetResolver();
    /// No resolver: a new engine context sets its own (the resources module does).
    static std::unique_ptr<ModuleState> NewContextState();

private:
    std::shared_ptr<const nlohmann::json> mRoot;
    std::string mPath;
};

/// What the field readers of a component see while its prefab is being built.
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

// Field readers for component field tables. Each returns false (leaving out unchanged) when the
// field is absent; a present field of the wrong kind is reported through the context.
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

/// The object path held by a reference field; false when the field is absent or null, or
/// (reported) not a text.
bool ReadObjectPath(const nlohmann::json& fields, const char* key, std::string& path,
                    const PrefabContext& ctx);
/// The object paths held by a list-of-references field; false when the field is absent or null,
/// or (reported) not a list. An entry that is not a text is reported and left out.
bool ReadObjectPaths(const nlohmann::json& fields, const char* key, std::vector<std::string>& paths,
                     const PrefabContext& ctx);
/// A text naming one of `names` (or, with `numbers`, one of their values as a whole number);
/// anything else is reported and leaves out unchanged.
bool ReadChoice(const nlohmann::json& fields, const char* key,
                const std::vector<std::pair<std::string_view, int>>& names, bool numbers, int& out,
                const PrefabContext& ctx);

/// The component T on the object at path (the object itself for T = GameObject); a missing
/// object or component is reported.
template <class T>
Ref<T> ResolveRef(const PrefabContext& ctx, const std::string& key, const std::string& path) {
    GameObject* go = ctx.FindByPath(path);
    if (!go) {
        ctx.ReportError("field " + key + " names a missing object " + path);
        return Ref<T>();
    }
    if constexpr (std::is_same_v<T, GameObject>) {
        return Ref<T>(go);
    } else {
        T* c = go->template GetComponent<T>();
        if (!c) ctx.ReportError("field " + key + ": object " + path + " lacks the component");
        return Ref<T>(c);
    }
}

/// A reference to another object of the same instance by path (component T on it, or the object
/// itself for T = GameObject), resolved once the tree is built.
template <class T>
bool ReadRef(const nlohmann::json& fields, const char* key, Ref<T>& out, PrefabContext& ctx) {
    std::string path;
    if (!ReadObjectPath(fields, key, path, ctx)) return false;
    ctx.Defer([&out, path, &ctx, key = std::string(key)] { out = ResolveRef<T>(ctx, key, path); });
    return true;
}

/// A list of references by path, resolved like single ones; an entry naming a missing object
/// stays empty.
template <class T>
bool ReadRefList(const nlohmann::json& fields, const char* key, std::vector<Ref<T>>& out,
                 PrefabContext& ctx) {
    std::vector<std::string> paths;
    if (!ReadObjectPaths(fields, key, paths, ctx)) return false;
    out.assign(paths.size(), Ref<T>());
    ctx.Defer([&out, paths, &ctx, key = std::string(key)] {
        for (size_t i = 0; i < paths.size() && i < out.size(); ++i)
            out[i] = ResolveRef<T>(ctx, key, paths[i]);
    });
    return true;
}
}  // namespace prefab

}  // namespace engine
