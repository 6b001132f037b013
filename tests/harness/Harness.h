#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/math/Vec.h"
#include "platform/render/DrawList.h"

namespace jam::test {

// A fresh temporary folder, removed with the object.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::string& path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

// Sets an environment variable (null: unsets it) for one test and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

// One engine per test, stepped with fixed frames, its log captured and its persistent folder
// in a temporary directory.
class EngineTest : public ::testing::Test {
protected:
    static constexpr float kDt = 1.f / 60.f;
    EngineTest();
    ~EngineTest() override;

    EngineConfig MakeConfig() const;
    void Restart();  // a new engine on the same persistent folder, as after an app restart
    void Step(int frames = 1, float dt = kDt);
    void StepSeconds(double seconds, float dt = kDt);
    Engine& engine() { return *engine_; }

    // Pointer input in screen pixels (top-left origin), each event followed by one frame.
    void Press(Vec2 screen, int finger = 0);
    void MoveTo(Vec2 screen, int finger = 0);
    void Release(Vec2 screen, int finger = 0);
    void Tap(Vec2 screen, int finger = 0);  // press, a frame, release
    // Press at from, move there in a straight line over the seconds (one move a frame), release.
    void Drag(Vec2 from, Vec2 to, float seconds, int finger = 0);
    // Where an object shows on screen: a UI object's rect centre, else its position seen by
    // the main camera.
    static Vec2 ScreenCenter(const Object* o);
    void Tap(const Object* o) { Tap(ScreenCenter(o)); }
    // Builds this frame's draw list now.
    const DrawList& Render();

    TempDir dir_;
    LogCapture log_;
    std::unique_ptr<Engine> engine_;
};

}  // namespace jam::test
