/*
 * Turns recorded input text into events on numbered frames, removes events that a failure does not
 * need, and writes the rest back as text. Read gives a FramedScript; Gestures groups its events by
 * index, so that a press and its release go together; Keep copies the script without the rejected
 * groups. ShortenScript uses these two in a search, asking the caller's replay function after a
 * cut whether the same check and key still break. Frame numbers survive the cuts, so a kept event
 * plays at its recorded moment.
 */
#include "soak/Shorten.h"

#include <algorithm>
#include <ctime>
#include <map>

namespace jam::soak {

using Kind = ScriptEvent::Kind;
using Step = jam::ScriptStep;

// Rebuilds the timeline by counting: a wait moves `next` on, and a group of events takes one frame
// itself. A press, "wait 3 frames" and a release put the press on frame 0 and the release on frame
// 4, with a length of 5.
std::optional<FramedScript> FramedScript::Read(const std::string& text) {
    jam::InputScript parsed = jam::InputScript::Parse(text);
    FramedScript out;
    out.start = parsed.start;
    int64_t next = 0;  // the frame the next line goes to
    for (const Step& s : parsed.steps) {
        ScriptEvent e;
        switch (s.kind) {
            case Step::Kind::WaitFrames:
                next += s.frames;
                continue;
            case Step::Kind::Press:
            case Step::Kind::Move:
            case Step::Kind::Release:
                e.kind = Kind::Pointer;
                e.type = s.kind == Step::Kind::Press  ? jam::PointerEvent::Type::Down
                         : s.kind == Step::Kind::Move ? jam::PointerEvent::Type::Drag
                                                      : jam::PointerEvent::Type::Up;
                e.finger = s.finger;
                e.at = s.at;
                break;
            case Step::Kind::KeyDown:
            case Step::Kind::KeyUp:
                e.kind = Kind::Key;
                e.key = s.key;
                e.on = s.kind == Step::Kind::KeyDown;
                break;
            case Step::Kind::Background:
            case Step::Kind::Foreground:
                e.kind = Kind::Focus;
                e.on = s.kind == Step::Kind::Foreground;
                break;
            case Step::Kind::Screen:
                e.kind = Kind::Screen;
                e.width = s.width;
                e.height = s.height;
                e.insets = s.insets;
                break;
            case Step::Kind::Screenshot:
                continue;
            default:
                return std::nullopt;  // taps, drags, keys and timed waits: not as recorded
        }
        // A step with sameFrame joins the frame opened last. The test for empty covers a script
        // whose first event has that flag, when back() would have nothing to refer to.
        if (!s.sameFrame || out.frames.empty()) out.frames.push_back({next++, {}});
        out.frames.back().events.push_back(e);
    }
    out.length = next;
    return out;
}

std::string FramedScript::Write(const std::string& origin) const {
    std::string text = "# " + origin + "; its waits count fixed steps of 1/60 s.\n";
    text += "# Replay: jamboree --headless --script FILE --data-dir EMPTY_FOLDER\n";
    text += jam::InputScript::StartLines(start);
    int64_t last = -1;
    for (const Frame& f : frames) {
        // A skipped frame leaves `last` alone, so its time goes into the next wait. Events at or
        // past `length` are left out here, which lets a caller cut a script by lowering `length`
        // alone.
        if (f.events.empty() || f.frame >= length) continue;
        // The line of events takes a frame of its own, hence the minus one: from frame 0 to frame
        // 4 is "wait 3 frames". With `last` at -1, an event on frame 0 gets no wait.
        if (f.frame - last > 1) text += "wait " + std::to_string(f.frame - last - 1) + " frames\n";
        last = f.frame;
        std::string line;
        for (const ScriptEvent& e : f.events) {
            if (!line.empty()) line += "; ";
            switch (e.kind) {
                case Kind::Pointer:
                    line += jam::InputScript::PointerCommand(e.type, e.finger, e.at);
                    break;
                case Kind::Key:
                    line += (e.on ? "keydown " : "keyup ") + jam::InputScript::KeyName(e.key);
                    break;
                case Kind::Focus:
                    line += e.on ? "foreground" : "background";
                    break;
                case Kind::Screen:
                    line += jam::InputScript::ScreenCommand(e.width, e.height, e.insets);
                    break;
            }
        }
        text += line + "\n";
    }
    // Without this tail, a failure that shows some frames after the last input would be out of the
    // replay's reach.
    if (length - last > 1) text += "wait " + std::to_string(length - last - 1) + " frames\n";
    text += "# end of the session: " + std::to_string(length) + " frames\n";
    return text;
}

size_t FramedScript::EventCount() const {
    size_t n = 0;
    for (const Frame& f : frames) n += f.events.size();
    return n;
}

std::vector<Gesture> Gestures(const FramedScript& s) {
    std::vector<Gesture> out;
    // These hold indices into `out`, which stay good when push_back moves its elements; pointers
    // would not.
    std::map<int, size_t> finger, key;  // open gestures
    size_t away = 0;
    bool isAway = false;
    for (size_t fi = 0; fi < s.frames.size(); ++fi) {
        const auto& events = s.frames[fi].events;
        for (size_t ei = 0; ei < events.size(); ++ei) {
            const ScriptEvent& e = events[ei];
            // A start for an id still open begins a new gesture and leaves the old one without an
            // end. A move or release with no open gesture gets one of its own, so no event is
            // lost.
            auto open = [&](std::map<int, size_t>& m, int id, bool starts, bool ends) {
                auto it = m.find(id);
                if (starts || it == m.end()) {
                    out.push_back({});
                    it = m.insert_or_assign(id, out.size() - 1).first;
                }
                out[it->second].events.push_back({fi, ei});
                if (ends) m.erase(it);
            };
            switch (e.kind) {
                case Kind::Pointer:
                    open(finger, e.finger, e.type == jam::PointerEvent::Type::Down,
                         e.type == jam::PointerEvent::Type::Up);
                    break;
                case Kind::Key:
                    open(key, static_cast<int>(e.key), e.on, !e.on);
                    break;
                case Kind::Focus:
                    // Going to the background starts a gesture and the return to the foreground
                    // joins it. A return with no loss before it stands as a gesture by itself.
                    if (!e.on || !isAway) {
                        out.push_back({});
                        away = out.size() - 1;
                        isAway = !e.on;
                    }
                    out[away].events.push_back({fi, ei});
                    if (e.on) isAway = false;
                    break;
                case Kind::Screen:
                    out.push_back({{{fi, ei}}});
                    break;
            }
        }
    }
    return out;
}

FramedScript Keep(const FramedScript& s, const std::vector<Gesture>& gestures,
                  const std::vector<bool>& keep) {
    // The marks go by position in `s`, so the gestures must come from this same script and `keep`
    // needs an entry for each of them.
    std::vector<std::vector<bool>> drop(s.frames.size());
    for (size_t i = 0; i < s.frames.size(); ++i) drop[i].assign(s.frames[i].events.size(), false);
    for (size_t g = 0; g < gestures.size(); ++g)
        if (!keep[g])
            for (auto [fi, ei] : gestures[g].events) drop[fi][ei] = true;
    FramedScript out;
    out.start = s.start;
    out.length = s.length;
    for (size_t fi = 0; fi < s.frames.size(); ++fi) {
        FramedScript::Frame f{s.frames[fi].frame, {}};
        for (size_t ei = 0; ei < s.frames[fi].events.size(); ++ei)
            if (!drop[fi][ei]) f.events.push_back(s.frames[fi].events[ei]);
        if (!f.events.empty()) out.frames.push_back(std::move(f));
    }
    return out;
}

Shortened ShortenScript(const FramedScript& original, const Break& broke,
                        const std::function<std::optional<Break>(const FramedScript&)>& fails,
                        const ShortenOptions& options) {
    Shortened r;
    r.broke = broke;
    r.eventsBefore = original.EventCount();
    FramedScript base = original;
    // Steps count from 0, so a break seen after step 99 needs 100 frames. The caller must pass a
    // real step, not the -1 of an unset one.
    base.length = std::min(base.length, broke.step + 1);
    const std::clock_t began = std::clock();
    auto budgetLeft = [&] {
        return r.replays < options.maxReplays &&
               static_cast<double>(std::clock() - began) / CLOCKS_PER_SEC < options.maxSeconds;
    };
    auto test = [&](const FramedScript& candidate, Break& how) {
        ++r.replays;
        auto b = fails(candidate);
        // The comparison is with the break first given, not the latest one found, so the search
        // cannot drift to another failure. The detail text may differ.
        if (!b || b->check != broke.check || b->key != broke.key) return false;
        how = *b;
        return true;
    };

    std::vector<Gesture> gestures = Gestures(base);
    std::vector<bool> keep(gestures.size(), true);
    // Delta debugging over the gestures kept: drop one of n chunks at a time; when no chunk can
    // go, split finer.
    size_t n = 2;
    while (budgetLeft()) {
        std::vector<size_t> kept;
        for (size_t g = 0; g < keep.size(); ++g)
            if (keep[g]) kept.push_back(g);
        if (kept.size() < 1 || n > kept.size()) break;
        bool dropped = false;
        // Rounded up, so that n chunks cover the whole list: 5 gestures with n = 2 are tried as 3
        // and 2.
        const size_t chunk = (kept.size() + n - 1) / n;
        for (size_t c = 0; c * chunk < kept.size() && budgetLeft(); ++c) {
            std::vector<bool> trial = keep;
            for (size_t i = c * chunk; i < std::min(kept.size(), (c + 1) * chunk); ++i)
                trial[kept[i]] = false;
            Break how;
            FramedScript candidate = Keep(base, gestures, trial);
            // If an accepted trial broke sooner, later candidates are cut at that earlier step as
            // well.
            candidate.length = std::min(base.length, r.broke.step + 1);
            if (test(candidate, how)) {
                keep = std::move(trial);
                r.broke = how;
                dropped = true;
                // One chunk has gone, so one fewer keeps the chunk size: 8 gestures in 4 chunks of
                // 2 become 6 in 3 chunks of 2.
                n = std::max<size_t>(2, n - 1);
                break;
            }
        }
        if (!dropped) {
            // At this n a chunk is a single gesture, so there is nothing finer to split into.
            if (n >= kept.size()) break;
            n = std::min(kept.size(), n * 2);
        }
    }
    r.script = Keep(base, gestures, keep);
    r.script.length = std::min(base.length, r.broke.step + 1);
    r.eventsAfter = r.script.EventCount();
    return r;
}

}  // namespace jam::soak
