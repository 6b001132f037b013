/*
 * Connects the game engine to a browser page: canvas size, input, visibility, text measuring,
 * drawing and frame time. Browser callbacks arrive between frames and only queue events;
 * PumpEvents later hands them to Input and AppEvents in arrival order, scaled from CSS pixels to
 * canvas pixels. Open must succeed first, since it makes the presenter and registers the
 * callbacks; Attach then ties the engine's services to this object. Hiding the page is the one
 * change that also reaches its listener at once, through onVisibility.
 */
#include "platform/backend/web/WebBackend.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/backend/portable/GlyphRasterizer.h"
#include "platform/backend/portable/StbPictureDecoder.h"
#include "platform/core/Log.h"
#include "platform/device/AppEvents.h"
#include "platform/device/Device.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextMetrics.h"

// clang-format off
// The canvas's place on the page, in CSS pixels: left, top, width, height.
EM_JS(void, jam_web_canvas_rect, (const char* selector, double* out), {
    var c = document.querySelector(UTF8ToString(selector));
    var r = c ? c.getBoundingClientRect() : {left: 0, top: 0, width: 1, height: 1};
    HEAPF64[out >> 3] = r.left;
    HEAPF64[(out >> 3) + 1] = r.top;
    HEAPF64[(out >> 3) + 2] = r.width;
    HEAPF64[(out >> 3) + 3] = r.height;
});

// The safe area's top and bottom bands in CSS pixels, as the page's #safe-area measures them.
EM_JS(void, jam_web_safe_area, (double* out), {
    var e = document.getElementById("safe-area");
    var st = e ? getComputedStyle(e) : null;
    HEAPF64[out >> 3] = st ? parseFloat(st.paddingTop) || 0 : 0;
    HEAPF64[(out >> 3) + 1] = st ? parseFloat(st.paddingBottom) || 0 : 0;
});

// Links open in a new tab, never in the game's own.
EM_JS(int, jam_web_open_tab, (const char* url), {
    var w = window.open(UTF8ToString(url), "_blank");
    if (!w) return 0;
    try { w.opener = null; } catch (e) {}
    return 1;
});

// The browser's back gesture (or button) is the game's back key: the page keeps one history
// entry of its own above the one it was opened on; going back from it reaches the game, which
// puts the entry back at the player's next touch (a browser keeps entries made without a touch
// out of the way of its back button).
EM_JS(void, jam_web_trap_back, (), {
    var armed = false;
    var arm = function() {
        // One entry at a time: without this check every touch would push another, and the player
        // would have to go back through them all.
        if (armed) return;
        armed = true;
        history.pushState({jamboree: true}, "");
    };
    window.addEventListener("popstate", function() {
        // Going back a second time before touching the page again finds nothing armed, so it is
        // not turned into a key.
        if (!armed) return;
        armed = false;
        Module._jam_web_back();
    });
    ["pointerup", "touchend", "keyup"].forEach(function(t) {
        document.addEventListener(t, arm, true);
    });
});
// clang-format on

namespace jam {

namespace {

WebBackend* g_backend = nullptr;

// Turns the browser's key name into the game's key. Letters and digits are offsets, so Key must
// keep A to Z and Num0 to Num9 in unbroken order: "C" becomes 'c' and then Key::A + 2. A name with
// no match, the empty one included, gives Key::Unknown, which OnKey leaves to the browser.
Key KeyFromName(const char* name) {
    const size_t n = std::strlen(name);
    if (n == 1) {
        char c = name[0];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c >= 'a' && c <= 'z') return static_cast<Key>(static_cast<int>(Key::A) + (c - 'a'));
        if (c >= '0' && c <= '9') return static_cast<Key>(static_cast<int>(Key::Num0) + (c - '0'));
        if (c == ' ') return Key::Space;
        return Key::Unknown;
    }
    struct Named {
        const char* name;
        Key key;
    };
    static constexpr Named kNames[] = {
        {"Escape", Key::Escape},
        {"GoBack", Key::Escape},
        {"BrowserBack", Key::Escape},
        {"Enter", Key::Enter},
        {"Backspace", Key::Backspace},
        {"Tab", Key::Tab},
        {"ArrowLeft", Key::Left},
        {"ArrowRight", Key::Right},
        {"ArrowUp", Key::Up},
        {"ArrowDown", Key::Down},
        {"F1", Key::F1},
        {"F2", Key::F2},
        {"F3", Key::F3},
        {"F4", Key::F4},
        {"F5", Key::F5},
        {"F12", Key::F12},
    };
    for (const Named& k : kNames)
        if (std::strcmp(k.name, name) == 0) return k.key;
    return Key::Unknown;
}

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void* user) {
    auto* b = static_cast<WebBackend*>(user);
    using T = PointerEvent::Type;
    // A cancelled touch also counts as Up, so a finger the browser takes away does not stay
    // pressed.
    const T t = type == EMSCRIPTEN_EVENT_TOUCHSTART  ? T::Down
                : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? T::Drag
                                                     : T::Up;
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& p = e->touches[i];
        // The list also holds fingers that did not change in this event; queuing them would repeat
        // their last position as new input.
        if (!p.isChanged) continue;
        // Only a press may claim a slot. A move or release of a finger that never got one finds -1
        // and is dropped.
        const int slot = b->FingerSlot(p.identifier, t == T::Down);
        if (slot < 0) continue;  // a tenth finger is ignored
        b->Queue({WebBackend::Event::Kind::Pointer,
                  t,
                  slot,
                  {static_cast<float>(p.targetX), static_cast<float>(p.targetY)}});
        if (t == T::Up) b->ReleaseFinger(slot);
    }
    return EM_TRUE;  // no scrolling, zooming or mouse events made up from the touch
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void* user) {
    auto* b = static_cast<WebBackend*>(user);
    using T = PointerEvent::Type;
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) {
        if (e->button != 0) return EM_FALSE;
        b->mouseHeld = true;
        b->Queue({WebBackend::Event::Kind::Pointer,
                  T::Down,
                  0,
                  {static_cast<float>(e->targetX), static_cast<float>(e->targetY)}});
        return EM_TRUE;
    }
    // Moves and releases come from the whole document, so those that did not begin with a press on
    // the canvas are left to the page.
    if (!b->mouseHeld) return EM_FALSE;
    // Moves and the release are followed over the whole page: positions from its corner.
    double rect[4];
    jam_web_canvas_rect(b->canvasSelector().c_str(), rect);
    // With the canvas's left edge at 100, a clientX of 300 becomes 200. A drag outside the canvas
    // gives negative positions or ones beyond its size.
    const Vec2 at{static_cast<float>(e->clientX - rect[0]),
                  static_cast<float>(e->clientY - rect[1])};
    if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
        b->Queue({WebBackend::Event::Kind::Pointer, T::Drag, 0, at});
    } else if (e->button == 0) {
        b->mouseHeld = false;
        b->Queue({WebBackend::Event::Kind::Pointer, T::Up, 0, at});
    }
    return EM_FALSE;
}

EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* e, void* user) {
    if (e->ctrlKey || e->metaKey || e->altKey) return EM_FALSE;  // the browser's shortcuts
    const Key k = KeyFromName(e->key);
    if (k == Key::Unknown) return EM_FALSE;
    // Repeats of a held key are not queued, but they still reach the EM_TRUE below, so the browser
    // does not act on them either.
    if (!e->repeat)
        static_cast<WebBackend*>(user)->Queue({WebBackend::Event::Kind::Key,
                                               PointerEvent::Type::Down,
                                               0,
                                               {},
                                               k,
                                               type == EMSCRIPTEN_EVENT_KEYDOWN});
    return EM_TRUE;  // Space does not scroll, Backspace does not go back
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* user) {
    static_cast<WebBackend*>(user)->QueueVisible(!e->hidden);
    return EM_FALSE;
}

}  // namespace

}  // namespace jam

extern "C" {

// The browser's back gesture: a press and release of Escape, in two frames.
EMSCRIPTEN_KEEPALIVE void jam_web_back() {
    // The history listener is set by the page script and is not removed with the backend, so a
    // back gesture can arrive when there is none.
    if (!jam::g_backend) return;
    using K = jam::WebBackend::Event::Kind;
    // The pointer type, finger and position are only fillers here: PumpEvents reads just the key
    // and the down flag of a Key event.
    jam::g_backend->Queue({K::Key, jam::PointerEvent::Type::Down, 0, {}, jam::Key::Escape, true});
    jam::g_backend->Queue({K::Key, jam::PointerEvent::Type::Down, 0, {}, jam::Key::Escape, false});
}

}  // extern "C"

namespace jam {

std::unique_ptr<WebBackend> WebBackend::Open(const std::string& canvas,
                                             const std::string& regularFont,
                                             const std::string& boldFont, std::string* why) {
    std::unique_ptr<WebBackend> b(new WebBackend());
    b->canvas_ = canvas;
    b->presenter_ = WebGlPresenter::Create(canvas, regularFont, boldFont, why);
    // Leaving before any callback is registered matters: they are given the raw pointer, and the
    // object is destroyed on this return.
    if (!b->presenter_) return nullptr;
    const char* c = b->canvas_.c_str();
    WebBackend* self = b.get();
    emscripten_set_touchstart_callback(c, self, EM_TRUE, &OnTouch);
    emscripten_set_touchmove_callback(c, self, EM_TRUE, &OnTouch);
    emscripten_set_touchend_callback(c, self, EM_TRUE, &OnTouch);
    emscripten_set_touchcancel_callback(c, self, EM_TRUE, &OnTouch);
    emscripten_set_mousedown_callback(c, self, EM_TRUE, &OnMouse);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, self, EM_TRUE, &OnMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, self, EM_TRUE, &OnMouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, EM_TRUE, &OnKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, EM_TRUE, &OnKey);
    emscripten_set_visibilitychange_callback(self, EM_FALSE, &OnVisibility);
    jam_web_trap_back();
    EmscriptenVisibilityChangeEvent v{};
    // The starting state is set directly, with no event and no onVisibility call. QueueVisible
    // compares against it, so a page opened in the background reports its first showing as a
    // change.
    if (emscripten_get_visibility_status(&v) == EMSCRIPTEN_RESULT_SUCCESS) b->visible_ = !v.hidden;
    g_backend = self;
    return b;
}

WebBackend::~WebBackend() {
    if (g_backend == this) g_backend = nullptr;
    // The callbacks hold this object as a raw pointer, so they must go before it does. The call
    // drops every listener set through Emscripten's HTML5 interface.
    emscripten_html5_remove_all_event_listeners();
}

// Reports a change once; a repeat of the current state is ignored. The event is queued before
// onVisibility runs because WebApp's handler pumps the queue itself when the page hides: its Tick
// returns early on a hidden page, so the loss of focus would otherwise wait until the page is
// shown again.
void WebBackend::QueueVisible(bool visible) {
    if (visible == visible_) return;
    visible_ = visible;
    Queue({Event::Kind::Visible, PointerEvent::Type::Down, 0, {}, Key::Unknown, visible});
    if (onVisibility) onVisibility(visible);
}

// Maps the browser's touch identifiers to small finger numbers. Slot 0 belongs to the mouse, so
// the search starts at 1. Identifiers 7 and 9 take slots 1 and 2; once 7 is released, the next new
// finger gets slot 1 again. A known finger keeps its slot even when claim is set, and -1 means
// unknown or no slot free. fingerUsed_ is separate because 0 is a valid identifier.
int WebBackend::FingerSlot(long id, bool claim) {
    for (size_t i = 1; i < fingers_.size(); ++i)
        if (fingerUsed_[i] && fingers_[i] == id) return static_cast<int>(i);
    if (!claim) return -1;
    for (size_t i = 1; i < fingers_.size(); ++i)
        if (!fingerUsed_[i]) {
            fingerUsed_[i] = true;
            fingers_[i] = id;
            return static_cast<int>(i);
        }
    return -1;
}

void WebBackend::UpdateScreenSize(Engine& engine) {
    double rect[4];
    jam_web_canvas_rect(canvas_.c_str(), rect);
    // At least 1, because a canvas without layout measures 0 and these values are divisors below
    // and in PumpEvents.
    cssW_ = std::max(rect[2], 1.0);
    cssH_ = std::max(rect[3], 1.0);
    const double dpr = emscripten_get_device_pixel_ratio();
    // A canvas 390 CSS pixels wide at a device ratio of 3 is drawn 1170 pixels wide.
    const int w = std::max(1, static_cast<int>(std::lround(cssW_ * dpr)));
    const int h = std::max(1, static_cast<int>(std::lround(cssH_ * dpr)));
    int cw = 0, ch = 0;
    emscripten_get_canvas_element_size(canvas_.c_str(), &cw, &ch);
    // Setting a canvas's size clears it even when the size is the same, so it is set only on a
    // real change.
    if (cw != w || ch != h) emscripten_set_canvas_element_size(canvas_.c_str(), w, h);
    Renderer& r = engine.Service<Renderer>();
    r.screenWidth = w;
    r.screenHeight = h;
    double bands[2];
    jam_web_safe_area(bands);
    const double py = h / cssH_;
    // Fixed insets, when given, replace the measured bands. Otherwise a band of 40 CSS pixels at a
    // py of 3 becomes 120 canvas pixels.
    r.insets = fixedInsets_.value_or(ScreenInsets{static_cast<int>(std::lround(bands[0] * py)),
                                                  static_cast<int>(std::lround(bands[1] * py))});
}

void WebBackend::Attach(Engine& engine) {
    UpdateScreenSize(engine);
    InstallStbPictureDecoder();
    // Text the game lays out itself wraps where the drawn glyphs end: the presenter's fonts,
    // opened at the whole size (fontSize) and scaled to the size asked for.
    WebGlPresenter* p = presenter_.get();
    engine.Service<TextMetrics>().Use(
        [p](std::string_view text, float fontSize, bool bold) {
            GlyphRasterizer* f = p->font(bold);
            const int px = std::max(1, static_cast<int>(std::lround(fontSize)));
            if (!f) return TextMetrics::EstimatedWidth(text, fontSize);
            // The font is measured at a whole size and the width scaled back: at 13.5, px is 14,
            // and a measured 140 becomes 135. Without a font the estimate stands in, so layout
            // still gets a width.
            return static_cast<float>(f->Measure(text, px, 0).width) * fontSize /
                   static_cast<float>(px);
        },
        [p](float fontSize) {
            GlyphRasterizer* f = p->font(false);
            const int px = std::max(1, static_cast<int>(std::lround(fontSize)));
            if (!f) return TextMetrics::EstimatedLineHeight(fontSize);
            return static_cast<float>(f->LineSkip(px)) * fontSize / static_cast<float>(px);
        });
    Device::SetUrlOpener([](const std::string& url) {
        if (!jam_web_open_tab(url.c_str()))
            Log::Warning("OpenURL: the browser did not open a new tab for " + url);
    });
    // The presenter keeps this object and the engine by reference, so both must outlive its last
    // call.
    engine.Service<Renderer>().presenter = [this, &engine](const DrawList& list) {
        // A frame with no new step shows what the canvas already holds: nothing to redraw.
        const Renderer& r = engine.Service<Renderer>();
        // The size is compared as well as the time: a resize has cleared the canvas, so it must be
        // redrawn even when no step ran.
        if (engine.unscaledTime() == lastDrawnTime_ && r.screenWidth == drawnW_ &&
            r.screenHeight == drawnH_)
            return;
        lastDrawnTime_ = engine.unscaledTime();
        drawnW_ = r.screenWidth;
        drawnH_ = r.screenHeight;
        presenter_->Draw(list);
        // Zero marks that nothing has been drawn yet, so only the first finished draw is timed.
        if (firstFrameMs_ == 0) firstFrameMs_ = emscripten_get_now();
    };
}

bool WebBackend::PumpEvents(Engine& engine) {
    // The size is refreshed first so that the scale below fits the present layout. With 1170
    // canvas pixels over 390 CSS pixels, a touch at x 100 reaches Input as 300.
    UpdateScreenSize(engine);
    Input& input = engine.Service<Input>();
    AppEvents& app = engine.Service<AppEvents>();
    const Renderer& r = engine.Service<Renderer>();
    const float px = static_cast<float>(r.screenWidth / cssW_);
    const float py = static_cast<float>(r.screenHeight / cssH_);
    for (const Event& e : events_) {
        switch (e.kind) {
            case Event::Kind::Pointer:
                input.PushPointer(e.type, e.finger, {e.at.x * px, e.at.y * py});
                break;
            case Event::Kind::Key:
                input.PushKey(e.key, e.down);
                break;
            case Event::Kind::Visible:
                app.SetForeground(e.down);
                break;
        }
    }
    events_.clear();
    return true;
}

float WebBackend::NextFrameTime(Engine&) {
    // A frame longer than this (a stall, a tab in the background) is stepped as this.
    constexpr double kMaxFrameTime = 0.25;
    const double now = emscripten_get_now();
    // With no earlier call to measure from, one frame at 60 a second is assumed.
    if (lastNow_ == 0) {
        lastNow_ = now;
        return 1.f / 60.f;
    }
    // A gap of 20 ms gives 0.02 and one of 3 seconds gives 0.25; the lower bound keeps a clock
    // that steps back from giving negative time.
    const double dt = std::clamp((now - lastNow_) / 1000.0, 0.0, kMaxFrameTime);
    lastNow_ = now;
    return static_cast<float>(dt);
}

bool WebBackend::SaveScreenshot(const DrawList&, const std::string& path) {
    Log::Warning("screenshot '" + path + "' is not written: the page draws with WebGL only");
    return false;
}

}  // namespace jam
