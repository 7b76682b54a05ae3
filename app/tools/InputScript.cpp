#include "app/tools/InputScript.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/App.h"
#include "engine/platform/Clipboard.h"
#include "framework/core/DebugMgr.h"
#include "game/windows/VirtualJoystickWindow.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

namespace tools {

namespace {

// A tilt reaches its vector over this long (at most half its length), then holds it.
constexpr double kTiltRamp = 0.1;
constexpr int kTiltRampSteps = 3;
// The canvas width the interface is laid out for; the joystick's reach before its window exists.
constexpr float kReferenceWidth = 1080;
constexpr float kDefaultJoyRadius = 128;

}  // namespace

// Scales the joystick's radius from canvas units to pixels by the ratio of screen width to window
// width. Before the window exists, a 540 pixel wide screen gives 128 * 540 / 1080 = 64 pixels.
float JoystickReachOnScreen() {
    float screenWidth = static_cast<float>(std::max(engine::Screen::width(), 1));
    if (VirtualJoystickWindow* joy = VirtualJoystickWindow::Instance()) {
        float windowWidth = joy->WindowWidth();
        if (windowWidth > 0) return joy->JoyMoveRadius() * screenWidth / windowWidth;
    }
    return kDefaultJoyRadius * screenWidth / kReferenceWidth;
}

InputScriptPlayer::InputScriptPlayer(std::vector<InputCommand> commands)
    : mCommands(std::move(commands)) {
    // Stable, so commands with the same time keep their script order, such as a press followed at
    // once by a move. The list must not change after this: mPendingDebug keeps pointers into it.
    std::stable_sort(mCommands.begin(), mCommands.end(),
                     [](const InputCommand& a, const InputCommand& b) { return a.at < b.at; });
}

InputScriptPlayer::~InputScriptPlayer() {
    Stop();
}

void InputScriptPlayer::Start() {
    if (mHook.Active()) return;
    mHook = engine::App::AddHook(engine::FramePhase::Input,
                                 [this] { Update(engine::Time::unscaledTime()); });
}

void InputScriptPlayer::Stop() {
    // Without an active hook there is nothing to undo, so a second call, or the destructor after
    // an explicit Stop, does not log the pending entries again.
    if (!mHook.Active()) return;
    mHook.Reset();
    for (const InputCommand* c : mPendingDebug)
        engine::LogError("Input script line {}: the debug menu never came up for '{}'", c->line,
                         c->label);
    mPendingDebug.clear();
}

// All three stages must be empty: a command already taken from the list may still have events
// waiting, for instance the release at the end of a long drag.
bool InputScriptPlayer::Finished() const {
    return mNext >= mCommands.size() && mEvents.Finished() && mPendingDebug.empty();
}

void InputScriptPlayer::Update(double now) {
    // Frame times are sums of float deltas; a command due "at 0.5" must not slip a frame.
    constexpr double kDueSlack = 1e-6;
    while (mNext < mCommands.size() && mCommands[mNext].at <= now + kDueSlack)
        Schedule(mCommands[mNext++]);
    RunDebugEntries();
    mEvents.FeedDue(now);
}

void InputScriptPlayer::Schedule(const InputCommand& c) {
    using Kind = InputCommand::Kind;
    const int w = engine::Screen::width(), h = engine::Screen::height();
    const engine::Vector2 from = c.from.Resolve(w, h);
    switch (c.kind) {
        case Kind::Press:
            mEvents.Press(c.at, from);
            break;
        case Kind::Move:
            mEvents.Move(c.at, from);
            break;
        case Kind::Release:
            mEvents.Release(c.at, from);
            break;
        case Kind::Tap:
            mEvents.Tap(c.at, from, c.seconds);
            break;
        case Kind::Drag:
            mEvents.Drag(c.at, from, c.to.Resolve(w, h), c.seconds);
            break;
        case Kind::Key:
            mEvents.Key(c.at, c.key, c.down);
            break;
        case Kind::Joystick: {
            // Held like a thumb: down, out to the tilt (screen rows grow downwards), held, up.
            engine::Vector2 start =
                c.hasFrom ? from
                          : engine::Vector2(static_cast<float>(w) / 2, static_cast<float>(h) / 2);
            engine::Vector2 end =
                start + engine::Vector2(c.tilt.x, -c.tilt.y) * JoystickReachOnScreen();
            double ramp = std::min(kTiltRamp, c.seconds / 2);
            mEvents.Press(c.at, start);
            for (int i = 1; i <= kTiltRampSteps; ++i) {
                float t = static_cast<float>(i) / kTiltRampSteps;
                mEvents.Move(c.at + ramp * t, start + (end - start) * t);
            }
            mEvents.Release(c.at + c.seconds, end);
            break;
        }
        case Kind::Debug:
            mPendingDebug.push_back(&c);
            break;
        case Kind::Clipboard: {
            // What a player copied elsewhere (a save text from a chat) before pasting it here.
            std::ifstream in(c.label, std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            if (!in)
                engine::LogError("Input script line {}: cannot read {}", c.line, c.label);
            else
                engine::Clipboard::SetText(text.str());
            break;
        }
    }
}

void InputScriptPlayer::RunDebugEntries() {
    auto* debug = Vornex::Core::DebugMgr::Instance();
    // The launcher registers the entries one tick after the managers start.
    if (!debug || debug->Menus().empty()) return;
    while (!mPendingDebug.empty()) {
        const InputCommand* c = mPendingDebug.front();
        // Taken off the queue before the lookup, so an unknown label is logged once and the
        // entries behind it still run.
        mPendingDebug.pop_front();
        const auto& menus = debug->Menus();
        auto it = std::find_if(menus.begin(), menus.end(),
                               [&](const auto& m) { return m.first == c->label; });
        if (it == menus.end()) {
            engine::LogError("Input script line {}: the debug menu has no entry '{}'", c->line,
                             c->label);
            continue;
        }
        engine::LogInfo("Input script line {}: debug menu '{}'", c->line, c->label);
        // Copied first: an entry may register or clear entries.
        auto action = it->second;
        if (action) action();
    }
}

}  // namespace tools
