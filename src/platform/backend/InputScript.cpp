#include "platform/backend/InputScript.h"

#include <charconv>
#include <cmath>
#include <optional>

#include "platform/core/Log.h"

namespace jam {

namespace {

std::string_view Trim(std::string_view s) {
    size_t b = s.find_first_not_of(" \t\r\f\v");
    if (b == std::string_view::npos) return {};
    size_t e = s.find_last_not_of(" \t\r\f\v");
    return s.substr(b, e - b + 1);
}

std::vector<std::string_view> Words(std::string_view s) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
        size_t b = i;
        while (i < s.size() && s[i] != ' ' && s[i] != '\t') ++i;
        if (i > b) out.push_back(s.substr(b, i - b));
    }
    return out;
}

// Locale-independent, whole word, finite.
std::optional<double> Number(std::string_view w) {
    double v = 0;
    const char* end = w.data() + w.size();
    auto [p, ec] = std::from_chars(w.data(), end, v);
    if (ec != std::errc() || p != end || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

}  // namespace

jam::Key InputScript::KeyFromName(std::string_view raw) {
    std::string n = Lower(raw);
    if (n.size() == 1 && n[0] >= 'a' && n[0] <= 'z')
        return static_cast<jam::Key>(static_cast<int>(jam::Key::A) + (n[0] - 'a'));
    if (n.size() == 1 && n[0] >= '0' && n[0] <= '9')
        return static_cast<jam::Key>(static_cast<int>(jam::Key::Num0) + (n[0] - '0'));
    struct Named {
        const char* name;
        jam::Key key;
    };
    static const Named names[] = {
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
    for (auto& k : names)
        if (n == k.name) return k.key;
    return jam::Key::Unknown;
}

InputScript InputScript::Parse(std::string_view text) {
    InputScript script;
    int lineNo = 0;
    size_t pos = 0;
    while (pos <= text.size()) {
        size_t nl = text.find('\n', pos);
        std::string_view raw =
            text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
        pos = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
        ++lineNo;

        std::string_view line = Trim(raw);
        if (line.empty() || line[0] == '#') continue;
        auto bad = [&](const std::string& why) {
            Log::Warning("script line " + std::to_string(lineNo) + ": " + why + "; line skipped");
        };
        if (line.find('\0') != std::string_view::npos) {
            bad("contains a NUL character");
            continue;
        }
        auto words = Words(line);
        std::string cmd = Lower(words[0]);
        ScriptStep step;
        step.line = lineNo;

        if (cmd == "screenshot") {
            // The rest of the line is the file name, so names with spaces work.
            std::string_view name = Trim(line.substr(words[0].size()));
            if (name.empty()) {
                bad("screenshot needs a file name");
                continue;
            }
            step.kind = ScriptStep::Kind::Screenshot;
            step.file = std::string(name);
            script.steps.push_back(std::move(step));
            continue;
        }

        struct Shape {
            const char* name;
            ScriptStep::Kind kind;
            size_t args;
        };
        static const Shape shapes[] = {
            {"wait", ScriptStep::Kind::Wait, 1},       {"tap", ScriptStep::Kind::Tap, 2},
            {"press", ScriptStep::Kind::Press, 2},     {"move", ScriptStep::Kind::Move, 2},
            {"release", ScriptStep::Kind::Release, 2}, {"drag", ScriptStep::Kind::Drag, 5},
            {"key", ScriptStep::Kind::Key, 1},
        };
        const Shape* shape = nullptr;
        for (auto& s : shapes)
            if (cmd == s.name) shape = &s;
        if (!shape) {
            bad("unknown command '" + std::string(words[0]) + "'");
            continue;
        }
        if (words.size() - 1 != shape->args) {
            bad("'" + cmd + "' takes " + std::to_string(shape->args) + " argument" +
                (shape->args == 1 ? "" : "s") + ", got " + std::to_string(words.size() - 1));
            continue;
        }
        step.kind = shape->kind;

        if (step.kind == ScriptStep::Kind::Key) {
            step.key = KeyFromName(words[1]);
            if (step.key == jam::Key::Unknown) {
                bad("unknown key '" + std::string(words[1]) + "'");
                continue;
            }
            script.steps.push_back(std::move(step));
            continue;
        }

        std::vector<double> nums;
        bool ok = true;
        for (size_t i = 1; i < words.size() && ok; ++i) {
            auto v = Number(words[i]);
            if (!v) {
                bad("'" + std::string(words[i]) + "' is not a number");
                ok = false;
            } else {
                nums.push_back(*v);
            }
        }
        if (!ok) continue;
        // Wait has no coordinates; the last number of a drag is its duration.
        size_t coords = step.kind == ScriptStep::Kind::Wait   ? 0
                        : step.kind == ScriptStep::Kind::Drag ? 4
                                                              : 2;
        bool inRange = true;
        for (size_t i = 0; i < coords; ++i) inRange = inRange && std::abs(nums[i]) <= 1e6;
        if (!inRange) {
            bad("a coordinate is out of range");
            continue;
        }
        switch (step.kind) {
            case ScriptStep::Kind::Wait:
                step.seconds = nums[0];
                break;
            case ScriptStep::Kind::Drag:
                step.at = {static_cast<float>(nums[0]), static_cast<float>(nums[1])};
                step.to = {static_cast<float>(nums[2]), static_cast<float>(nums[3])};
                step.seconds = nums[4];
                break;
            default:
                step.at = {static_cast<float>(nums[0]), static_cast<float>(nums[1])};
                break;
        }
        if ((step.kind == ScriptStep::Kind::Wait || step.kind == ScriptStep::Kind::Drag) &&
            step.seconds < 0) {
            bad("a duration cannot be negative");
            continue;
        }
        script.steps.push_back(std::move(step));
    }
    return script;
}

}  // namespace jam
