/*
 * Queues one load routine per table, then runs them one after another on CoDelegator, sending a
 * progress message after each so that listeners can follow the loading.
 */
#include "game/data/RefDataMgr.h"

#include "engine/core/Log.h"
#include "framework/core/CoDelegator.h"
#include "framework/core/Send.h"
#include "game/data/RefAchievement.h"
#include "game/data/RefFactory.h"
#include "game/data/RefFloor.h"
#include "game/data/RefHero.h"
#include "game/data/RefLayout.h"
#include "game/data/RefMission.h"
#include "game/data/RefShop.h"
#include "game/data/RefSpin.h"
#include "game/data/RefTipGift.h"
#include "game/data/RefTipGuide.h"
#include "game/data/RefTipNews.h"
#include "game/data/RefUpgrade.h"

#include <vector>

namespace {
// Binds a record type to its own static cacheMap, keyed by int, so a further table needs only its
// include and one more line in Init.
template <class TValue>
engine::Routine LoadTable(RefDataMgr& mgr) {
    return mgr.Co_LoadGeneric<int, TValue>(TValue::cacheMap);
}
}  // namespace

engine::Routine RefDataMgr::Init() {
    engine::LogInfo("RefDataMgr Init Start!!!");
    std::vector<engine::Routine> loaders;
    loaders.push_back(LoadTable<RefSpin>(*this));
    loaders.push_back(LoadTable<RefFactory>(*this));
    loaders.push_back(LoadTable<RefFloor>(*this));
    loaders.push_back(LoadTable<RefHero>(*this));
    loaders.push_back(LoadTable<RefLayout>(*this));
    loaders.push_back(LoadTable<RefTipGift>(*this));
    loaders.push_back(LoadTable<RefTipNews>(*this));
    loaders.push_back(LoadTable<RefTipGuide>(*this));
    loaders.push_back(LoadTable<RefMission>(*this));
    loaders.push_back(LoadTable<RefAchievement>(*this));
    loaders.push_back(LoadTable<RefShop>(*this));
    loaders.push_back(LoadTable<RefUpgrade>(*this));
    // The loading screen's bar follows the tables, the one long step of start-up.
    for (size_t i = 0; i < loaders.size(); ++i) {
        // Each routine is handed over only when the one before has finished, so the tables
        // complete in list order.
        engine::RoutineHandle handle = CoDelegator::Coroutine(std::move(loaders[i]));
        co_await handle;
        // Counts the table just finished: of twelve, the first gives 1/12, about 0.08, and the
        // last exactly 1. Without the casts, integer division would give 0 until the end.
        float progress = static_cast<float>(i + 1) / static_cast<float>(loaders.size());
        Send::SendMsg(SendType::LoadingProgress, {progress});
    }
    engine::LogInfo("RefDataMgr Init End!!!");
    co_await engine::NextFrame{};
}
