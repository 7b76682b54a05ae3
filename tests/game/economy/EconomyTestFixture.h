#pragma once
// A clean economy for each test: an in-memory preference store, the shipped factory, floor and
// layout, research and shop tables, the wall clock frozen at a known second, and a fresh DataMgr on
// its scene object. Reload() rebuilds the models from the same store, as a restart of the game
// would. Kept beside the economy tests: the shared support folder links into programs without the
// game.
#include <algorithm>
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "engine/scene/GameObject.h"
#include "engine/store/PlayerPrefs.h"
#include "framework/core/Send.h"
#include "game/data/RefDataMgr.h"
#include "game/data/RefFactory.h"
#include "game/data/RefFloor.h"
#include "game/data/RefLayout.h"
#include "game/data/RefShop.h"
#include "game/data/RefUpgrade.h"
#include "game/economy/DataMgr.h"
#include "game/economy/FactoryMgr.h"
#include "game/economy/ShopMgr.h"
#include "game/economy/UpgradeMgr.h"
#include "game/goals/AchievementMgr.h"
#include "game/goals/MissionMgr.h"
#include "support/SceneFixture.h"

#include <utility>
#include <vector>

namespace gs::test {

/// Records every message of the given ids, in arrival order.
class MsgRecorder {
public:
    explicit MsgRecorder(std::vector<SendType> ids);
    ~MsgRecorder();
    MsgRecorder(const MsgRecorder&) = delete;
    MsgRecorder& operator=(const MsgRecorder&) = delete;

    const std::vector<std::pair<SendType, MsgPayload>>& Received() const { return mReceived; }
    int Count(SendType id) const;
    void Clear() { mReceived.clear(); }

private:
    std::vector<SendType> mIds;
    std::vector<std::pair<SendType, MsgPayload>> mReceived;
    std::vector<BroadcastCallBack> mCallbacks;
};

class EconomyFixture : public testsupport::SceneFixture {
protected:
    /// 2026-01-01 00:00:00 UTC.
    static constexpr double kClockStart = 1767225600.0;

    void SetUp() override;

    /// A new DataMgr and new factory models loaded from the current store.
    void Reload();
    DataMgr& Data();
    FactoryMgr& Factories() { return FactoryMgr::Instance(); }
    FactoryInfo& Factory(int id) { return *FactoryMgr::Instance().GetFactoryInfo(id); }
    /// Balances as a save would hold them.
    void SetCoins(double coins) { Data().KeyCoinProp->SetVal(coins); }
    void SetDiamonds(double diamonds) { Data().KeyDiamondProp->SetVal(diamonds); }
    /// One frame of game time without the app loop.
    static void Step(float dt);

private:
    void CreateModels();
    void DestroyModels();
};

inline MsgRecorder::MsgRecorder(std::vector<SendType> ids) : mIds(std::move(ids)) {
    for (SendType id : mIds) {
        // One receiver per id so the recorder knows which id arrived.
        BroadcastCallBack callback(
            [this, id](const MsgPayload& payload) { mReceived.emplace_back(id, payload); });
        mCallbacks.push_back(callback);
        Send::RegisterMsg(id, callback);
    }
}

inline MsgRecorder::~MsgRecorder() {
    for (size_t i = 0; i < mIds.size(); ++i) Send::UnregisterMsg(mIds[i], mCallbacks[i]);
}

inline int MsgRecorder::Count(SendType id) const {
    return static_cast<int>(std::count_if(mReceived.begin(), mReceived.end(),
                                          [id](const auto& entry) { return entry.first == id; }));
}

inline void EconomyFixture::SetUp() {
    SceneFixture::SetUp();
    engine::WallClock::Set(kClockStart);
    RefDataMgr::Instance().LoadGeneric<int, RefFactory>(RefFactory::cacheMap);
    RefDataMgr::Instance().LoadGeneric<int, RefFloor>(RefFloor::cacheMap);
    RefDataMgr::Instance().LoadGeneric<int, RefLayout>(RefLayout::cacheMap);
    RefDataMgr::Instance().LoadGeneric<int, RefUpgrade>(RefUpgrade::cacheMap);
    RefDataMgr::Instance().LoadGeneric<int, RefShop>(RefShop::cacheMap);
    app();
    CreateModels();
}

inline void EconomyFixture::Reload() {
    DestroyModels();
    CreateModels();
}

inline DataMgr& EconomyFixture::Data() {
    return *DataMgr::Instance();
}

inline void EconomyFixture::Step(float dt) {
    engine::Time::BeginFrame(dt);
}

inline void EconomyFixture::CreateModels() {
    engine::GameObject::Create("DataMgr")->AddComponent<DataMgr>()->Init();
    FactoryMgr::Instance().Init();
    UpgradeMgr::Instance().InitDic();
    ShopMgr::Instance().Init();
}

inline void EconomyFixture::DestroyModels() {
    // The goal managers hold listeners on the data manager and the floors observe the
    // achievement bonus: they go with the models they are tied to.
    MissionMgr::DestroyInstance();
    AchievementMgr::DestroyInstance();
    FactoryMgr::DestroyInstance();
    UpgradeMgr::DestroyInstance();
    ShopMgr::DestroyInstance();
    if (DataMgr* data = DataMgr::Instance()) engine::DestroyImmediate(data->gameObject());
    DataMgr::SetInstance(nullptr);
}

}  // namespace gs::test
