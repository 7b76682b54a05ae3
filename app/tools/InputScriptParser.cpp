/*
 * Turns script text into a list of timed commands, line by line. Split drops comments and cuts a
 * line into words, LineParser converts the arguments and words the errors, and ParseInputScript
 * keeps a cursor, the script's own time: a command starts at the cursor, and those that last push
 * it on by their length. The first bad line ends the parse with an error and an empty command
 * list, so half a script is not played. Points stay as written, in pixels or percent, until
 * Resolve gets a screen size.
 */
#include "app/tools/InputScriptParser.h"

#include "engine/core/NumberFormat.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

namespace tools {

namespace {

constexpr double kDefaultTapHold = 0.05;

// Commands with fixed arguments read `words`; those that take a label or a file name read `rest`,
// which keeps the spaces inside it.
struct Words {
    std::vector<std::string> words;
    std::string rest;  // the text after the first word, trimmed
};

// The carriage return is in the set so that files with Windows line ends parse the same. A blank
// string gives an empty one.
std::string Trim(std::string_view s) {
    size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string_view::npos) return {};
    size_t e = s.find_last_not_of(" \t\r");
    return std::string(s.substr(b, e - b + 1));
}

// `tap 10 20 # note` gives the words tap, 10 and 20. A '#' inside a word is kept, so `debug a#b`
// has the rest `a#b`, while `debug a #b` has only `a`.
Words Split(std::string_view line) {
    Words out;
    // A word that starts with '#' begins a comment.
    std::string text;
    bool inWord = false;
    for (size_t i = 0; i < line.size(); ++i) {
        char ch = line[i];
        bool space = ch == ' ' || ch == '\t' || ch == '\r';
        // Tested before `inWord` is updated: it still describes the previous character, which is
        // what tells a word's start.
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

// Stricter than the parser it calls: text with a comma is refused, so neither `1,5` nor `1,000`
// passes, and so are infinities and NaN, which would upset the cursor and the event times.
bool Number(const std::string& text, double& out) {
    return text.find(',') == std::string::npos && engine::NumberFormat::TryParseDouble(text, out) &&
           std::isfinite(out);
}

// `50%` is stored as 50 with `percent` set, `540` as 540 pixels. The range is not checked, so a
// point may lie outside the screen.
bool Coord(const std::string& text, ScriptCoord& out) {
    std::string digits = text;
    out.percent = !digits.empty() && digits.back() == '%';
    if (out.percent) digits.pop_back();
    double v = 0;
    if (!Number(digits, v)) return false;
    out.value = static_cast<float>(v);
    return true;
}

// Argument checks for one line. Each check returns false after leaving a message, so calls chain
// with && and stop at the first bad argument. Indexes are not checked: the caller tests the word
// count first. The words are held by reference and must outlive the parser.
class LineParser {
public:
    LineParser(int line, const std::vector<std::string>& words) : mLine(line), mWords(words) {}

    // `positive` also refuses 0, for commands that need some duration; otherwise 0 is a valid
    // time.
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
    // The result is constantly false, so a caller can report and fail in one expression.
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

// On a screen 1080 wide, `50%` becomes 540, while plain values pass unchanged.
engine::Vector2 ScriptPoint::Resolve(int screenWidth, int screenHeight) const {
    auto one = [](ScriptCoord c, int size) {
        return c.percent ? c.value / 100.f * static_cast<float>(size) : c.value;
    };
    return {one(x, screenWidth), one(y, screenHeight)};
}

// Ignores case and tries the named keys, then single letters and digits, then f1 to f12. Other
// names give KeyCode::None, which the parser reports as an unknown key.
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
    // The cast relies on the key codes of letters and digits being equal to their lowercase ASCII
    // codes.
    if (lower.size() == 1 &&
        ((lower[0] >= 'a' && lower[0] <= 'z') || (lower[0] >= '0' && lower[0] <= '9')))
        return static_cast<KeyCode>(lower[0]);
    // A lone `f` was already taken as a letter above. The sum relies on F1 to F12 being
    // consecutive: `f5` is F1 + 4, and `f13` falls through to None.
    if (lower.size() >= 2 && lower[0] == 'f') {
        int64_t n = 0;
        if (engine::NumberFormat::TryParseInt64(lower.substr(1), n) && n >= 1 && n <= 12)
            return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + static_cast<int>(n) - 1);
    }
    return KeyCode::None;
}

// Example: `wait 1`, `tap 10 20`, `key down space` puts the tap at 1 and the key at 1.05, because
// the tap's default hold moves the cursor by 0.05.
InputScriptParse ParseInputScript(std::string_view text) {
    using Kind = InputCommand::Kind;
    InputScriptParse result;
    double cursor = 0;
    int lineNo = 0;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        // The last line may lack a newline; it then runs to the end of the text.
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        // Counted before blank lines are skipped, so error messages give the line an editor shows.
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
        // Taken before the command adds its own length, so it starts where the one before it
        // ended.
        c.at = cursor;
        bool ok = true;
        bool command = true;
        // `wait` and `at` only move the cursor and leave no entry in the command list.
        if (name == "wait") {
            command = false;
            double s = 0;
            ok = a.size() == 2 ? p.Seconds(1, s, false) : p.Usage("wait SECONDS");
            if (ok) cursor += s;
        } else if (name == "at") {
            command = false;
            double s = 0;
            ok = a.size() == 2 ? p.Seconds(1, s, false) : p.Usage("at SECONDS");
            // The cursor is a sum of doubles: after `wait 0.1` and `wait 0.2` it lies slightly
            // above 0.3, and `at 0.3` must still be accepted.
            if (ok && s + 1e-9 < cursor)
                ok = p.Fail("at " + a[1] + " is earlier than the script's time " +
                            engine::NumberFormat::General(cursor));
            // Within that slack `s` can be a hair below the cursor; the larger value keeps the
            // script's time from going back.
            if (ok) cursor = std::max(cursor, s);
        } else if (name == "press" || name == "move" || name == "release") {
            // These take no time, so a press and a release need a `wait` or `at` between them to
            // be apart.
            c.kind = name == "press" ? Kind::Press : name == "move" ? Kind::Move : Kind::Release;
            ok = a.size() == 3 ? p.Point(1, c.from) : p.Usage(name + " X Y");
        } else if (name == "tap") {
            c.kind = Kind::Tap;
            c.seconds = kDefaultTapHold;
            // The || binds tighter than the ?:, so both word counts lead to Point. A given HOLD
            // replaces the default and may be 0.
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
            // Only the form is checked here; an unknown key name gets its own message below.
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
            // The start point is both coordinates or none, so five words are refused.
            ok = a.size() == 4 || a.size() == 6;
            if (!ok) {
                p.Usage("joystick DX DY SECONDS [X Y]");
            } else if (!Number(a[1], dx) || !Number(a[2], dy)) {
                ok = p.Fail("'" + a[1] + " " + a[2] + "' is not a joystick vector");
            } else {
                c.tilt = {static_cast<float>(dx), static_cast<float>(dy)};
                ok = p.Seconds(3, c.seconds, true);
                if (ok && a.size() == 6) ok = p.Point(4, c.from);
                // Tells the player that `from` was given; without it the thumb goes down at the
                // screen's centre.
                c.hasFrom = a.size() == 6;
            }
            if (ok) cursor += c.seconds;
        } else if (name == "clipboard") {
            c.kind = Kind::Clipboard;
            // The whole rest of the line, so `debug Add coins` needs no quotes. Neither this nor
            // `clipboard` moves the cursor.
            c.label = w.rest;
            if (c.label.empty()) ok = p.Usage("clipboard FILE");
        } else if (name == "debug") {
            c.kind = Kind::Debug;
            c.label = w.rest;
            if (c.label.empty()) ok = p.Usage("debug LABEL");
        } else {
            ok = p.Fail("unknown command '" + name + "'");
        }
        // Commands from earlier good lines are dropped too.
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

// Reads the file in binary, so line ends arrive untouched and Split deals with the carriage
// returns. Failures to open or parse come back in `error` with `ok` false.
InputScriptParse LoadInputScript(const std::filesystem::path& file) {
    InputScriptParse failed;
    std::error_code ec;
    // A folder opens as a stream that reads nothing, which would pass for an empty script.
    if (std::filesystem::is_directory(file, ec)) {
        failed.error = file.string() + " is a folder, not a script";
        return failed;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        failed.error = "cannot read " + file.string();
        return failed;
    }
    std::stringstream text;
    // An empty file sets the fail bit of `text`, not of `in`, and so parses as a script without
    // commands.
    text << in.rdbuf();
    if (in.bad()) {
        failed.error = "cannot read " + file.string();
        return failed;
    }
    InputScriptParse r = ParseInputScript(text.str());
    if (!r.ok) r.error = file.string() + ", " + r.error;
    return r;
}

}  // namespace tools
