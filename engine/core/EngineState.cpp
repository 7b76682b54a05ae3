/*
 * Keeps a list of cleanup callbacks for each context, held in a StateSlot so that an inner context
 * fills its own list and the outer one comes back afterwards. AtEnd appends, AtEndOnce filters
 * repeats by comparing the address of the current list with its mark, and RunTeardowns drains from
 * the back.
 */
#include "engine/core/EngineState.h"

#include "engine/core/Log.h"

#include <exception>
#include <vector>

namespace engine::context {
namespace {

struct Teardowns {
    std::vector<std::function<void()>> pending;
    void* above = nullptr;
};

StateSlot<Teardowns> gTeardowns;

}  // namespace

void AtEnd(std::function<void()> teardown) {
    if (teardown) gTeardowns->pending.push_back(std::move(teardown));
}

void AtEndOnce(Mark& mark, std::function<void()> teardown) {
    const void* current = &*gTeardowns;
    if (mark.context == current || !teardown) return;
    mark.context = current;
    Mark* slot = &mark;
    AtEnd([slot, teardown = std::move(teardown)] {
        // Cleared first: a slot the teardown itself refills arms again.
        slot->context = nullptr;
        teardown();
    });
}

void*& AboveSlot() {
    return gTeardowns->above;
}

void RunTeardowns() {
    auto& pending = gTeardowns->pending;
    while (!pending.empty()) {
        // Taken off the list before the call, since a teardown may push onto this same vector.
        auto teardown = std::move(pending.back());
        pending.pop_back();
        try {
            teardown();
        } catch (const std::exception& e) {
            LogError("Context teardown failed: {}", e.what());
        }
    }
}

std::unique_ptr<ModuleState> NewTeardownState() {
    return gTeardowns.InstallFresh();
}

}  // namespace engine::context
