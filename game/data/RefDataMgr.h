#pragma once
// The game's table loader: the twelve balancing tables, one per frame, in a fixed order.
#include "engine/routine/Routine.h"
#include "framework/data/BaseRefDataMgr.h"

class RefDataMgr : public BaseRefDataMgr<RefDataMgr> {
public:
    /// Routine: logs "RefDataMgr Init Start!!!", loads every table (each load waited for in
    /// turn), logs "RefDataMgr Init End!!!" and ends one frame later. Run it on CoDelegator.
    engine::Routine Init();
};
