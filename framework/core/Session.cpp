#include "framework/core/Session.h"

#include "engine/core/EngineState.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace Vornex::Core {

std::size_t Session::NextIndex() {
    static std::size_t next = 0;
    return next++;
}

Session& Session::MakeCurrent(void*& slot) {
    auto* session = new Session();
    slot = session;
    // Deleted while still current: a manager that reads another as it goes reads this session,
    // not a fresh one.
    engine::context::AtEnd([session] {
        delete session;
        engine::context::AboveSlot() = nullptr;
    });
    return *session;
}

Session::~Session() {
    // Newest first, including any manager a destructor makes as it goes.
    while (!mMade.empty()) Release(mMade.back());
}

void Session::Hold(std::size_t index, void* object, void (*destroy)(void*)) {
    Slot& slot = SlotOf(index);
    slot.object = object;
    slot.alive.reset();
    slot.destroy = destroy;
    mMade.push_back(index);
}

void Session::Release(std::size_t index) {
    if (index >= mSlots.size() || !mSlots[index].destroy) return;
    auto made = std::find(mMade.rbegin(), mMade.rend(), index);
    if (made != mMade.rend()) mMade.erase(std::next(made).base());
    // Emptied before the object goes, so a read from its destructor makes a new one rather
    // than handing out the dying one.
    void* object = std::exchange(mSlots[index].object, nullptr);
    void (*destroy)(void*) = std::exchange(mSlots[index].destroy, nullptr);
    destroy(object);
}

}  // namespace Vornex::Core
