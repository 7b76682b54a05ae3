#pragma once
// Loads tables into record maps. Each table load is a routine that asks the asset manager for
// "refdata/<table>", parses it and builds its records, then waits until no table load is
// pending; a missing table leaves its map empty and the start-up goes on.
#include "engine/core/EngineState.h"
#include "engine/core/Log.h"
#include "engine/routine/Routine.h"
#include "framework/core/Singleton.h"
#include "framework/data/D2TableMgr.h"
#include "framework/data/LocalAssetMgr.h"
#include "framework/data/ParseValue.h"
#include "framework/data/TableName.h"

template <class T>
class BaseRefDataMgr : public Singleton<T> {
public:
    /// Table loads requested and not finished yet, across all tables.
    static inline int pendings = 0;

    template <class TKey, class TValue, class TMap>
    engine::Routine Co_LoadGeneric(TMap& target) {
        ++pendings;
        // A load left unfinished by an engine context that ended holds nothing up in the next.
        engine::context::AtEndOnce(sPendingsMark, [] { pendings = 0; });
        LoadInto<TKey, TValue>(target, [] { --pendings; });
        while (pendings > 0) co_await engine::NextFrame{};
    }

    /// As Co_LoadGeneric, all within the call.
    template <class TKey, class TValue, class TMap>
    void LoadGeneric(TMap& target) {
        engine::LogInfo("LoadTable:<{}> start ...", TableNameOf<TValue>());
        LoadInto<TKey, TValue>(target, [] {});
    }

    template <ParsableValue V>
    static std::optional<V> ParseValue(std::string_view text) {
        return ::ParseValue<V>(text);
    }

private:
    static inline engine::context::Mark sPendingsMark;

    template <class TKey, class TValue, class TMap, class Done>
    static void LoadInto(TMap& target, Done done) {
        LocalAssetMgr::Instance().Load_RefData(
            TableNameOf<TValue>(), [&target, &done](std::shared_ptr<const engine::TextAsset> text) {
                D2Table table = D2TableMgr::LoadTable(text, 2, 3);
                if (D2TableMgr::LoadByTable<TKey, TValue>(target, table)) done();
            });
    }
};
