/*
 * Turns prefab JSON into live object trees and supplies the field readers that component tables
 * call. Parse or FromJson wraps the JSON in a Prefab, and Instantiate then has PrefabInstantiator
 * walk its nodes recursively, creating objects, components and children and following nodes that
 * name another prefab. A PrefabContext travels along with the current file and JSON pointer, so an
 * error in a node or field is logged with its place while the rest of the tree goes on building.
 * References between objects are queued on that context and run once the tree is complete, before
 * the new root is activated.
 */
#include "engine/scene/Prefab.h"

#include "engine/core/Log.h"
#include "engine/scene/ComponentFields.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>

namespace engine {

namespace {
struct ResolverState {
    Prefab::Resolver resolver;
};

StateSlot<ResolverState> gResolver;

// SetResolver and GetResolver both come through here, so the slot is consulted on each call and no
// reference to the state is kept between calls.
Prefab::Resolver& ResolverSlot() {
    return gResolver->resolver;
}
}  // namespace

std::unique_ptr<ModuleState> Prefab::NewContextState() {
    return gResolver.InstallFresh();
}

std::shared_ptr<Prefab> Prefab::Parse(std::string_view text, std::string sourcePath,
                                      std::string* error) {
    // The last argument turns exceptions off: broken text comes back as a discarded value, which
    // the next line tests.
    nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    // Text such as [1, 2] is valid JSON but has no fields to read, so it is refused with its own
    // message.
    if (root.is_discarded() || !root.is_object()) {
        if (error)
            *error = root.is_discarded() ? "not valid JSON" : "the top level must be an object";
        return nullptr;
    }
    return FromJson(std::move(root), std::move(sourcePath));
}

// Does not check the shape of root. A value that is not an object is reported when Build reaches
// it, and until then Name falls back to the path.
std::shared_ptr<Prefab> Prefab::FromJson(nlohmann::json root, std::string sourcePath) {
    auto p = std::make_shared<Prefab>();
    p->mRoot = std::make_shared<const nlohmann::json>(std::move(root));
    p->mPath = std::move(sourcePath);
    return p;
}

// A "name" that is missing or not a text falls back to the last part of the path with its
// extension kept: "ui/Shop.json" gives "Shop.json", and a path without a slash is returned whole.
std::string Prefab::Name() const {
    if (auto it = mRoot->find("name"); it != mRoot->end() && it->is_string())
        return it->get<std::string>();
    size_t slash = mPath.find_last_of('/');
    return slash == std::string::npos ? mPath : mPath.substr(slash + 1);
}

void Prefab::SetResolver(Resolver resolver) {
    ResolverSlot() = std::move(resolver);
}
const Prefab::Resolver& Prefab::GetResolver() {
    return ResolverSlot();
}

// Gives null until the first object of the instance exists. While fields are being read later
// siblings and children are still missing, which is why references go through Defer instead of
// calling this at once.
GameObject* PrefabContext::FindByPath(std::string_view path) const {
    if (!mRoot) return nullptr;
    if (path.empty() || path == ".") return mRoot;
    Transform* t = mRoot->transform()->Find(path);
    return t ? t->gameObject() : nullptr;
}

// The place is copied now because the instantiator keeps changing mFile and mWhere as it moves
// through the tree.
void PrefabContext::Defer(std::function<void()> step) {
    mDeferred.push_back({{mFile, mWhere}, std::move(step)});
}

void PrefabContext::RunDeferred() {
    // The steps are moved to a local list so that one calling Defer cannot disturb the loop. What
    // it adds stays queued until another call.
    auto steps = std::move(mDeferred);
    mDeferred.clear();
    for (auto& d : steps) {
        // Puts back the place where the step was deferred, since ReportError reads these two
        // members.
        mFile = d.place.file;
        mWhere = d.place.where;
        // Caught per step, so one failing reference neither stops the others nor keeps Instantiate
        // from reaching EndBatch and Activate.
        try {
            d.step();
        } catch (const std::exception& e) {
            ReportError(std::string("a reference could not be resolved: ") + e.what());
        }
    }
}

void PrefabContext::ReportError(std::string_view message) const {
    LogError("Prefab {} at {}: {}", mFile, mWhere.empty() ? "/" : mWhere, message);
}

namespace {

// Limits that keep a broken or hostile template from exhausting the stack or memory.
constexpr int kMaxDepth = 64;
constexpr size_t kMaxObjects = 20000;

// Guards each conversion to float: JSON can hold 1e39, but the largest float is about 3.4e38 and
// converting beyond it is undefined. Whole numbers pass too.
bool IsFloat(const nlohmann::json& v) {
    if (!v.is_number()) return false;
    double d = v.get<double>();
    return std::isfinite(d) && std::fabs(d) <= std::numeric_limits<float>::max();
}

// With files a and b and last a, the text is "a -> b -> a".
std::string Chain(const std::vector<std::string>& files, const std::string& last) {
    std::string out;
    for (const std::string& f : files) out += f + " -> ";
    return out + last;
}

}  // namespace

// Serves one Instantiate call: the include chain, the object count and the once-only budget report
// span every nested prefab of that instance.
class PrefabInstantiator {
public:
    // The outermost file opens the chain, so a prefab that names itself is caught at its first
    // inclusion.
    explicit PrefabInstantiator(PrefabContext& ctx) : mCtx(ctx) { mChain.push_back(ctx.mFile); }

    // Returns the object for the node, or null when the node is left out. Each null return comes
    // before this node has created an object, so a refused node leaves nothing half built. Both a
    // child and a nested prefab add one to depth.
    GameObject* Build(const nlohmann::json& node, Transform* parent, int depth) {
        // The root has depth 0, so depths 0 to 64 are built and 65 is refused.
        if (depth > kMaxDepth) {
            Report("", "nesting deeper than " + std::to_string(kMaxDepth) + " levels (" +
                           Chain(mChain, "...") + ")");
            return nullptr;
        }
        if (mObjects >= kMaxObjects) {
            // Once the budget is spent the remaining nodes still arrive here one by one, and the
            // flag keeps that to a single log line.
            if (!mBudgetReported)
                Report("", "more than " + std::to_string(kMaxObjects) +
                               " objects; the rest is left out");
            mBudgetReported = true;
            return nullptr;
        }
        // Must come before any field is used: the get calls below throw on a wrong JSON kind and
        // rely on this check having passed.
        if (!CheckShape(node)) return nullptr;
        // A node may stand for another prefab; its own fields then override that prefab's root.
        if (auto it = node.find("prefab"); it != node.end()) {
            std::string path = it->get<std::string>();
            // Paths are compared as written. The chain holds the files currently open, not all
            // files seen, so two siblings may include the same prefab.
            if (std::find(mChain.begin(), mChain.end(), path) != mChain.end()) {
                Report("/prefab", "includes itself (" + Chain(mChain, path) + ")");
                return nullptr;
            }
            // The pointer is held in a local so that the JSON the recursion refers to stays alive
            // until the nested build is done. Without a resolver the prefab counts as not found.
            std::shared_ptr<Prefab> nested =
                Prefab::GetResolver() ? Prefab::GetResolver()(path) : nullptr;
            if (!nested) {
                Report("/prefab", "nested prefab " + path + " not found");
                return nullptr;
            }
            // The place moves into the nested file, where JSON pointers start again from its root,
            // and is restored afterwards. The enclosing Enter trims mWhere by length, so it must
            // find the outer pointer there again.
            PrefabContext::Place outer{mCtx.mFile, mCtx.mWhere};
            mCtx.mFile = path;
            mCtx.mWhere.clear();
            mChain.push_back(path);
            GameObject* go = Build(nested->Root(), parent, depth + 1);
            mChain.pop_back();
            mCtx.mFile = outer.file;
            mCtx.mWhere = outer.where;
            // Runs after the nested Build has set any deeper path, so with prefabs that stand for
            // prefabs the path named by the outer node is set last.
            if (go) go->SetSourcePrefab(path);
            // Fields absent from the node keep what the nested prefab gave them, and the node's
            // children are added after the prefab's own.
            if (go) ApplyObjectFields(go, node);
            if (go) AddChildren(go, node, depth);
            return go;
        }
        std::string name = "GameObject";
        if (auto it = node.find("name"); it != node.end()) name = it->get<std::string>();
        GameObject* go = GameObject::Create(name, parent);
        // Counted here alone: a node that stands for a prefab is counted when the nested Build
        // creates its object.
        ++mObjects;
        // A parent is created before its children, so the first object made is the root of the
        // whole instance. Nested prefabs do not replace it, so their reference paths also start
        // from this outermost root.
        if (!mCtx.mRoot) mCtx.mRoot = go;
        // Object fields come first, then components, then children. A component's field reader can
        // thus rely on its object's name, tag and transform, but not on children.
        ApplyObjectFields(go, node);
        if (auto it = node.find("components"); it != node.end()) {
            for (size_t i = 0; i < it->size(); ++i) {
                Enter("/components/" + std::to_string(i), [&] { AddComponent(go, (*it)[i]); });
            }
        }
        AddChildren(go, node, depth);
        return go;
    }

private:
    void Report(const std::string& suffix, const std::string& message) {
        Enter(suffix, [&] { mCtx.ReportError(message); });
    }

    // Extends the JSON pointer while body runs, then cuts it back to its old length. Nested calls
    // build up paths such as "/children/2/components/0". It relies on body leaving the earlier
    // part of mWhere as it was.
    template <class F>
    void Enter(const std::string& suffix, F&& body) {
        const size_t size = mCtx.mWhere.size();
        mCtx.mWhere += suffix;
        body();
        mCtx.mWhere.resize(size);
    }

    // The fields an object node may carry, each of one JSON kind. A node that breaks this is
    // reported at the offending field and left out with its subtree: guessing what a damaged
    // node meant would build something nobody wrote.
    bool CheckShape(const nlohmann::json& node) {
        if (!node.is_object()) {
            Report("", "a node must be an object");
            return false;
        }
        // Scratch target: the vector readers are used here just for their verdict, and
        // ApplyObjectFields reads the values again.
        Vector3 v;
        auto bad = [&](const char* key, const char* what) {
            Report(std::string("/") + key,
                   std::string(key) + " must be " + what + "; node left out");
            return false;
        };
        // Stops at the first bad field. Keys not named here pass without a report, and the entries
        // of the two lists are checked later, by AddComponent and by each child's own Build.
        for (auto& [key, value] : node.items()) {
            if ((key == "name" || key == "tag" || key == "prefab") && !value.is_string())
                return bad(key.c_str(), "a text");
            // The range is tested as a double, before any narrowing to int, so a huge value such
            // as 4294967297 is refused instead of possibly wrapping to 1. A layer written as 3.0
            // is refused as well.
            if (key == "layer" && !(value.is_number_integer() && value.get<double>() >= 0 &&
                                    value.get<double>() <= 31))
                return bad("layer", "a whole number from 0 to 31");
            if (key == "active" && !value.is_boolean()) return bad("active", "true or false");
            if ((key == "position" || key == "rotation") && !prefab::ReadVector3(value, v))
                return bad(key.c_str(), "[x, y, z]");
            if (key == "scale" && !IsFloat(value) && !prefab::ReadVector3(value, v))
                return bad("scale", "a number or [x, y, z]");
            if ((key == "components" || key == "children") && !value.is_array())
                return bad(key.c_str(), "a list");
        }
        return true;
    }

    // Expects a node that passed CheckShape. Fields that are absent leave the object as it is, and
    // this is what lets a referring node override just parts of a nested prefab.
    void ApplyObjectFields(GameObject* go, const nlohmann::json& node) {
        if (auto it = node.find("name"); it != node.end()) go->SetName(it->get<std::string>());
        if (auto it = node.find("tag"); it != node.end()) go->SetTag(it->get<std::string>());
        if (auto it = node.find("layer"); it != node.end()) go->SetLayer(it->get<int>());
        if (auto it = node.find("active"); it != node.end()) go->SetActive(it->get<bool>());
        Transform* t = go->transform();
        Vector3 v;
        if (auto it = node.find("position"); it != node.end() && prefab::ReadVector3(*it, v))
            t->SetLocalPosition(v);
        if (auto it = node.find("rotation"); it != node.end() && prefab::ReadVector3(*it, v))
            t->SetLocalEulerAngles(v);
        if (auto it = node.find("scale"); it != node.end()) {
            // A single number goes to the one-value Vector3 constructor, while a list sets each
            // axis.
            if (it->is_number())
                t->SetLocalScale(Vector3(it->get<float>()));
            else if (prefab::ReadVector3(*it, v))
                t->SetLocalScale(v);
        }
    }

    // A child that cannot be built is skipped and its siblings still follow, each reported under
    // its own index in the list.
    void AddChildren(GameObject* go, const nlohmann::json& node, int depth) {
        auto it = node.find("children");
        if (it == node.end()) return;
        for (size_t i = 0; i < it->size(); ++i)
            Enter("/children/" + std::to_string(i),
                  [&] { Build((*it)[i], go->transform(), depth + 1); });
    }

    // A component without a usable type is reported and skipped, and the object and its other
    // components remain.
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
        // Ownership passes to the object, so the raw pointer is kept for the settings that follow.
        Component* raw = go->AddComponent(std::move(c));
        // A wrong kind is reported but does not drop the component, which keeps its default
        // enabled state and still has its fields read.
        if (auto it = cj.find("enabled"); it != cj.end()) {
            if (it->is_boolean())
                raw->SetEnabled(it->get<bool>());
            else
                mCtx.ReportError("enabled must be true or false");
        }
        // A reader that trips over an unexpected JSON kind must not take the game down: the
        // component keeps whatever it read so far.
        try {
            const ComponentFields& fields = ComponentRegistry::FieldsOf(type);
            // The table's order, not the file's: a field may rely on one read before it.
            for (const auto& field : fields.entries())
                if (cj.contains(field.name)) fields.Read(field, *raw, cj, mCtx);
            // Runs after the whole table has been read, so a reader that throws skips this check.
            WarnUnknownFields(go, type, cj, fields);
        } catch (const std::exception& e) {
            mCtx.ReportError("component " + type + " could not be read: " + e.what());
        }
    }

    // A misspelt field would otherwise leave its default in place without a word.
    void WarnUnknownFields(GameObject* go, const std::string& type, const nlohmann::json& cj,
                           const ComponentFields& fields) {
        for (const auto& [key, value] : cj.items()) {
            // "type" and "enabled" are handled by AddComponent itself, so they are not expected in
            // the field table.
            if (key == "type" || key == "enabled" || fields.Find(key)) continue;
            LogWarning("Prefab {} object {}: {} has no field {}", mCtx.mFile, ObjectPath(go), type,
                       key);
        }
    }

    // The object's place in the instance ("Panel/Close"; the root is its own name).
    std::string ObjectPath(GameObject* go) const {
        std::string path = go->name();
        // Climbs to the instance root and leaves the root's name out. Objects above the instance,
        // such as the parent given to Instantiate, do not appear in the path.
        for (Transform* t = go->transform()->parent(); t && go != mCtx.mRoot; t = t->parent()) {
            if (t->gameObject() == mCtx.mRoot) break;
            path = t->gameObject()->name() + "/" + path;
        }
        return path;
    }

    PrefabContext& mCtx;
    std::vector<std::string> mChain;  // files being built, outermost first
    size_t mObjects = 0;
    bool mBudgetReported = false;
};

// The context must outlive RunDeferred, because deferred steps hold a reference to it. The steps
// run before Activate so that Awake and OnEnable find their references filled in.
GameObject* Instantiate(const Prefab& prefab, Transform* parent) {
    PrefabContext ctx(prefab.Path());
    SceneManager::BeginBatch();
    GameObject* root = PrefabInstantiator(ctx).Build(prefab.Root(), parent, 0);
    // Set after Build, so the outer path is applied last even when the root node stands for
    // another prefab.
    if (root) root->SetSourcePrefab(prefab.Path());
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
    if (root) root->SetSourcePrefab(prefab.Path());
    if (root) {
        // The world pose is set before the deferred steps and activation, so Awake already sees
        // the object in its final place.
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
// Reads any JSON number into T and reports a field that is not a number, null included. T may be
// narrower than the JSON value, so out is written after the range check alone.
template <class T>
bool ReadNumber(const nlohmann::json& fields, const char* key, T& out, const PrefabContext& ctx) {
    auto it = fields.find(key);
    if (it == fields.end()) return false;
    if (!it->is_number()) {
        ctx.ReportError(std::string("field ") + key + " must be a number");
        return false;
    }
    // Converting a number the target type cannot hold is undefined, so it is refused here.
    const double d = it->get<double>();
    // lowest is used because min of a floating type is its smallest positive value, which would
    // refuse zero and all negatives.
    if (!std::isfinite(d) || d < static_cast<double>(std::numeric_limits<T>::lowest()) ||
        d > static_cast<double>(std::numeric_limits<T>::max())) {
        ctx.ReportError(std::string("field ") + key + " is out of range");
        return false;
    }
    out = static_cast<T>(d);
    return true;
}

/// The field `key` as `parse(value, out)` reads it. A field that is there but does not parse
/// is reported as "field <key> must be <what>" and leaves `out` alone. False when the field is
/// missing (or null, where null means "none") or refused.
template <class T, class Parse>
bool ReadAs(const nlohmann::json& f, const char* key, T& out, const PrefabContext& ctx,
            const char* what, Parse parse, bool nullIsMissing = false) {
    // Without nullIsMissing a null goes to parse like any other value and is reported if parse
    // refuses it.
    auto it = f.find(key);
    if (it == f.end() || (nullIsMissing && it->is_null())) return false;
    // The promise that out stays unchanged rests on parse, which must write to it only on success.
    if (!parse(*it, out)) {
        ctx.ReportError(std::string("field ") + key + " must be " + what);
        return false;
    }
    return true;
}

// Meant for bool and std::string: any T other than bool is checked as a text.
template <class T>
bool ReadPlain(const nlohmann::json& v, T& out) {
    const bool ok = std::is_same_v<T, bool> ? v.is_boolean() : v.is_string();
    if (ok) out = v.get<T>();
    return ok;
}
}  // namespace

bool Read(const nlohmann::json& f, const char* key, float& out, const PrefabContext& ctx) {
    return ReadNumber(f, key, out, ctx);
}
bool Read(const nlohmann::json& f, const char* key, double& out, const PrefabContext& ctx) {
    return ReadNumber(f, key, out, ctx);
}
// The conversion cuts toward zero, so 2.7 reads as 2, while 3000000000 is refused as out of range.
bool Read(const nlohmann::json& f, const char* key, int& out, const PrefabContext& ctx) {
    return ReadNumber(f, key, out, ctx);
}

bool Read(const nlohmann::json& f, const char* key, bool& out, const PrefabContext& ctx) {
    return ReadAs(f, key, out, ctx, "true or false", ReadPlain<bool>);
}

bool Read(const nlohmann::json& f, const char* key, std::string& out, const PrefabContext& ctx) {
    return ReadAs(f, key, out, ctx, "a text", ReadPlain<std::string>);
}

bool Read(const nlohmann::json& f, const char* key, Vector2& out, const PrefabContext& ctx) {
    return ReadAs(f, key, out, ctx, "[x, y]", [](const nlohmann::json& v, Vector2& xy) {
        // Both entries are checked before out is written, so [1, "a"] leaves it untouched.
        if (!v.is_array() || v.size() != 2 || !IsFloat(v[0]) || !IsFloat(v[1])) return false;
        xy = {v[0].get<float>(), v[1].get<float>()};
        return true;
    });
}

bool ReadObjectPath(const nlohmann::json& f, const char* key, std::string& path,
                    const PrefabContext& ctx) {
    return ReadAs(f, key, path, ctx, "an object path", ReadPlain<std::string>,
                  /*nullIsMissing=*/true);
}

bool ReadObjectPaths(const nlohmann::json& f, const char* key, std::vector<std::string>& paths,
                     const PrefabContext& ctx) {
    auto it = f.find(key);
    if (it == f.end() || it->is_null()) return false;
    if (!it->is_array()) {
        ctx.ReportError(std::string("field ") + key + " must be a list of object paths");
        return false;
    }
    // Cleared once the value is known to be a list, so a refused field keeps the old paths. An
    // empty list is accepted and leaves paths empty.
    paths.clear();
    for (const auto& entry : *it) {
        // Left-out entries close up: ["a", 5, "b"] gives two paths, with "b" at index 1.
        if (entry.is_string())
            paths.push_back(entry.get<std::string>());
        else
            ctx.ReportError(std::string("field ") + key + " holds an entry that is not a path");
    }
    return true;
}

// Names must match exactly, including case, and the first match wins. With numbers set, a whole
// number is accepted only if it is one of the listed values.
bool ReadChoice(const nlohmann::json& f, const char* key,
                const std::vector<std::pair<std::string_view, int>>& names, bool numbers, int& out,
                const PrefabContext& ctx) {
    auto it = f.find(key);
    if (it == f.end()) return false;
    if (it->is_string()) {
        const std::string text = it->get<std::string>();
        for (const auto& [name, value] : names) {
            if (name == text) {
                out = value;
                return true;
            }
        }
    } else if (numbers && it->is_number_integer()) {
        // Compared as a long long because narrowing first could make 4294967296 match a choice
        // whose value is 0.
        const auto number = it->get<long long>();
        for (const auto& [name, value] : names) {
            if (value == number) {
                out = value;
                return true;
            }
        }
    }
    // Reached by an unknown name, an unlisted number and any other JSON kind alike. The message
    // lists the accepted names and shows the value as written.
    std::string allowed;
    for (const auto& [name, value] : names)
        allowed += (allowed.empty() ? "" : ", ") + std::string(name);
    ctx.ReportError(std::string("field ") + key + " must be one of " + allowed + ", not " +
                    it->dump());
    return false;
}

bool ReadVector3(const nlohmann::json& v, Vector3& out) {
    if (!v.is_array() || v.size() != 3) return false;
    for (auto& e : v)
        if (!IsFloat(e)) return false;
    out = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
    return true;
}

bool Read(const nlohmann::json& f, const char* key, Vector3& out, const PrefabContext& ctx) {
    return ReadAs(f, key, out, ctx, "[x, y, z]", ReadVector3);
}

// Takes hex text or a list of numbers. List values are used as given, without clamping, and an
// alpha that is left out becomes 1.
bool ReadColorValue(const nlohmann::json& v, Vector4& out) {
    if (v.is_string()) {
        std::string s = v.get<std::string>();
        if (s.empty() || s[0] != '#' || (s.size() != 7 && s.size() != 9)) return false;
        // Reads the two digits at i and i + 1, or gives -1 if either is not a hex digit. The
        // length check above keeps both indices inside the text.
        auto hex = [&](size_t i) -> int {
            int value = 0;
            for (size_t k = i; k < i + 2; ++k) {
                char c = s[k];
                int d = (c >= '0' && c <= '9')   ? c - '0'
                        : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                        : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                                 : -1;
                if (d < 0) return -1;
                value = value * 16 + d;
            }
            return value;
        };
        // "#ff800040" gives 255, 128, 0 and 64, stored as 1, about 0.502, 0 and about 0.251.
        int r = hex(1), g = hex(3), b = hex(5), a = s.size() == 9 ? hex(7) : 255;
        if (r < 0 || g < 0 || b < 0 || a < 0) return false;
        out = {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
        return true;
    }
    if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
        for (auto& e : v)
            if (!IsFloat(e)) return false;
        out = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(),
               v.size() == 4 ? v[3].get<float>() : 1.f};
        return true;
    }
    return false;
}

bool ReadColor(const nlohmann::json& f, const char* key, Vector4& out, const PrefabContext& ctx) {
    return ReadAs(f, key, out, ctx, "a colour (\"#rrggbb\" or [r, g, b, a])", ReadColorValue);
}

}  // namespace prefab
}  // namespace engine
