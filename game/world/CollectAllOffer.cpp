#include "game/world/CollectAllOffer.h"

#include "engine/core/EngineState.h"

#include <utility>

namespace CollectAllOffer {

namespace {
// One per engine context, so a new game starts without the last one's interface.
Opener sOpener;
engine::context::Mark sMark;
}  // namespace

void SetOpener(Opener opener) {
    sOpener = std::move(opener);
    engine::context::AtEndOnce(sMark, [] { sOpener = nullptr; });
}

bool Open(BaseFactory& view) {
    return sOpener && sOpener(view);
}

}  // namespace CollectAllOffer
