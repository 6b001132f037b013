/*
 * Turns the text of an input script into a start state and a list of steps, and turns single
 * values back into text that reads the same. Parse cuts the text into lines and the lines into
 * parts at ';', and ParseCommand checks one part and fills either the start state or one step. A
 * line takes effect only once its last part has passed, so nothing of a bad line stays behind.
 * KeyName, Number, Word, StartLines, ScreenCommand and PointerCommand are the writing side: a
 * change to what either side accepts or writes has to be made in the other too.
 */
#include "platform/backend/InputScript.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <optional>

#include "platform/core/Log.h"
#include "platform/device/WallClock.h"

namespace jam {

namespace {

// Returns a view into `s`, not a copy. A '\r' counts as blank, so lines that end in CR LF parse
// like those that end in LF.
std::string_view Trim(std::string_view s) {
    size_t b = s.find_first_not_of(" \t\r\f\v");
    if (b == std::string_view::npos) return {};
    size_t e = s.find_last_not_of(" \t\r\f\v");
    return s.substr(b, e - b + 1);
}

// The words are views into the caller's text and are good only as long as that text is.
std::vector<std::string_view> Words(std::string_view s) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
        size_t b = i;
        while (i < s.size() && s[i] != ' ' && s[i] != '\t') ++i;
        // Blanks at the end of the text leave i == b, and no empty word is added for them.
        if (i > b) out.push_back(s.substr(b, i - b));
    }
    return out;
}

// Locale-independent, whole word, finite.
std::optional<double> Number(std::string_view w) {
    double v = 0;
    const char* end = w.data() + w.size();
    auto [p, ec] = std::from_chars(w.data(), end, v);
    // from_chars reads a leading number and stops, so p != end is what refuses "12px". It also
    // accepts "inf" and "nan", which the finite test drops.
    if (ec != std::errc() || p != end || !std::isfinite(v)) return std::nullopt;
    return v;
}

// Changes ASCII letters only, whatever the locale; other bytes, such as those of UTF-8 text, stay
// as they are.
std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// Names longer than one character. Letters and digits are worked out from the enum in KeyFromName
// and KeyName. A name here must be lower case, because KeyFromName lowers its input before it
// compares.
struct NamedKey {
    const char* name;
    jam::Key key;
};
// The first name of a key is the one a recording writes.
constexpr NamedKey kKeyNames[] = {
    {"escape", jam::Key::Escape},
    {"esc", jam::Key::Escape},
    {"back", jam::Key::Escape},
    {"space", jam::Key::Space},
    {"enter", jam::Key::Enter},
    {"return", jam::Key::Enter},
    {"backspace", jam::Key::Backspace},
    {"tab", jam::Key::Tab},
    {"left", jam::Key::Left},
    {"right", jam::Key::Right},
    {"up", jam::Key::Up},
    {"down", jam::Key::Down},
    {"f1", jam::Key::F1},
    {"f2", jam::Key::F2},
    {"f3", jam::Key::F3},
    {"f4", jam::Key::F4},
    {"f5", jam::Key::F5},
    {"f12", jam::Key::F12},
};

// Gives -1 for a character that is no hex digit, so callers test for >= 0 before they use the
// value.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The inverse of InputScript::Word.
std::optional<std::string> Unword(std::string_view w) {
    // Words are split at blanks and cannot be empty, so the empty string has this spelling of its
    // own.
    if (w == "\"\"") return std::string();
    std::string out;
    for (size_t i = 0; i < w.size(); ++i) {
        if (w[i] != '\\') {
            out += w[i];
            continue;
        }
        if (i + 1 < w.size() && w[i + 1] == '\\') {
            out += '\\';
            ++i;
            continue;
        }
        // Both digits must be there. In a\x20b the backslash is at 1, the digits give 2 * 16 + 0 =
        // 32, a space, and i moves to 4, so the loop goes on at the b.
        if (i + 3 < w.size() && w[i + 1] == 'x' && HexDigit(w[i + 2]) >= 0 &&
            HexDigit(w[i + 3]) >= 0) {
            out += static_cast<char>(HexDigit(w[i + 2]) * 16 + HexDigit(w[i + 3]));
            i += 3;
            continue;
        }
        // A backslash that starts neither escape makes the whole word bad; it is not kept as a
        // plain character.
        return std::nullopt;
    }
    return out;
}

// Reads a whole number that fills the word. A value too large for T is refused, not wrapped, and
// so is a minus sign when T is unsigned.
template <typename T>
std::optional<T> Whole(std::string_view w) {
    T v{};
    const char* end = w.data() + w.size();
    auto [p, ec] = std::from_chars(w.data(), end, v);
    if (ec != std::errc() || p != end) return std::nullopt;
    return v;
}

// "screen W H [TOP BOTTOM]": the size, and the safe-area insets when given (each 0 up to
// the height, together less than it).
std::optional<std::string> ParseScreen(const std::vector<std::string_view>& words, int& width,
                                       int& height, std::optional<ScreenInsets>& insets) {
    // The caller has checked the count of words: 3, or 5 with insets.
    auto w = Whole<int>(words[1]), h = Whole<int>(words[2]);
    if (!w || !h || *w < 1 || *h < 1 || *w > InputScript::kMaxScreen ||
        *h > InputScript::kMaxScreen)
        return std::string("a screen is 1 to 16384 pixels each way");
    // The size is stored before the insets are checked, so a refused line can leave it changed.
    // That does no harm because Parse hands in a copy of the start state, and a step that fails is
    // dropped.
    width = *w;
    height = *h;
    // A later screen line without insets must not keep those of an earlier one.
    insets.reset();
    if (words.size() == 5) {
        auto top = Whole<int>(words[3]), bottom = Whole<int>(words[4]);
        if (!top || !bottom || *top < 0 || *bottom < 0 || *top + *bottom >= *h)
            return std::string("the insets of a screen are whole pixels that leave some of it");
        insets = ScreenInsets{*top, *bottom};
    }
    return std::nullopt;
}

// The kinds that may share a line with others. A kind added here should also be named in the
// message Parse gives for a line that joins something else.
bool IsInstant(ScriptStep::Kind k) {
    using K = ScriptStep::Kind;
    return k == K::Press || k == K::Move || k == K::Release || k == K::KeyDown || k == K::KeyUp ||
           k == K::Background || k == K::Foreground || k == K::Screen;
}

// Parses one command (a line, or one part of a line joined with ';'). Start lines fill `start`
// and give no step; a screen line is the start size only when it stands `alone` before the
// first step (joined with others it resizes at that frame). Returns the reason when the command
// is bad.
std::optional<std::string> ParseCommand(std::string_view text, bool beforeFirstStep, bool alone,
                                        ScriptStart& start, std::optional<ScriptStep>& out) {
    using K = ScriptStep::Kind;
    // An empty `out` together with no reason is how Parse recognises a start line.
    out.reset();
    auto words = Words(text);
    if (words.empty()) return std::string("an empty command");
    std::string cmd = Lower(words[0]);
    const size_t args = words.size() - 1;
    // With `more` the text names the two ends of the range: want 2 and more 2 give "takes 2 or 4
    // arguments".
    auto argCount = [&](const char* name, size_t want, size_t more = 0) {
        std::string n = std::to_string(want);
        if (more) n += " or " + std::to_string(want + more);
        return "'" + std::string(name) + "' takes " + n + " argument" +
               (want == 1 && !more ? "" : "s") + ", got " + std::to_string(args);
    };

    // Start lines: how the session began.
    if (cmd == "seed" || cmd == "clock" || cmd == "scene" || cmd == "pref" ||
        (cmd == "screen" && beforeFirstStep && alone)) {
        // A `screen` never gets here after the first step: the condition above sends it on to the
        // table below, where it becomes a resize.
        if (!beforeFirstStep) return "'" + cmd + "' belongs before the first step";
        if (cmd == "seed") {
            if (args != 1) return argCount("seed", 1);
            auto v = Whole<uint64_t>(words[1]);
            if (!v) return "'" + std::string(words[1]) + "' is not a seed";
            start.seed = *v;
        } else if (cmd == "clock") {
            if (args != 1) return argCount("clock", 1);
            auto t = ParseUtcTime(words[1]);
            if (!t)
                return "'" + std::string(words[1]) + "' is not a time like 2026-01-31T12:00:00Z";
            start.clock = *t;
        } else if (cmd == "scene") {
            if (args != 1) return argCount("scene", 1);
            start.scene = std::string(words[1]);
        } else if (cmd == "screen") {
            if (args != 2 && args != 4) return argCount("screen", 2, 2);
            if (auto why = ParseScreen(words, start.width, start.height, start.insets)) return why;
        } else {  // pref TYPE KEY VALUE, or "pref none" for a first start
            // Adds no entry and only sets the flag, which tells a first start from a script that
            // says nothing about saved progress.
            if (args == 1 && Lower(words[1]) == "none") {
                start.hasPrefs = true;
                return std::nullopt;
            }
            if (args != 3) return argCount("pref", 3);
            auto key = Unword(words[2]);
            // The key is escaped like a string value, so \"\" would give an empty key, and that is
            // refused as well.
            if (!key || key->empty()) return "'" + std::string(words[2]) + "' is not a pref key";
            std::string type = Lower(words[1]);
            if (type == "int") {
                auto v = Whole<int>(words[3]);
                if (!v) return "'" + std::string(words[3]) + "' is not an int";
                // Entries are appended in file order; a key that comes twice stays in the list
                // twice.
                start.prefs.emplace_back(*key, *v);
            } else if (type == "float") {
                // Read straight into a float, as StartLines writes it, so that no rounding through
                // double comes between. Unlike Number, this takes inf and nan.
                float v = 0;
                const char* end = words[3].data() + words[3].size();
                auto [p, ec] = std::from_chars(words[3].data(), end, v);
                if (ec != std::errc() || p != end)
                    return "'" + std::string(words[3]) + "' is not a float";
                start.prefs.emplace_back(*key, v);
            } else if (type == "string") {
                auto v = Unword(words[3]);
                if (!v) return "'" + std::string(words[3]) + "' is not an escaped string";
                start.prefs.emplace_back(*key, *v);
            } else {
                return "unknown pref type '" + std::string(words[1]) + "'";
            }
            start.hasPrefs = true;
        }
        return std::nullopt;
    }

    // `args` is the fewest arguments a command takes and args + optional the most.
    struct Shape {
        const char* name;
        K kind;
        size_t args, optional;  // optional: how many more may follow
    };
    static const Shape shapes[] = {
        {"wait", K::Wait, 1, 1},
        {"tap", K::Tap, 2, 0},
        {"press", K::Press, 2, 1},
        {"move", K::Move, 2, 1},
        {"release", K::Release, 2, 1},
        {"drag", K::Drag, 5, 0},
        {"key", K::Key, 1, 0},
        {"keydown", K::KeyDown, 1, 0},
        {"keyup", K::KeyUp, 1, 0},
        {"background", K::Background, 0, 0},
        {"foreground", K::Foreground, 0, 0},
        {"screen", K::Screen, 2, 2},
    };
    const Shape* shape = nullptr;
    for (auto& s : shapes)
        if (cmd == s.name) shape = &s;
    if (!shape) return "unknown command '" + std::string(words[0]) + "'";
    // From here on the count of words fits the table, so the code below can index words[1] and on
    // without checks.
    if (args < shape->args || args > shape->args + shape->optional)
        return argCount(shape->name, shape->args, shape->optional);
    ScriptStep step;
    step.kind = shape->kind;

    // Commands with arguments that are names, units or sizes are finished here. Those left over
    // take numbers only and share the code after the switch.
    switch (step.kind) {
        case K::Key:
        case K::KeyDown:
        case K::KeyUp:
            step.key = InputScript::KeyFromName(words[1]);
            if (step.key == jam::Key::Unknown) return "unknown key '" + std::string(words[1]) + "'";
            out = std::move(step);
            return std::nullopt;
        case K::Background:
        case K::Foreground:
            out = std::move(step);
            return std::nullopt;
        case K::Screen:
            // The table allows 2 to 4 arguments, which lets 3 through, but insets come as a pair.
            if (args == 3) return argCount("screen", 2, 2);
            if (auto why = ParseScreen(words, step.width, step.height, step.insets)) return why;
            out = std::move(step);
            return std::nullopt;
        case K::Wait:
            // The unit decides the kind: \"wait 30 frames\" counts steps, while \"wait 1.5\" has
            // one argument and is in seconds.
            if (args == 2) {
                std::string unit = Lower(words[2]);
                if (unit != "frames" && unit != "frame")
                    return "'" + std::string(words[2]) + "' is not a unit of wait (frames)";
                auto n = Whole<int64_t>(words[1]);
                if (!n || *n < 0 || *n > 1'000'000'000)
                    return "'" + std::string(words[1]) + "' is not a count of frames";
                step.kind = K::WaitFrames;
                step.frames = *n;
                out = std::move(step);
                return std::nullopt;
            }
            break;
        default:
            break;
    }

    // Each argument of the commands that are left must be a number, the optional finger included.
    std::vector<double> nums;
    for (size_t i = 1; i < words.size(); ++i) {
        auto v = Number(words[i]);
        if (!v) return "'" + std::string(words[i]) + "' is not a number";
        nums.push_back(*v);
    }
    // Wait has no coordinates; the last number of a drag is its duration; a pointer's third
    // number is its finger.
    size_t coords = step.kind == K::Wait ? 0 : step.kind == K::Drag ? 4 : 2;
    // The argument count above ensures that nums holds at least `coords` values. Durations and
    // fingers come after them and are not held to this range.
    for (size_t i = 0; i < coords; ++i)
        if (std::abs(nums[i]) > 1e6) return std::string("a coordinate is out of range");
    switch (step.kind) {
        case K::Wait:
            step.seconds = nums[0];
            break;
        case K::Drag:
            step.at = {static_cast<float>(nums[0]), static_cast<float>(nums[1])};
            step.to = {static_cast<float>(nums[2]), static_cast<float>(nums[3])};
            step.seconds = nums[4];
            break;
        default:
            step.at = {static_cast<float>(nums[0]), static_cast<float>(nums[1])};
            if (nums.size() == 3) {
                // With ten fingers, 2 and 2.0 pass while 1.5, -1 and 10 are refused. Without a
                // third number the finger stays 0.
                if (nums[2] != std::floor(nums[2]) || nums[2] < 0 ||
                    nums[2] >= InputScript::kMaxFingers)
                    return std::string("a finger is a whole number from 0 to 9");
                step.finger = static_cast<int>(nums[2]);
            }
            break;
    }
    // Zero is allowed.
    if ((step.kind == K::Wait || step.kind == K::Drag) && step.seconds < 0)
        return std::string("a duration cannot be negative");
    out = std::move(step);
    return std::nullopt;
}

}  // namespace

// Needs the letters and the digits to be consecutive in the Key enum: 'c' gives Key::A + 2. Case
// does not matter.
jam::Key InputScript::KeyFromName(std::string_view raw) {
    std::string n = Lower(raw);
    if (n.size() == 1 && n[0] >= 'a' && n[0] <= 'z')
        return static_cast<jam::Key>(static_cast<int>(jam::Key::A) + (n[0] - 'a'));
    if (n.size() == 1 && n[0] >= '0' && n[0] <= '9')
        return static_cast<jam::Key>(static_cast<int>(jam::Key::Num0) + (n[0] - '0'));
    for (auto& k : kKeyNames)
        if (n == k.name) return k.key;
    return jam::Key::Unknown;
}

// Undoes KeyFromName and leans on the same enum order. The table is scanned from the top, so
// Escape gives \"escape\" and not \"esc\" or \"back\".
std::string InputScript::KeyName(jam::Key key) {
    const int k = static_cast<int>(key);
    if (k >= static_cast<int>(jam::Key::A) && k <= static_cast<int>(jam::Key::Z))
        return std::string(1, static_cast<char>('a' + (k - static_cast<int>(jam::Key::A))));
    if (k >= static_cast<int>(jam::Key::Num0) && k <= static_cast<int>(jam::Key::Num9))
        return std::string(1, static_cast<char>('0' + (k - static_cast<int>(jam::Key::Num0))));
    for (auto& n : kKeyNames)
        if (n.key == key) return n.name;
    // A caller has to test for the empty name, since a key command without its argument does not
    // parse.
    return {};
}

std::string InputScript::Number(float v) {
    // The shortest text of the double holding v reads back to that double, and so to v.
    char buf[64];
    // ParseCommand reads coordinates as double and then narrows them, so the text is that of the
    // double: 0.1f is written 0.10000000149011612. The shortest form of a double fits well within
    // the buffer.
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, static_cast<double>(v));
    (void)ec;
    return std::string(buf, p);
}

std::string InputScript::Word(std::string_view text) {
    if (text.empty()) return "\"\"";
    static const char kHex[] = "0123456789abcdef";
    std::string out;
    for (char ch : text) {
        // Where char is signed, bytes from 0x80 up would be negative, pass the <= 0x20 test below
        // and index kHex below its start.
        auto c = static_cast<unsigned char>(ch);
        if (c == '\\') {
            out += "\\\\";
        } else if (c <= 0x20 || c == 0x7f || c == ';' || c == '"' || c == '#') {
            out += "\\x";
            // High digit first: ';' is 0x3b and becomes \x3b. Blanks and ';' would otherwise split
            // the word, and a text of two quotes would read back as the empty one.
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else {
            out += ch;
        }
    }
    return out;
}

InputScript InputScript::Parse(std::string_view text) {
    InputScript script;
    int lineNo = 0;
    size_t pos = 0;
    // The <= lets a last line without a newline through, and an empty text runs once as one blank
    // line. After the last line pos is text.size() + 1, which ends the loop.
    while (pos <= text.size()) {
        size_t nl = text.find('\n', pos);
        std::string_view raw =
            text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
        pos = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
        // Counted before any line is skipped, so blank and comment lines count and the number
        // matches the file.
        ++lineNo;

        std::string_view line = Trim(raw);
        // A '#' starts a comment only as the first character of a line; further on it is part of a
        // word.
        if (line.empty() || line[0] == '#') continue;
        // Only logs; the code that calls it must skip the line itself.
        auto bad = [&](const std::string& why) {
            Log::Warning("script line " + std::to_string(lineNo) + ": " + why + "; line skipped");
        };
        if (line.find('\0') != std::string_view::npos) {
            bad("contains a NUL character");
            continue;
        }
        auto words = Words(line);
        // The trimmed line is not empty, so there is a first word. This runs before the split at
        // ';', so a file name may hold one.
        if (Lower(words[0]) == "screenshot") {
            // The rest of the line is the file name, so names with spaces work.
            std::string_view name = Trim(line.substr(words[0].size()));
            if (name.empty()) {
                bad("screenshot needs a file name");
                continue;
            }
            ScriptStep step;
            step.line = lineNo;
            step.kind = ScriptStep::Kind::Screenshot;
            step.file = std::string(name);
            // A screenshot counts as a step: start lines after it are refused.
            script.steps.push_back(std::move(step));
            continue;
        }

        // Commands joined with ';' happen in one frame, so only instant ones may be joined. The
        // line is one frame: a bad part drops the whole line.
        std::vector<std::string_view> parts;
        // A ';' at the end of a line gives one more, empty part, which ParseCommand refuses, so
        // the whole line is dropped.
        for (size_t b = 0;;) {
            size_t semi = line.find(';', b);
            parts.push_back(Trim(line.substr(b, semi == std::string_view::npos ? semi : semi - b)));
            if (semi == std::string_view::npos) break;
            b = semi + 1;
        }
        std::vector<ScriptStep> got;
        // Parts write to a copy, so a start value from a line that turns out bad is never seen.
        ScriptStart start = script.start;
        std::optional<std::string> why;
        for (size_t i = 0; i < parts.size() && !why; ++i) {
            std::optional<ScriptStep> step;
            // Steps already read from this line count too, so a start command after a press on the
            // same line is no longer before the first step.
            why = ParseCommand(parts[i], script.steps.empty() && got.empty(), parts.size() == 1,
                               start, step);
            if (why) break;
            // A start command gives no step, so it fails here when it is joined with anything:
            // \"seed 5; press 1 2\" is refused as a whole.
            if (parts.size() > 1 && (!step || !IsInstant(step->kind)))
                why =
                    "only press, move, release, keydown, keyup, background, foreground and "
                    "screen can share a line";
            if (!step || why) continue;
            step->line = lineNo;
            // The first step of a line opens a new frame and the others join it. \"press 1 2;
            // keydown a\" gives two steps, the second with sameFrame set.
            step->sameFrame = !got.empty();
            got.push_back(std::move(*step));
        }
        if (why) {
            bad(*why);
            continue;
        }
        // From here the line is good: its start values and its steps go in together.
        script.start = std::move(start);
        for (auto& s : got) script.steps.push_back(std::move(s));
    }
    return script;
}

// Each value gets a line of its own. The screen needs that, because a joined `screen` would not be
// read as the start size.
std::string InputScript::StartLines(const ScriptStart& start) {
    std::string head;
    if (start.seed) head += "seed " + std::to_string(*start.seed) + "\n";
    if (start.clock) head += "clock " + FormatUtcTime(*start.clock) + "\n";
    // A size of 0 stands for the backend's own, so no line is written; the insets go out only
    // along with a size.
    if (start.width > 0 && start.height > 0)
        head += ScreenCommand(start.width, start.height, start.insets) + "\n";
    if (!start.scene.empty()) head += "scene " + start.scene + "\n";
    // Without this line an empty list would read back with hasPrefs false.
    if (start.hasPrefs && start.prefs.empty()) head += "pref none\n";
    for (const auto& [key, value] : start.prefs) {
        head += "pref ";
        if (auto* i = std::get_if<int>(&value)) {
            head += "int " + Word(key) + " " + std::to_string(*i);
        } else if (auto* f = std::get_if<float>(&value)) {
            // The shortest text of the float itself, not of a double as in Number, because
            // ParseCommand reads pref values straight into a float.
            char buf[32];
            auto [p, ec] = std::to_chars(buf, buf + sizeof buf, *f);
            (void)ec;
            head += "float " + Word(key) + " " + std::string(buf, p);
        } else {
            head += "string " + Word(key) + " " + Word(std::get<std::string>(value));
        }
        head += "\n";
    }
    return head;
}

std::string InputScript::ScreenCommand(int width, int height,
                                       const std::optional<ScreenInsets>& insets) {
    std::string line = "screen " + std::to_string(width) + " " + std::to_string(height);
    if (insets) line += " " + std::to_string(insets->top) + " " + std::to_string(insets->bottom);
    return line;
}

std::string InputScript::PointerCommand(PointerEvent::Type type, int finger, Vec2 at) {
    // Any type other than Down and Up is written as a move.
    const char* verb = type == PointerEvent::Type::Down ? "press"
                       : type == PointerEvent::Type::Up ? "release"
                                                        : "move";
    std::string cmd = std::string(verb) + " " + Number(at.x) + " " + Number(at.y);
    // Finger 0 is left out, since it is what a step has when no finger is given.
    if (finger != 0) cmd += " " + std::to_string(finger);
    return cmd;
}

}  // namespace jam
