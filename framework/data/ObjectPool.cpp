/*
 * Hands out scene objects and takes them back for reuse. The Get overloads all end in GetGO, which
 * tries poolDic, then a template cached in GODic, then a fresh load; Recycle is what fills
 * poolDic. The two sides meet on the object's name, so an object renamed while in use is listed
 * under another key. Init must come first for poolTrans to refer to "Pool".
 */
#include "framework/data/ObjectPool.h"

#include "framework/data/LocalAssetMgr.h"

void ObjectPool::Init() {
    poolTrans = engine::GameObject::Create("Pool")->transform();
}

engine::GameObject* ObjectPool::Get(const std::string& name, engine::Transform* parent,
                                    bool reset) {
    return GetGO({}, name, parent, reset);
}

engine::GameObject* ObjectPool::Get(const std::string& folder, const std::string& name,
                                    engine::Transform* parent, bool reset) {
    return GetGO(folder, name, parent, reset);
}

engine::GameObject* ObjectPool::Get(const std::string& folder, const std::string& name,
                                    bool reset) {
    return GetGO(folder, name, poolTrans.Get(), reset);
}

engine::GameObject* ObjectPool::GetGO(const std::string& folder, const std::string& name,
                                      engine::Transform* parent, bool reset) {
    // The folder is in neither this key nor the GODic key, so template names must be unique across
    // folders.
    const std::string key = name + "(Clone)";
    engine::GameObject* go = nullptr;
    if (auto it = poolDic.find(key); it != poolDic.end()) {
        auto& list = it->second;
        // An entry whose object was destroyed meanwhile (a scene switch) is dropped, not reused.
        while (!list.empty() && !go) {
            // Entries are taken from the front, so the object recycled longest ago is reused
            // first.
            go = list.front().Get();
            list.erase(list.begin());
        }
        if (go) go->transform()->SetParent(parent, true);
    }
    if (!go) {
        std::shared_ptr<engine::Prefab> prefab;
        if (auto it = GODic.find(name); it != GODic.end()) {
            prefab = it->second;
        } else {
            prefab =
                LocalAssetMgr::Instance().Load_Prefab(folder.empty() ? name : folder + "/" + name);
            // Nothing is cached on failure, so the next Get tries the load again.
            if (!prefab) return nullptr;
            GODic[name] = prefab;
        }
        go = engine::Instantiate(*prefab, parent);
        if (!go) return nullptr;
    }
    // Recycle lists objects by name, so a new instance must carry exactly the key looked up above.
    go->SetName(key);
    if (reset) {
        go->transform()->SetLocalPosition({0, 0, 0});
        go->transform()->SetLocalEulerAngles({0, 0, 0});
    }
    go->SetActive(true);
    return go;
}

engine::GameObject* ObjectPool::Recycle(engine::GameObject* go, bool resetParent) {
    if (!go) return nullptr;
    // Recycle an object once per Get: duplicates are not filtered, and two entries would let two
    // Gets return the same object.
    poolDic[go->name()].emplace_back(go);
    if (resetParent) go->transform()->SetParent(poolTrans.Get(), true);
    go->SetActive(false);
    return go;
}

void ObjectPool::Clear() {
    poolDic.clear();
    GODic.clear();
    allPoolDic.clear();
}
