#include "engine/scene/Prefab.h"

#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"

namespace engine {

namespace {
struct ResolverState {
    Prefab::Resolver resolver;
};

StateSlot<ResolverState> gResolver;

Prefab::Resolver& ResolverSlot() {
    return gResolver->resolver;
}
}  // namespace

std::unique_ptr<ModuleState> Prefab::NewContextState() {
    return gResolver.InstallFresh();
}

std::shared_ptr<Prefab> Prefab::Parse(std::string_view text, std::string sourcePath, std::string* error) {
    nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        if (error) *error = root.is_discarded() ? "not valid JSON" : "the top level must be an object";
        return nullptr;
    }
    return FromJson(std::move(root), std::move(sourcePath));
}

std::shared_ptr<Prefab> Prefab::FromJson(nlohmann::json root, std::string sourcePath) {
    auto p = std::make_shared<Prefab>();
    p->mRoot = std::move(root);
    p->mPath = std::move(sourcePath);
    return p;
}

std::string Prefab::Name() const {
    if (auto it = mRoot.find("name"); it != mRoot.end() && it->is_string()) return it->get<std::string>();
    size_t slash = mPath.find_last_of('/');
    return slash == std::string::npos ? mPath : mPath.substr(slash + 1);
}

void Prefab::SetResolver(Resolver resolver) { ResolverSlot() = std::move(resolver); }
const Prefab::Resolver& Prefab::GetResolver() { return ResolverSlot(); }

GameObject* PrefabContext::FindByPath(std::string_view path) const {
    if (!mRoot) return nullptr;
    if (path.empty() || path == ".") return mRoot;
    Transform* t = mRoot->transform()->Find(path);
    return t ? t->gameObject() : nullptr;
}

void PrefabContext::RunDeferred() {
    auto steps = std::move(mDeferred);
    mDeferred.clear();
    for (auto& step : steps) step();
}

void PrefabContext::ReportError(std::string_view message) const {
    LogError("Prefab {}: {}", mPath, message);
}

class PrefabInstantiator {
public:
    explicit PrefabInstantiator(PrefabContext& ctx) : mCtx(ctx) {}

    GameObject* Build(const nlohmann::json& node, Transform* parent, int depth) {
        if (depth > 64) {
            mCtx.ReportError("nesting deeper than 64 levels (a prefab that includes itself?)");
            return nullptr;
        }
        // A node may stand for another prefab; its own fields then override that prefab's root.
        if (auto it = node.find("prefab"); it != node.end() && it->is_string()) {
            std::string path = it->get<std::string>();
            std::shared_ptr<Prefab> nested = Prefab::GetResolver() ? Prefab::GetResolver()(path) : nullptr;
            if (!nested) {
                mCtx.ReportError("nested prefab " + path + " not found");
                return nullptr;
            }
            GameObject* go = Build(nested->Root(), parent, depth + 1);
            if (go) ApplyObjectFields(go, node);
            if (go) AddChildren(go, node, depth);
            return go;
        }
        std::string name = node.value("name", std::string("GameObject"));
        GameObject* go = GameObject::Create(name, parent);
        if (!mCtx.mRoot) mCtx.mRoot = go;
        ApplyObjectFields(go, node);
        if (auto it = node.find("components"); it != node.end()) {
            if (!it->is_array()) {
                mCtx.ReportError("components of " + name + " must be an array");
            } else {
                for (const auto& cj : *it) AddComponent(go, cj);
            }
        }
        AddChildren(go, node, depth);
        return go;
    }

private:
    void ApplyObjectFields(GameObject* go, const nlohmann::json& node) {
        if (auto it = node.find("name"); it != node.end() && it->is_string()) go->SetName(it->get<std::string>());
        if (auto it = node.find("tag"); it != node.end() && it->is_string()) go->SetTag(it->get<std::string>());
        if (auto it = node.find("layer"); it != node.end() && it->is_number_integer()) go->SetLayer(it->get<int>());
        if (auto it = node.find("active"); it != node.end() && it->is_boolean()) go->SetActive(it->get<bool>());
        Transform* t = go->transform();
        Vector3 v;
        if (auto it = node.find("position"); it != node.end() && prefab::ReadVector3(*it, v)) t->SetLocalPosition(v);
        if (auto it = node.find("rotation"); it != node.end() && prefab::ReadVector3(*it, v)) t->SetLocalEulerAngles(v);
        if (auto it = node.find("scale"); it != node.end()) {
            if (it->is_number()) t->SetLocalScale(Vector3(it->get<float>()));
            else if (prefab::ReadVector3(*it, v)) t->SetLocalScale(v);
        }
    }

    void AddChildren(GameObject* go, const nlohmann::json& node, int depth) {
        auto it = node.find("children");
        if (it == node.end()) return;
        if (!it->is_array()) {
            mCtx.ReportError("children of " + go->name() + " must be an array");
            return;
        }
        for (const auto& child : *it) Build(child, go->transform(), depth + 1);
    }

    void AddComponent(GameObject* go, const nlohmann::json& cj) {
        if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string()) {
            mCtx.ReportError("a component of " + go->name() + " has no type");
            return;
        }
        std::string type = cj["type"].get<std::string>();
        std::unique_ptr<Component> c = ComponentRegistry::Create(type);
        if (!c) {
            mCtx.ReportError("unknown component type " + type + " on " + go->name());
            return;
        }
        Component* raw = go->AddComponent(std::move(c));
        if (auto it = cj.find("enabled"); it != cj.end() && it->is_boolean()) raw->SetEnabled(it->get<bool>());
        raw->Deserialize(cj, mCtx);
    }

    PrefabContext& mCtx;
};

GameObject* Instantiate(const Prefab& prefab, Transform* parent) {
    PrefabContext ctx(prefab.Path());
    SceneManager::BeginBatch();
    GameObject* root = PrefabInstantiator(ctx).Build(prefab.Root(), parent, 0);
    ctx.RunDeferred();
    SceneManager::EndBatch();
    if (root) SceneManager::Activate(root);
    return root;
}

GameObject* Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
    PrefabContext ctx(prefab.Path());
    SceneManager::BeginBatch();
    GameObject* root = PrefabInstantiator(ctx).Build(prefab.Root(), parent, 0);
    if (root) {
        root->transform()->SetPosition(position);
        root->transform()->SetRotation(rotation);
    }
    ctx.RunDeferred();
    SceneManager::EndBatch();
    if (root) SceneManager::Activate(root);
    return root;
}

namespace prefab {

namespace {
template <class T>
bool ReadNumber(const nlohmann::json& fields, const char* key, T& out, const PrefabContext& ctx) {
    auto it = fields.find(key);
    if (it == fields.end()) return false;
    if (!it->is_number()) {
        ctx.ReportError(std::string("field ") + key + " must be a number");
        return false;
    }
    out = it->get<T>();
    return true;
}
}  // namespace

bool Read(const nlohmann::json& f, const char* key, float& out, const PrefabContext& ctx) { return ReadNumber(f, key, out, ctx); }
bool Read(const nlohmann::json& f, const char* key, double& out, const PrefabContext& ctx) { return ReadNumber(f, key, out, ctx); }
bool Read(const nlohmann::json& f, const char* key, int& out, const PrefabContext& ctx) { return ReadNumber(f, key, out, ctx); }

bool Read(const nlohmann::json& f, const char* key, bool& out, const PrefabContext& ctx) {
    auto it = f.find(key);
    if (it == f.end()) return false;
    if (!it->is_boolean()) {
        ctx.ReportError(std::string("field ") + key + " must be true or false");
        return false;
    }
    out = it->get<bool>();
    return true;
}

bool Read(const nlohmann::json& f, const char* key, std::string& out, const PrefabContext& ctx) {
    auto it = f.find(key);
    if (it == f.end()) return false;
    if (!it->is_string()) {
        ctx.ReportError(std::string("field ") + key + " must be a text");
        return false;
    }
    out = it->get<std::string>();
    return true;
}

bool Read(const nlohmann::json& f, const char* key, Vector2& out, const PrefabContext& ctx) {
    auto it = f.find(key);
    if (it == f.end()) return false;
    if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number()) {
        ctx.ReportError(std::string("field ") + key + " must be [x, y]");
        return false;
    }
    out = {(*it)[0].get<float>(), (*it)[1].get<float>()};
    return true;
}

bool ReadVector3(const nlohmann::json& v, Vector3& out) {
    if (!v.is_array() || v.size() != 3) return false;
    for (auto& e : v)
        if (!e.is_number()) return false;
    out = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
    return true;
}

bool Read(const nlohmann::json& f, const char* key, Vector3& out, const PrefabContext& ctx) {
    auto it = f.find(key);
    if (it == f.end()) return false;
    if (!ReadVector3(*it, out)) {
        ctx.ReportError(std::string("field ") + key + " must be [x, y, z]");
        return false;
    }
    return true;
}

bool ReadColorValue(const nlohmann::json& v, Vector4& out) {
    if (v.is_string()) {
        std::string s = v.get<std::string>();
        if (s.empty() || s[0] != '#' || (s.size() != 7 && s.size() != 9)) return false;
        auto hex = [&](size_t i) -> int {
            int value = 0;
            for (size_t k = i; k < i + 2; ++k) {
                char c = s[k];
                int d = (c >= '0' && c <= '9') ? c - '0' : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                        : (c >= 'A' && c <= 'F') ? c - 'A' + 10 : -1;
                if (d < 0) return -1;
                value = value * 16 + d;
            }
            return value;
        };
        int r = hex(1), g = hex(3), b = hex(5), a = s.size() == 9 ? hex(7) : 255;
        if (r < 0 || g < 0 || b < 0 || a < 0) return false;
        out = {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
        return true;
    }
    if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
        for (auto& e : v)
            if (!e.is_number()) return false;
        out = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v.size() == 4 ? v[3].get<float>() : 1.f};
        return true;
    }
    return false;
}

bool ReadColor(const nlohmann::json& f, const char* key, Vector4& out, const PrefabContext& ctx) {
    auto it = f.find(key);
    if (it == f.end()) return false;
    if (!ReadColorValue(*it, out)) {
        ctx.ReportError(std::string("field ") + key + " must be a colour (\"#rrggbb\" or [r, g, b, a])");
        return false;
    }
    return true;
}

}  // namespace prefab
}  // namespace engine
