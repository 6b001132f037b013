/*
 * Plays a list of script steps into an Input, one call of Advance per frame, and hands back the
 * files of the screenshots due in that frame. A frame first finishes what an earlier one began (a
 * release, a key up, a drag under way, a counted wait) and only then takes new steps. Steps run on
 * within a frame until one sends input or has to wait. Positions are written for the script's
 * screen size and scaled to the real one as they are sent. A change of screen is only requested
 * here: the caller collects it with TakeScreenRequest and passes the real size to the next
 * Advance.
 */
#include "platform/backend/ScriptPlayer.h"

#include <algorithm>

#include "platform/device/AppEvents.h"

namespace jam {

namespace {
// Clocks summed from float frame times drift by far less than this.
constexpr double kTimeSlack = 1e-6;

// A step that changes what the next frame sees (everything but waits and screenshots).
bool IsInput(ScriptStep::Kind k) {
    using K = ScriptStep::Kind;
    // A new step kind counts as input unless it is listed here, so a screenshot before it ends the
    // frame.
    return k != K::Wait && k != K::WaitFrames && k != K::Screenshot;
}
}  // namespace

Vec2 ScriptPlayer::Scale(Vec2 p) const {
    return {ScreenCoordinate(p.x, static_cast<float>(width_), scriptWidth_),
            ScreenCoordinate(p.y, static_cast<float>(height_), scriptHeight_)};
}

bool ScriptPlayer::finished() const {
    // The second test matters for a script ending in a tap: next_ is already past the end once the
    // press is sent, while the release is still owed.
    return next_ >= script_.steps.size() && pending_ == Pending::None;
}

// Hands a request out once. If two Screen steps run before it is taken, the later one wins.
std::optional<ScriptPlayer::ScreenRequest> ScriptPlayer::TakeScreenRequest() {
    auto r = screenRequest_;
    screenRequest_.reset();
    return r;
}

void ScriptPlayer::Apply(const ScriptStep& s, Input& input, AppEvents* app) {
    using Type = PointerEvent::Type;
    switch (s.kind) {
        case ScriptStep::Kind::Press:
            input.PushPointer(Type::Down, s.finger, Scale(s.at));
            break;
        case ScriptStep::Kind::Move:
            input.PushPointer(Type::Drag, s.finger, Scale(s.at));
            break;
        case ScriptStep::Kind::Release:
            input.PushPointer(Type::Up, s.finger, Scale(s.at));
            break;
        case ScriptStep::Kind::KeyDown:
            input.PushKey(s.key, true);
            break;
        case ScriptStep::Kind::KeyUp:
            input.PushKey(s.key, false);
            break;
        case ScriptStep::Kind::Background:
        case ScriptStep::Kind::Foreground:
            // Without an AppEvents the step has no effect but still uses up its frame.
            if (app) app->SetForeground(s.kind == ScriptStep::Kind::Foreground);
            break;
        case ScriptStep::Kind::Screen:
            // Later pointers are in the new screen's pixels, and this frame already plays on it.
            width_ = s.width;
            height_ = s.height;
            scriptWidth_ = static_cast<float>(s.width);
            scriptHeight_ = static_cast<float>(s.height);
            screenRequest_ = ScreenRequest{s.width, s.height, s.insets};
            break;
        default:
            break;
    }
}

std::vector<std::string> ScriptPlayer::Advance(Input& input, double now, int screenWidth,
                                               int screenHeight, AppEvents* app) {
    using Type = PointerEvent::Type;
    width_ = screenWidth;
    height_ = screenHeight;
    std::vector<std::string> shots;

    switch (pending_) {
        case Pending::None:
            break;
        case Pending::Release:
            input.PushPointer(Type::Up, 0, Scale(current_.at));
            pending_ = Pending::None;
            return shots;
        case Pending::KeyUp:
            input.PushKey(current_.key, false);
            pending_ = Pending::None;
            return shots;
        case Pending::Drag: {
            // A drag of zero seconds counts as complete on the frame after its press.
            double t = current_.seconds > 0 ? (now - dragStart_) / current_.seconds : 1.0;
            if (t + kTimeSlack >= 1.0) {
                // The last move goes to the exact end point before the release, however far past
                // the end this frame falls.
                input.PushPointer(Type::Drag, 0, Scale(current_.to));
                input.PushPointer(Type::Up, 0, Scale(current_.to));
                pending_ = Pending::None;
            } else {
                // A drag of 0.5 s begun at 2.0 has t = 0.25 at 2.125, so the finger is a quarter
                // of the way along.
                float k = static_cast<float>(std::clamp(t, 0.0, 1.0));
                input.PushPointer(Type::Drag, 0,
                                  Scale(current_.at + (current_.to - current_.at) * k));
            }
            return shots;
        }
    }

    if (framesLeft_ > 0) {
        if (--framesLeft_ == 0) ++next_;
        return shots;
    }

    while (next_ < script_.steps.size()) {
        const ScriptStep& s = script_.steps[next_];
        switch (s.kind) {
            case ScriptStep::Kind::WaitFrames:
                // This frame is the first of the wait; the wait ends with its last frame, so a
                // script ending in a wait ends on that frame.
                if (s.frames == 0) {
                    ++next_;
                    continue;
                }
                // With 3 frames, this one leaves 2; the next two calls count them down, and the
                // step after the wait starts on the fourth.
                framesLeft_ = s.frames - 1;
                if (framesLeft_ == 0) ++next_;
                return shots;
            case ScriptStep::Kind::Press:
            case ScriptStep::Kind::Move:
            case ScriptStep::Kind::Release:
            case ScriptStep::Kind::KeyDown:
            case ScriptStep::Kind::KeyUp:
            case ScriptStep::Kind::Background:
            case ScriptStep::Kind::Foreground:
            case ScriptStep::Kind::Screen:
                Apply(s, input, app);
                ++next_;
                while (next_ < script_.steps.size() && script_.steps[next_].sameFrame)
                    Apply(script_.steps[next_++], input, app);
                return shots;
            case ScriptStep::Kind::Wait:
                // The end is fixed on the wait's first frame; waiting_ keeps later frames from
                // pushing it back.
                if (!waiting_) {
                    waiting_ = true;
                    waitEnd_ = now + s.seconds;
                }
                if (now + kTimeSlack < waitEnd_) return shots;
                waiting_ = false;
                ++next_;
                // A wait that is over costs no frame of its own: the next step runs in this same
                // call.
                continue;
            case ScriptStep::Kind::Screenshot:
                shots.push_back(s.file);
                ++next_;
                // The shot is this frame as the line found it: input after it waits a frame.
                if (next_ < script_.steps.size() && IsInput(script_.steps[next_].kind))
                    return shots;
                continue;
            case ScriptStep::Kind::Tap:
                input.PushPointer(Type::Down, 0, Scale(s.at));
                pending_ = Pending::Release;
                break;
            case ScriptStep::Kind::Key:
                input.PushKey(s.key, true);
                pending_ = Pending::KeyUp;
                break;
            case ScriptStep::Kind::Drag:
                input.PushPointer(Type::Down, 0, Scale(s.at));
                pending_ = Pending::Drag;
                dragStart_ = now;
                break;
        }
        // Taps, keys and drags get here. The copy keeps their position, key and timing for the
        // following frames, since next_ moves on now.
        current_ = s;
        ++next_;
        return shots;
    }
    return shots;
}

}  // namespace jam
