#include "platform/audio/AudioClip.h"

#include <cmath>

namespace jam {

std::shared_ptr<const AudioClip> AudioClip::Create(std::string name, std::vector<float> samples) {
    for (float& s : samples)
        if (!std::isfinite(s)) s = 0.f;
    return std::shared_ptr<const AudioClip>(new AudioClip(std::move(name), std::move(samples)));
}

}  // namespace jam
