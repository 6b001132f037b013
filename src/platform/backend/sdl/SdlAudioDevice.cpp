#include "platform/backend/sdl/SdlAudioDevice.h"

#include <SDL.h>

#include <cstring>
#include <string>

#include "platform/audio/AudioMixer.h"
#include "platform/core/Log.h"

namespace jam {

bool SdlAudioDevice::Open(AudioMixer& mixer) {
    if (device_) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Error(std::string("Audio: SDL audio could not start: ") + SDL_GetError());
        return false;
    }
    mixer_ = &mixer;
    SDL_AudioSpec want{};
    want.freq = AudioMixer::kOutputRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;  // about 23 ms: short enough for a click to feel immediate
    want.callback = &SdlAudioDevice::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts if the hardware wants another format, so the mixer always
    // renders exactly what it was built for.
    SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (id == 0) {
        Log::Error(std::string("Audio: no SDL audio device: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        mixer_ = nullptr;
        return false;
    }
    device_ = id;
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlAudioDevice::Close() {
    if (!device_) return;
    // Returns once the callback has finished, so the mixer is never touched afterwards.
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    device_ = 0;
    mixer_ = nullptr;
}

void SdlAudioDevice::Callback(void* self, uint8_t* stream, int bytes) {
    auto* dev = static_cast<SdlAudioDevice*>(self);
    if (!dev->mixer_) {
        std::memset(stream, 0, static_cast<size_t>(bytes));
        return;
    }
    const int frames = bytes / static_cast<int>(2 * sizeof(float));
    dev->mixer_->Render(reinterpret_cast<float*>(stream), frames, 2);
}

}  // namespace jam
