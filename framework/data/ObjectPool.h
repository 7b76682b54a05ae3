#pragma once
// Reuses instantiated scene objects by template name. An object handed out is named
// "<template>(Clone)"; recycling deactivates it and lists it under its current name, so the
// next Get of that template takes it back instead of instantiating again. Templates are
// loaded once per name (through LocalAssetMgr::Load_Prefab, from "Prefab/<folder>/<name>").
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "framework/core/Singleton.h"

#include <concepts>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class ObjectPool : public Singleton<ObjectPool> {
public:
    /// Inactive objects ready for reuse, by instance name.
    std::unordered_map<std::string, std::vector<engine::Ref<engine::GameObject>>> poolDic;
    /// Templates already loaded, by template name.
    std::unordered_map<std::string, std::shared_ptr<engine::Prefab>> GODic;
    /// Emptied by Clear; nothing else uses it.
    std::unordered_map<std::string, std::vector<engine::Ref<engine::GameObject>>> allPoolDic;
    /// Parent of recycled objects: the scene object "Pool" made by Init.
    engine::Ref<engine::Transform> poolTrans;

    /// Creates the scene object "Pool".
    void Init();

    engine::GameObject* Get(const std::string& name, engine::Transform* parent, bool reset = false);
    // Exactly bool: a text second argument must pick the folder overload, not convert to bool.
    template <std::same_as<bool> B = bool>
    engine::GameObject* Get(const std::string& name, B reset = false) {
        return GetGO({}, name, poolTrans.Get(), reset);
    }
    engine::GameObject* Get(const std::string& folder, const std::string& name,
                            engine::Transform* parent, bool reset = false);
    engine::GameObject* Get(const std::string& folder, const std::string& name, bool reset = false);
    /// A pooled "<name>(Clone)" moved under parent (world position kept), else a new instance
    /// of the template; with reset its local position and rotation are zeroed. Activated.
    /// Null when the template cannot be loaded. An empty folder means none.
    engine::GameObject* GetGO(const std::string& folder, const std::string& name,
                              engine::Transform* parent, bool reset);

    /// Lists the object for reuse, moves it under "Pool" when resetParent, and deactivates it.
    engine::GameObject* Recycle(engine::GameObject* go, bool resetParent = true);

    engine::Transform* PoolTrans() const { return poolTrans.Get(); }
    engine::Transform* GetTrans() const { return poolTrans.Get(); }
    /// Empties the maps; the objects themselves stay in the scene.
    void Clear();
};
