// Feeds arbitrary bytes to the table parser and builds the records of three tables of
// different column kinds (numbers, enumerations, texts with placeholders) from the result.
#include "engine/core/Log.h"
#include "framework/data/D2TableMgr.h"
#include "game/data/RefMission.h"
#include "game/data/RefShop.h"
#include "game/data/RefUpgrade.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {
template <class TRecord>
void Build(const D2Table& table) {
    TRecord::cacheMap.Clear();
    D2TableMgr::LoadByTable<int, TRecord>(TRecord::cacheMap, table);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        engine::log::SetConsole(false);
        return true;
    }();
    (void)ready;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    D2Table table = D2TableMgr::LoadTableByText("fuzz", text, 2, 3);
    Build<RefShop>(table);
    Build<RefMission>(table);
    Build<RefUpgrade>(table);
    // Whatever the cells say, a record's numbers are finite: one NaN spreads into every balance.
    for (const auto& [key, upgrade] : RefUpgrade::cacheMap)
        if (!std::isfinite(upgrade->Profit) || !std::isfinite(upgrade->GrindRate)) __builtin_trap();
    return 0;
}
