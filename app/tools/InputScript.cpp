#include "app/tools/InputScript.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/NumberFormat.h"
#include "engine/core/Time.h"
#include "engine/platform/App.h"
#include "framework/core/DebugMgr.h"
#include "game/windows/VirtualJoystickWindow.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

namespace tools {

namespace {

constexpr double kDefaultTapHold = 0.05;
// A tilt reaches its vector over this long (at most half its length), then holds it.
constexpr double kTiltRamp = 0.1;
constexpr int kTiltRampSteps = 3;
// The canvas width the interface is laid out for; the joystick's reach before its window exists.
constexpr float kReferenceWidth = 1080;
constexpr float kDefaultJoyRadius = 128;

struct Words {
    std::vector<std::string> words;
    std::string rest;  // the text after the first word, trimmed
};

std::string Trim(std::string_view s) {
    size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string_view::npos) return {};
    size_t e = s.find_last_not_of(" \t\r");
    return std::string(s.substr(b, e - b + 1));
}

Words Split(std::string_view line) {
    Words out;
    // A word that starts with '#' begins a comment.
    std::string text;
    bool inWord = false;
    for (size_t i = 0; i < line.size(); ++i) {
        char ch = line[i];
        bool space = ch == ' ' || ch == '\t' || ch == '\r';
        if (!inWord && ch == '#') break;
        inWord = !space;
        text.push_back(ch);
    }
    std::istringstream in(text);
    for (std::string w; in >> w;) out.words.push_back(w);
    if (!out.words.empty()) {
        size_t first = text.find(out.words.front());
        out.rest = Trim(std::string_view(text).substr(first + out.words.front().size()));
    }
    return out;
}

bool Number(const std::string& text, double& out) {
    return text.find(',') == std::string::npos && engine::NumberFormat::TryParseDouble(text, out) &&
           std::isfinite(out);
}

bool Coord(const std::string& text, ScriptCoord& out) {
    std::string digits = text;
    out.percent = !digits.empty() && digits.back() == '%';
    if (out.percent) digits.pop_back();
    double v = 0;
    if (!Number(digits, v)) return false;
    out.value = static_cast<float>(v);
    return true;
}

class LineParser {
public:
    LineParser(int line, const std::vector<std::string>& words) : mLine(line), mWords(words) {}

    bool Seconds(size_t i, double& out, bool positive) {
        if (!Number(mWords[i], out) || out < 0 || (positive && out == 0))
            return Fail("'" + mWords[i] + "' is not " +
                        (positive ? "a time in seconds above 0" : "a time in seconds (0 or more)"));
        return true;
    }
    bool Point(size_t i, ScriptPoint& out) {
        if (!Coord(mWords[i], out.x)) return Fail("'" + mWords[i] + "' is not a coordinate");
        if (!Coord(mWords[i + 1], out.y))
            return Fail("'" + mWords[i + 1] + "' is not a coordinate");
        return true;
    }
    bool Fail(const std::string& what) {
        mError = "line " + std::to_string(mLine) + ": " + what;
        return false;
    }
    bool Usage(const std::string& usage) { return Fail("expects '" + usage + "'"); }
    const std::string& error() const { return mError; }

private:
    int mLine;
    const std::vector<std::string>& mWords;
    std::string mError;
};

}  // namespace

engine::Vector2 ScriptPoint::Resolve(int screenWidth, int screenHeight) const {
    auto one = [](ScriptCoord c, int size) {
        return c.percent ? c.value / 100.f * static_cast<float>(size) : c.value;
    };
    return {one(x, screenWidth), one(y, screenHeight)};
}

engine::KeyCode KeyByName(std::string_view name) {
    using engine::KeyCode;
    static const std::map<std::string, KeyCode, std::less<>> named = {
        {"up", KeyCode::UpArrow},
        {"down", KeyCode::DownArrow},
        {"left", KeyCode::LeftArrow},
        {"right", KeyCode::RightArrow},
        {"space", KeyCode::Space},
        {"return", KeyCode::Return},
        {"enter", KeyCode::Return},
        {"escape", KeyCode::Escape},
        {"tab", KeyCode::Tab},
        {"backspace", KeyCode::Backspace},
        {"delete", KeyCode::Delete},
        {"lshift", KeyCode::LeftShift},
        {"rshift", KeyCode::RightShift},
        {"lctrl", KeyCode::LeftControl},
        {"rctrl", KeyCode::RightControl},
        {"lalt", KeyCode::LeftAlt},
        {"ralt", KeyCode::RightAlt}};
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (auto it = named.find(lower); it != named.end()) return it->second;
    if (lower.size() == 1 &&
        ((lower[0] >= 'a' && lower[0] <= 'z') || (lower[0] >= '0' && lower[0] <= '9')))
        return static_cast<KeyCode>(lower[0]);
    if (lower.size() >= 2 && lower[0] == 'f') {
        int64_t n = 0;
        if (engine::NumberFormat::TryParseInt64(lower.substr(1), n) && n >= 1 && n <= 12)
            return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + static_cast<int>(n) - 1);
    }
    return KeyCode::None;
}

InputScriptParse ParseInputScript(std::string_view text) {
    using Kind = InputCommand::Kind;
    InputScriptParse result;
    double cursor = 0;
    int lineNo = 0;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNo;
        Words w = Split(line);
        if (w.words.empty()) {
            if (end == text.size()) break;
            continue;
        }
        const std::vector<std::string>& a = w.words;
        const std::string& name = a[0];
        LineParser p(lineNo, a);
        InputCommand c;
        c.line = lineNo;
        c.at = cursor;
        bool ok = true;
        bool command = true;
        if (name == "wait") {
            command = false;
            double s = 0;
            ok = a.size() == 2 ? p.Seconds(1, s, false) : p.Usage("wait SECONDS");
            if (ok) cursor += s;
        } else if (name == "at") {
            command = false;
            double s = 0;
            ok = a.size() == 2 ? p.Seconds(1, s, false) : p.Usage("at SECONDS");
            if (ok && s + 1e-9 < cursor)
                ok = p.Fail("at " + a[1] + " is earlier than the script's time " +
                            engine::NumberFormat::General(cursor));
            if (ok) cursor = std::max(cursor, s);
        } else if (name == "press" || name == "move" || name == "release") {
            c.kind = name == "press" ? Kind::Press : name == "move" ? Kind::Move : Kind::Release;
            ok = a.size() == 3 ? p.Point(1, c.from) : p.Usage(name + " X Y");
        } else if (name == "tap") {
            c.kind = Kind::Tap;
            c.seconds = kDefaultTapHold;
            ok = a.size() == 3 || a.size() == 4 ? p.Point(1, c.from) : p.Usage("tap X Y [HOLD]");
            if (ok && a.size() == 4) ok = p.Seconds(3, c.seconds, false);
            if (ok) cursor += c.seconds;
        } else if (name == "drag") {
            c.kind = Kind::Drag;
            ok = a.size() == 6
                     ? p.Point(1, c.from) && p.Point(3, c.to) && p.Seconds(5, c.seconds, true)
                     : p.Usage("drag X1 Y1 X2 Y2 SECONDS");
            if (ok) cursor += c.seconds;
        } else if (name == "key") {
            c.kind = Kind::Key;
            ok = a.size() == 3 && (a[1] == "down" || a[1] == "up") ? true
                                                                   : p.Usage("key down|up NAME");
            if (ok) {
                c.down = a[1] == "down";
                c.key = KeyByName(a[2]);
                if (c.key == engine::KeyCode::None) ok = p.Fail("unknown key '" + a[2] + "'");
            }
        } else if (name == "joystick") {
            c.kind = Kind::Joystick;
            double dx = 0, dy = 0;
            ok = a.size() == 4 || a.size() == 6;
            if (!ok) {
                p.Usage("joystick DX DY SECONDS [X Y]");
            } else if (!Number(a[1], dx) || !Number(a[2], dy)) {
                ok = p.Fail("'" + a[1] + " " + a[2] + "' is not a joystick vector");
            } else {
                c.tilt = {static_cast<float>(dx), static_cast<float>(dy)};
                ok = p.Seconds(3, c.seconds, true);
                if (ok && a.size() == 6) ok = p.Point(4, c.from);
                c.hasFrom = a.size() == 6;
            }
            if (ok) cursor += c.seconds;
        } else if (name == "debug") {
            c.kind = Kind::Debug;
            c.label = w.rest;
            if (c.label.empty()) ok = p.Usage("debug LABEL");
        } else {
            ok = p.Fail("unknown command '" + name + "'");
        }
        if (!ok) {
            result.error = p.error();
            result.commands.clear();
            return result;
        }
        if (command) result.commands.push_back(std::move(c));
        if (end == text.size()) break;
    }
    result.ok = true;
    return result;
}

InputScriptParse LoadInputScript(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        InputScriptParse r;
        r.error = "cannot read " + file.string();
        return r;
    }
    std::stringstream text;
    text << in.rdbuf();
    InputScriptParse r = ParseInputScript(text.str());
    if (!r.ok) r.error = file.string() + ", " + r.error;
    return r;
}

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
    if (!mHook.Active()) return;
    mHook.Reset();
    for (const InputCommand* c : mPendingDebug)
        engine::LogError("Input script line {}: the debug menu never came up for '{}'", c->line,
                         c->label);
    mPendingDebug.clear();
}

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
    }
}

void InputScriptPlayer::RunDebugEntries() {
    auto* debug = Vornex::Core::DebugMgr::Instance();
    // The launcher registers the entries one tick after the managers start.
    if (!debug || debug->Menus().empty()) return;
    while (!mPendingDebug.empty()) {
        const InputCommand* c = mPendingDebug.front();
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
