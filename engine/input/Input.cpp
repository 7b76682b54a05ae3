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

std::vector<PointerEvent> sPointerQueue;
std::vector<KeyEvent> sKeyQueue;
float sPendingScroll = 0;
int sPrimaryPointer = -1;
std::array<uint8_t, kKeySlots> sKeys{};
Input::OverUIPredicate sOverUI;

bool KeySlot(KeyCode key, size_t& slot) {
    auto v = static_cast<int32_t>(key);
    if (v <= 0 || static_cast<size_t>(v) >= kKeySlots) return false;
    slot = static_cast<size_t>(v);
    return true;
}

bool KeyHas(KeyCode key, uint8_t bit) {
    size_t slot = 0;
    return KeySlot(key, slot) && (sKeys[slot] & bit) != 0;
}

}  // namespace

void Input::FeedPointer(PointerPhase phase, Vector2 position, int pointerId) {
    sPointerQueue.push_back({phase, position, pointerId});
}

void Input::FeedScroll(float delta) {
    sPendingScroll += delta;
}

void Input::FeedKey(KeyCode key, bool down) {
    sKeyQueue.push_back({key, down});
}

bool Input::GetKey(KeyCode key) {
    return KeyHas(key, kHeld);
}
bool Input::GetKeyDown(KeyCode key) {
    return KeyHas(key, kPressed);
}
bool Input::GetKeyUp(KeyCode key) {
    return KeyHas(key, kReleased);
}

bool Input::IsPointerOverUI() {
    return sOverUI && sOverUI(sState.position);
}

void Input::SetPointerOverUIPredicate(OverUIPredicate predicate) {
    sOverUI = std::move(predicate);
}

void Input::BeginFrame() {
    State& s = sState;
    s.previousPosition = s.position;
    s.down = s.up = false;
    s.scroll = sPendingScroll;
    sPendingScroll = 0;

    // One transition per frame: the event that would make a second one waits, with everything
    // after it, for the next frame.
    bool transitioned = false;
    size_t used = 0;
    for (; used < sPointerQueue.size(); ++used) {
        const PointerEvent& e = sPointerQueue[used];
        if (e.phase == PointerPhase::Down) {
            if (s.held) continue;  // another finger while one is down
            if (transitioned) break;
            s.held = s.down = transitioned = true;
            sPrimaryPointer = e.pointerId;
            s.position = e.position;
        } else if (e.phase == PointerPhase::Up) {
            if (!s.held || e.pointerId != sPrimaryPointer) continue;
            if (transitioned) break;
            s.held = false;
            s.up = transitioned = true;
            sPrimaryPointer = -1;
            s.position = e.position;
        } else if (!s.held || e.pointerId == sPrimaryPointer) {
            s.position = e.position;
        }
    }
    sPointerQueue.erase(sPointerQueue.begin(),
                        sPointerQueue.begin() + static_cast<ptrdiff_t>(used));

    for (auto& k : sKeys) k &= kHeld;
    used = 0;
    for (; used < sKeyQueue.size(); ++used) {
        size_t slot = 0;
        if (!KeySlot(sKeyQueue[used].key, slot)) continue;
        uint8_t& bits = sKeys[slot];
        bool held = (bits & kHeld) != 0;
        if (sKeyQueue[used].down == held) continue;  // repeat or stray release
        if (bits & (kPressed | kReleased)) break;
        bits = sKeyQueue[used].down ? (kHeld | kPressed) : kReleased;
    }
    sKeyQueue.erase(sKeyQueue.begin(), sKeyQueue.begin() + static_cast<ptrdiff_t>(used));
}

Event<>& Input::Sources() {
    static Event<> sources;
    return sources;
}

void Input::Reset() {
    sState = State{};
    sPointerQueue.clear();
    sKeyQueue.clear();
    sPendingScroll = 0;
    sPrimaryPointer = -1;
    sKeys.fill(0);
    sOverUI = nullptr;
}

}  // namespace engine
