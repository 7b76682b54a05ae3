/*
 * Turns queued device events into one consistent state per frame. The Feed methods only append to
 * queues or add to the pending scroll; BeginFrame then drains them into the latched fields and key
 * bits that the getters read until its next call. An event that would cause a second transition
 * stays queued with everything behind it.
 */
#include "engine/input/Input.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

namespace {

struct PointerEvent {
    PointerPhase phase;
    Vector2 position;
    int pointerId;
};
struct KeyEvent {
    KeyCode key;
    bool down;
};

constexpr size_t kKeySlots = 512;
enum KeyBits : uint8_t { kHeld = 1, kPressed = 2, kReleased = 4 };

// Codes of 0 or below and from 512 up have no slot: reading them gives false and their events are
// dropped.
bool KeySlot(KeyCode key, size_t& slot) {
    auto v = static_cast<int32_t>(key);
    if (v <= 0 || static_cast<size_t>(v) >= kKeySlots) return false;
    slot = static_cast<size_t>(v);
    return true;
}

using KeyBitsTable = std::array<uint8_t, kKeySlots>;

bool KeyHas(const KeyBitsTable& keys, KeyCode key, uint8_t bit) {
    size_t slot = 0;
    return KeySlot(key, slot) && (keys[slot] & bit) != 0;
}

}  // namespace

struct Input::Queued {
    std::vector<PointerEvent> pointerQueue;
    std::vector<KeyEvent> keyQueue;
    float pendingScroll = 0;
    int primaryPointer = -1;
    KeyBitsTable keys{};
    OverUIPredicate overUI;
    Event<> sources;
};

Input::State::State() : queued(std::make_unique<Queued>()) {}
Input::State::~State() = default;

void Input::FeedPointer(PointerPhase phase, Vector2 position, int pointerId) {
    sState->queued->pointerQueue.push_back({phase, position, pointerId});
}

void Input::FeedScroll(float delta) {
    sState->queued->pendingScroll += delta;
}

void Input::FeedKey(KeyCode key, bool down) {
    sState->queued->keyQueue.push_back({key, down});
}

bool Input::GetKey(KeyCode key) {
    return KeyHas(sState->queued->keys, key, kHeld);
}
bool Input::GetKeyDown(KeyCode key) {
    return KeyHas(sState->queued->keys, key, kPressed);
}
bool Input::GetKeyUp(KeyCode key) {
    return KeyHas(sState->queued->keys, key, kReleased);
}

bool Input::IsPointerOverUI() {
    // An empty std::function throws when called, so the predicate is tested first.
    return sState->queued->overUI && sState->queued->overUI(sState->position);
}

void Input::SetPointerOverUIPredicate(OverUIPredicate predicate) {
    sState->queued->overUI = std::move(predicate);
}

void Input::BeginFrame() {
    State& s = *sState;
    Queued& q = *s.queued;
    // Saved before any event is applied, so pointerDelta covers all the moves of this frame
    // together.
    s.previousPosition = s.position;
    s.down = s.up = false;
    s.scroll = q.pendingScroll;
    q.pendingScroll = 0;

    // One transition per frame: the event that would make a second one waits, with everything
    // after it, for the next frame.
    bool transitioned = false;
    size_t used = 0;
    for (; used < q.pointerQueue.size(); ++used) {
        const PointerEvent& e = q.pointerQueue[used];
        if (e.phase == PointerPhase::Down) {
            if (s.held) continue;  // another finger while one is down
            if (transitioned) break;
            s.held = s.down = transitioned = true;
            q.primaryPointer = e.pointerId;
            s.position = e.position;
        } else if (e.phase == PointerPhase::Up) {
            // Only the finger that made the press can end it; other releases are consumed without
            // effect.
            if (!s.held || e.pointerId != q.primaryPointer) continue;
            // With Down and Up queued together, Down sets transitioned, so Up stops the loop at
            // used = 1 and is the first event of the next frame.
            if (transitioned) break;
            s.held = false;
            s.up = transitioned = true;
            q.primaryPointer = -1;
            s.position = e.position;
        } else if (!s.held || e.pointerId == q.primaryPointer) {
            s.position = e.position;
        }
    }
    q.pointerQueue.erase(q.pointerQueue.begin(),
                         q.pointerQueue.begin() + static_cast<ptrdiff_t>(used));

    // The pressed and released bits last one frame; only held carries over.
    for (auto& k : q.keys) k &= kHeld;
    used = 0;
    for (; used < q.keyQueue.size(); ++used) {
        size_t slot = 0;
        if (!KeySlot(q.keyQueue[used].key, slot)) continue;
        uint8_t& bits = q.keys[slot];
        bool held = (bits & kHeld) != 0;
        if (q.keyQueue[used].down == held) continue;  // repeat or stray release
        // A key that already changed this frame stops the whole queue, not just its own events,
        // which keeps the order between keys.
        if (bits & (kPressed | kReleased)) break;
        bits = q.keyQueue[used].down ? (kHeld | kPressed) : kReleased;
    }
    q.keyQueue.erase(q.keyQueue.begin(), q.keyQueue.begin() + static_cast<ptrdiff_t>(used));
}

Event<>& Input::Sources() {
    return sState->queued->sources;
}

}  // namespace engine
