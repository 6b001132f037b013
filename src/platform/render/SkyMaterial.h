#pragma once
#include <map>
#include <string>

#include "platform/core/Engine.h"

namespace jam {

// The sky behind every scene of a run: named float properties (such as "_Rotation", in degrees)
// that whatever draws the backdrop reads each frame. It lives as long as the engine, so a
// scene change keeps where the sky has turned to. An unset property reads 0.
class SkyMaterial : public EngineService {
public:
    float GetFloat(const std::string& name) const {
        auto it = floats_.find(name);
        return it == floats_.end() ? 0.f : it->second;
    }
    void SetFloat(const std::string& name, float v) { floats_[name] = v; }

private:
    std::map<std::string, float> floats_;
};

inline SkyMaterial& GetSky() {
    return Engine::Current().Service<SkyMaterial>();
}

}  // namespace jam
