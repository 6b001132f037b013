/*
 * Gives each test a headless engine with a temporary data folder, and drives it frame by frame
 * with made-up pointer input. Every gesture comes down to Press, MoveTo and Release, which push
 * one event and then step one frame, so a test can look at the result as soon as the call returns.
 * TempDir and ScopedEnv undo their effect when they go out of scope.
 */
#include "harness/Harness.h"

#include <unistd.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/input/Input.h"
#include "platform/prefs/PrefStore.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/ui/RectTransform.h"

namespace jam::test {

TempDir::TempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "jamtest-XXXXXX").string();
    // mkdtemp replaces the X's inside tmpl's own buffer, so p points into tmpl and path_ has to
    // take a copy.
    char* p = mkdtemp(tmpl.data());
    path_ = p ? p : tmpl;
}

TempDir::~TempDir() {
    // The error_code overload reports a failed removal without throwing, which a destructor must
    // not do.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

ScopedEnv::ScopedEnv(const char* name, const char* value) : name_(name) {
    // The old value is copied before setenv, which may invalidate the pointer getenv returned. A
    // variable that was unset is unset again at the end, not left empty.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
        ::setenv(name, value, 1);
    else
        ::unsetenv(name);
}

ScopedEnv::~ScopedEnv() {
    if (old_)
        ::setenv(name_, old_->c_str(), 1);
    else
        ::unsetenv(name_);
}

EngineTest::EngineTest() {
    engine_ = std::make_unique<Engine>(MakeConfig());
}

EngineTest::~EngineTest() {
    engine_.reset();
}

EngineConfig EngineTest::MakeConfig() const {
    EngineConfig c;
    c.seed = 12345;
    c.dataDir = dir_.path();
    c.headless = true;
    return c;
}

void EngineTest::Restart() {
    // The old engine must be gone before the new one is built, or the two would overlap. dir_
    // stays, so the new engine gets the same data folder.
    engine_.reset();
    engine_ = std::make_unique<Engine>(MakeConfig());
}

void EngineTest::Step(int frames, float dt) {
    for (int i = 0; i < frames; ++i) {
        engine_->Step(dt);
        // The prefs file is written off the frame; a test reads it once the frame's write
        // has landed, so what it sees on disk does not depend on the machine's speed.
        if (auto* prefs = engine_->FindService<PrefStore>()) prefs->WaitForWrites();
    }
}

void EngineTest::StepSeconds(double seconds, float dt) {
    // Rounds up to whole frames: 1.1 seconds at a dt of 0.25 is 4.4, so 5 frames. The small
    // subtraction keeps a quotient such as 3.0000001 from costing a fourth frame.
    int frames = static_cast<int>(std::ceil(seconds / dt - 1e-6));
    Step(frames, dt);
}

void EngineTest::Press(Vec2 screen, int finger) {
    GetInput().PushPointer(PointerEvent::Type::Down, finger, screen);
    Step();
}

void EngineTest::MoveTo(Vec2 screen, int finger) {
    GetInput().PushPointer(PointerEvent::Type::Drag, finger, screen);
    Step();
}

void EngineTest::Release(Vec2 screen, int finger) {
    GetInput().PushPointer(PointerEvent::Type::Up, finger, screen);
    Step();
}

void EngineTest::Tap(Vec2 screen, int finger) {
    Press(screen, finger);
    Release(screen, finger);
}

void EngineTest::Drag(Vec2 from, Vec2 to, float seconds, int finger) {
    Press(from, finger);
    // At least one move is made even for zero seconds, so the pointer reaches the target before it
    // is released. With 4 frames t runs 0.25, 0.5, 0.75, 1, and the whole drag takes 6 steps.
    int frames = std::max(1, static_cast<int>(std::ceil(seconds / kDt - 1e-6)));
    for (int i = 1; i <= frames; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(frames);
        MoveTo(from + (to - from) * t, finger);
    }
    Release(to, finger);
}

Vec2 EngineTest::ScreenCenter(const Object* o) {
    if (!o) return {};
    // A RectTransform is asked first; other objects are projected through the main camera.
    if (auto* rt = o->GetComponent<RectTransform>()) return rt->ScreenCenter();
    if (Camera* cam = Camera::main.get()) return cam->WorldToScreenPoint(o->transform.position());
    ADD_FAILURE() << "ScreenCenter: '" << o->name
                  << "' has no RectTransform and there is no main camera";
    return {};
}

const DrawList& EngineTest::Render() {
    return GetRenderer().Collect();
}

}  // namespace jam::test
