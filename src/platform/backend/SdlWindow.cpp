/*
 * Runs the game in an SDL window: opens it, feeds its events to the engine, paces frames and
 * presents what is drawn. Open builds the window, renderer and presenter, and Attach connects them
 * to an engine. After that, PumpEvents refreshes the screen size and passes input on in screen
 * pixels, and NextFrameTime waits as needed and returns the step. Mouse and touch share one
 * pointer path, with slot 0 for the mouse, and a recorder, if set, receives the same events.
 */
#include "platform/backend/SdlWindow.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "platform/backend/InputRecorder.h"
#include "platform/backend/SdlPictureDecoder.h"
#include "platform/backend/SdlTextMetrics.h"
#include "platform/backend/SoftwareScreen.h"
#include "platform/backend/UrlLauncher.h"
#include "platform/core/Log.h"
#include "platform/device/AppEvents.h"
#include "platform/device/Device.h"
#include "platform/input/Input.h"
#include "platform/render/Renderer.h"

namespace jam {

namespace {

// A frame longer than this (a stall, a dragged window) is stepped as this, so nothing jumps.
constexpr float kMaxFrameTime = 0.25f;

// The two ranges rely on Key keeping its letters and its digits consecutive and in order: SDLK_c
// is 2 past SDLK_a, so it gives Key::A + 2.
Key KeyFromSdl(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z)
        return static_cast<Key>(static_cast<int>(Key::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9)
        return static_cast<Key>(static_cast<int>(Key::Num0) + (k - SDLK_0));
    switch (k) {
        case SDLK_ESCAPE:
        // The system back button of a phone acts as Escape.
        case SDLK_AC_BACK:
            return Key::Escape;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Enter;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_F1:
            return Key::F1;
        case SDLK_F2:
            return Key::F2;
        case SDLK_F3:
            return Key::F3;
        case SDLK_F4:
            return Key::F4;
        case SDLK_F5:
            return Key::F5;
        case SDLK_F12:
            return Key::F12;
        default:
            return Key::Unknown;
    }
}

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::Open(int width, int height, const std::string& title,
                                           SdlPresenter::Fonts fonts) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Warning(std::string("no window: ") + SDL_GetError());
        return nullptr;
    }
    // With no display SDL falls back to an invisible window; that is only wanted when asked for.
    std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    // The invisible driver is accepted when the variable names exactly the one in use. If dummy
    // was asked for the window opens; if nothing was asked, Open gives up.
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if ((driver == "offscreen" || driver == "dummy") && !(asked && driver == asked)) {
        Log::Warning("no window: no display found (SDL offers only its " + driver +
                     " video driver)");
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // From here on w owns what gets created, so an early return cleans up through the destructor.
    std::unique_ptr<SdlWindow> w(new SdlWindow());
    w->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  width, height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!w->window_) {
        Log::Warning(std::string("no window: ") + SDL_GetError());
        return nullptr;  // the destructor quits the video subsystem
    }
    w->renderer_ =
        SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!w->renderer_) {
        Log::Info(std::string("no accelerated renderer (") + SDL_GetError() +
                  "); drawing in software");
        w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!w->renderer_) {
        Log::Warning(std::string("no window renderer: ") + SDL_GetError());
        return nullptr;
    }
    w->vsyncApplied_ = 1;
    // Kept for the text metrics and screenshots. Copies share one lookup, so the font files are
    // searched for once.
    w->fonts_ = fonts;
    w->presenter_ = std::make_unique<SdlPresenter>(w->renderer_, std::move(fonts));
    return w;
}

// Taken down in reverse order of creation: the presenter's textures need the renderer, and the
// renderer needs the window. Null checks cover an Open that stopped halfway.
SdlWindow::~SdlWindow() {
    presenter_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // The last user of SDL also releases what the video subsystem pulled in (the D-Bus link).
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

void SdlWindow::UpdateScreenSize(Engine& engine) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    Renderer& r = engine.Service<Renderer>();
    // An output without area, as a minimised window may report, leaves the last good size in place
    // so later scaling does not see zero.
    if (w > 0 && h > 0) {
        r.screenWidth = w;
        r.screenHeight = h;
    }
    // A desktop window has no notch; a port reads the display's cutout here (docs/PORTING.md).
    r.insets = fixedInsets_.value_or(ScreenInsets{});
}

// The size is set first so the engine has it before the first frame.
void SdlWindow::Attach(Engine& engine) {
    UpdateScreenSize(engine);
    InstallSdlPictureDecoder();
    InstallSdlTextMetrics(engine, fonts_);
    Device::SetUrlOpener(OpenUrlInBrowser);
    // The callback keeps a plain pointer to this window, so the engine must not present after the
    // window is destroyed.
    engine.Service<Renderer>().presenter = [this](const DrawList& list) {
        presenter_->Draw(list);
        SDL_RenderPresent(renderer_);
    };
}

// Maps SDL's arbitrary finger ids to small slots that stay fixed while the finger is down. The
// search starts at 1 because the mouse uses 0. Only a press claims a slot; a move or release of an
// unknown finger gets -1 and is dropped.
int SdlWindow::FingerSlot(int64_t id, bool claim) {
    for (int i = 1; i < static_cast<int>(fingers_.size()); ++i)
        if (fingerUsed_[i] && fingers_[i] == id) return i;
    if (!claim) return -1;
    for (int i = 1; i < static_cast<int>(fingers_.size()); ++i)
        if (!fingerUsed_[i]) {
            fingerUsed_[i] = true;
            fingers_[i] = id;
            return i;
        }
    return -1;  // a tenth finger is ignored
}

bool SdlWindow::PumpEvents(Engine& engine) {
    Input& input = engine.Service<Input>();
    AppEvents& app = engine.Service<AppEvents>();
    // Comes before the mouse scale is worked out, since a resize changes both sizes.
    UpdateScreenSize(engine);
    const Renderer& r = engine.Service<Renderer>();
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    // Mouse positions come in window points; the screen is in pixels (they differ on high-DPI).
    float px = static_cast<float>(r.screenWidth) / std::max(ww, 1);
    // In a window 540 points wide with 1080 pixels the horizontal factor is 2, so a click at 100
    // lands at 200. The max avoids dividing by zero.
    float py = static_cast<float>(r.screenHeight) / std::max(wh, 1);
    using Type = PointerEvent::Type;
    bool keepRunning = true;
    // The recorder learns the screen before this frame's events, whose positions are in its
    // pixels.
    if (recorder_) recorder_->Screen(r.screenWidth, r.screenHeight, r.insets);
    auto pointer = [&](Type type, int finger, Vec2 at) {
        input.PushPointer(type, finger, at);
        if (recorder_) recorder_->Pointer(type, finger, at);
    };
    auto key = [&](Key k, bool down) {
        input.PushKey(k, down);
        if (recorder_) recorder_->KeyChange(k, down);
    };
    // The comparison must come before SetForeground changes the state. Losing focus and entering
    // the background can both arrive for one switch, and this records it once.
    auto focus = [&](bool foreground) {
        if (recorder_ && foreground != app.inForeground()) recorder_->Focus(foreground);
        app.SetForeground(foreground);
    };

    SDL_Event e;
    // Drains the whole queue even after a quit request, so the events behind it are still
    // delivered.
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                keepRunning = false;
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_CLOSE) keepRunning = false;
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) focus(true);
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) focus(false);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                focus(true);
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                focus(false);
                break;
            case SDL_MOUSEBUTTONDOWN:
                // Touches also arrive as synthetic mouse events; the finger events carry them.
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
                    break;
                // Lets motion count as a drag only between press and release; plain hovering sends
                // nothing.
                mouseHeld_ = true;
                pointer(Type::Down, 0, {e.button.x * px, e.button.y * py});
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseHeld_) break;
                pointer(Type::Drag, 0, {e.motion.x * px, e.motion.y * py});
                break;
            case SDL_MOUSEBUTTONUP:
                // A release without a press seen here is dropped, so each Up has its Down.
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT ||
                    !mouseHeld_)
                    break;
                mouseHeld_ = false;
                pointer(Type::Up, 0, {e.button.x * px, e.button.y * py});
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                int slot = FingerSlot(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
                if (slot < 0) break;
                // SDL gives finger positions as fractions of the window, so they scale by the
                // screen size directly: 0.5 on a 1080 wide screen is 540.
                Vec2 pos{e.tfinger.x * r.screenWidth, e.tfinger.y * r.screenHeight};
                Type t = e.type == SDL_FINGERDOWN ? Type::Down
                         : e.type == SDL_FINGERUP ? Type::Up
                                                  : Type::Drag;
                pointer(t, slot, pos);
                // The slot is freed after the Up has gone out under its number, and the next new
                // finger may take it.
                if (t == Type::Up) fingerUsed_[slot] = false;
                break;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                // Holding a key makes the system repeat it; the game gets a single press.
                if (e.key.repeat) break;
                Key k = KeyFromSdl(e.key.keysym.sym);
                if (k != Key::Unknown) key(k, e.type == SDL_KEYDOWN);
                break;
            }
            default:
                break;
        }
    }
    return keepRunning;
}

float SdlWindow::NextFrameTime(Engine& engine) {
    (void)engine;
    // A supplied frame clock replaces all of the pacing below.
    if (frameTime_) return frameTime_();
    int vsync = std::clamp(Device::VSyncCount(), 0, 4);
    // The renderer knows just on and off, so it is touched only when the count crosses zero. Going
    // from 1 to 2 changes the cap below instead.
    if ((vsync > 0) != (vsyncApplied_ > 0)) SDL_RenderSetVSync(renderer_, vsync > 0 ? 1 : 0);
    vsyncApplied_ = vsync;

    double cap = Device::TargetFrameRate() > 0 ? Device::TargetFrameRate() : 0;
    if (vsync >= 2) {
        SDL_DisplayMode mode{};
        if (SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(window_), &mode) == 0 &&
            mode.refresh_rate > 0) {
            // A count of 2 on a 60 Hz display means 30 frames a second. The lower of this and the
            // target rate wins, so a target of 20 stays 20.
            double every = static_cast<double>(mode.refresh_rate) / vsync;
            cap = cap > 0 ? std::min(cap, every) : every;
        }
    }
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    uint64_t now = SDL_GetPerformanceCounter();
    // The first call has no earlier tick to measure from, so it returns one nominal frame.
    if (lastTick_ == 0) {
        lastTick_ = now;
        return cap > 0 ? static_cast<float>(1.0 / cap) : 1.f / 60.f;
    }
    if (cap > 0) {
        // With a cap of 60 and 10 ms already spent, about 6.7 ms remain and the delay is cut to 6
        // whole milliseconds. Waits of 1 ms or less are skipped.
        double wait = 1.0 / cap - (now - lastTick_) / freq;
        if (wait > 0.001) SDL_Delay(static_cast<Uint32>(wait * 1000));
        // Read again so the time slept counts towards this frame.
        now = SDL_GetPerformanceCounter();
    }
    float dt = static_cast<float>((now - lastTick_) / freq);
    // The tick takes the real time even when the step below is shortened, so a 2 second stall
    // advances the game by 0.25 and the rest is not made up later.
    lastTick_ = now;
    return std::clamp(dt, 0.f, kMaxFrameTime);
}

bool SdlWindow::SaveScreenshot(const DrawList& frame, const std::string& path) {
    // Same drawing code on a software surface of the window's size: the file shows the window.
    SoftwareScreen shot(frame.width, frame.height, fonts_);
    // False covers both a screen that could not be set up and a file that could not be written.
    if (!shot.ok()) return false;
    shot.Present(frame);
    return shot.SavePng(path);
}

}  // namespace jam
