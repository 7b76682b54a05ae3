/*
 * Turns a JSON list of paths into references in two stages. The list is checked and sized at once,
 * while the objects are looked up in a deferred step; list and context must both outlive that
 * step, which holds them by reference.
 */
#pragma once
// Reading lists of object references from a template: each entry is a path from the template's
// root, resolved once the whole tree exists, like a single reference.
#include "engine/scene/Prefab.h"

#include <string>
#include <vector>

namespace world {

template <class T>
void ReadRefList(const nlohmann::json& fields, const char* key, std::vector<engine::Ref<T>>& out,
                 engine::PrefabContext& ctx) {
    auto it = fields.find(key);
    // A missing or null field leaves the caller's list as it was.
    if (it == fields.end() || it->is_null()) return;
    if (!it->is_array()) {
        ctx.ReportError(std::string("field ") + key + " must be a list of object paths");
        return;
    }
    out.clear();
    std::vector<std::string> paths;
    for (const auto& entry : *it) {
        if (!entry.is_string()) {
            ctx.ReportError(std::string("field ") + key + " holds an entry that is not a path");
            // A skipped entry leaves no gap: three entries with a bad second one give a list of
            // two.
            continue;
        }
        paths.push_back(entry.get<std::string>());
    }
    // Sized before the deferral, so an entry whose object is missing keeps its place as a default
    // reference.
    out.resize(paths.size());
    ctx.Defer([&out, paths, &ctx, key = std::string(key)] {
        for (size_t i = 0; i < paths.size(); ++i) {
            engine::GameObject* go = ctx.FindByPath(paths[i]);
            if (!go) {
                ctx.ReportError("field " + key + " names a missing object " + paths[i]);
                continue;
            }
            if constexpr (std::is_same_v<T, engine::GameObject>) {
                out[i] = engine::Ref<T>(go);
            } else {
                T* c = go->template GetComponent<T>();
                if (!c)
                    ctx.ReportError("field " + key + ": object " + paths[i] +
                                    " lacks the component");
                out[i] = engine::Ref<T>(c);
            }
        }
    });
}

}  // namespace world
