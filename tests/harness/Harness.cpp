#include "harness/Harness.h"

#include <cmath>
#include <cstdlib>
#include <unistd.h>

namespace jam::test {

TempDir::TempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "jamtest-XXXXXX").string();
    char* p = mkdtemp(tmpl.data());
    path_ = p ? p : tmpl;
}

TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

EngineTest::EngineTest() { engine_ = std::make_unique<Engine>(MakeConfig()); }

EngineTest::~EngineTest() { engine_.reset(); }

EngineConfig EngineTest::MakeConfig() const {
    EngineConfig c;
    c.seed = 12345;
    c.dataDir = dir_.path();
    c.headless = true;
    return c;
}

void EngineTest::Restart() {
    engine_.reset();
    engine_ = std::make_unique<Engine>(MakeConfig());
}

void EngineTest::Step(int frames, float dt) {
    for (int i = 0; i < frames; ++i) engine_->Step(dt);
}

void EngineTest::StepSeconds(double seconds, float dt) {
    int frames = static_cast<int>(std::ceil(seconds / dt - 1e-6));
    Step(frames, dt);
}

}  // namespace jam::test
