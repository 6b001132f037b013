/*
 * Plays the game mixer's sound through the browser's Web Audio. Once Open has built the page's
 * audio graph, each audio callback calls jam_web_audio_render, which goes through g_device to
 * Render; that fills out_ by way of Resample and hands the page a pointer to copy from. The page's
 * side sits in Module.jamAudio, which the open, close and visibility scripts share.
 */
#include "platform/backend/web/WebAudioDevice.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioMixer.h"
#include "platform/core/Log.h"

namespace {

jam::WebAudioDevice* g_device = nullptr;
double g_framesPlayed = 0;
float g_lastPeak = 0;

constexpr int kBufferFrames = 2048;  // about 46 ms at 44.1 kHz

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE const float* jam_web_audio_render(int frames, int rate) {
    return g_device ? g_device->Render(frames, rate) : nullptr;
}

}  // extern "C"

// clang-format off
EM_JS(int, jam_web_audio_open, (int rate, int frames), {
    var AC = window.AudioContext || window.webkitAudioContext;
    if (!AC) return 0;
    var ctx;
    try { ctx = new AC({sampleRate: rate}); } catch (e) {
        // A browser that refuses the asked rate gets a context at its own; ctx.sampleRate then
        // carries that rate to Render.
        try { ctx = new AC(); } catch (e2) { return 0; }
    }
    var node = ctx.createScriptProcessor(frames, 0, 1);
    node.onaudioprocess = function(e) {
        var out = e.outputBuffer.getChannelData(0);
        var ptr = Module._jam_web_audio_render(out.length, ctx.sampleRate);
        if (!ptr) { out.fill(0); return; }
        // The pointer counts bytes and HEAPF32 counts floats, so byte 4096 is index 1024. The view
        // is looked up after the render call because growing the memory replaces it.
        out.set(HEAPF32.subarray(ptr >> 2, (ptr >> 2) + out.length));
    };
    node.connect(ctx.destination);
    var audio = {ctx: ctx, node: node, visible: true};
    audio.resume = function() {
        // The flag keeps a key or touch from waking the sound while the page is hidden.
        if (audio.visible && ctx.state === "suspended") ctx.resume();
    };
    ["pointerdown", "pointerup", "touchend", "click", "keydown"].forEach(function(t) {
        document.addEventListener(t, audio.resume, true);
    });
    Module.jamAudio = audio;
    return 1;
});

EM_JS(void, jam_web_audio_close, (), {
    var audio = Module.jamAudio;
    if (!audio) return;
    ["pointerdown", "pointerup", "touchend", "click", "keydown"].forEach(function(t) {
        // Removal needs the same function and capture flag as the registration, or the listener
        // would stay.
        document.removeEventListener(t, audio.resume, true);
    });
    audio.node.disconnect();
    audio.node.onaudioprocess = null;
    audio.ctx.close();
    Module.jamAudio = null;
});

EM_JS(void, jam_web_audio_visible, (int visible), {
    var audio = Module.jamAudio;
    if (!audio) return;
    audio.visible = !!visible;
    if (visible) audio.resume(); else if (audio.ctx.state === "running") audio.ctx.suspend();
});
// clang-format on

namespace jam {

bool WebAudioDevice::Open(AudioMixer& mixer) {
    if (mixer_) return true;
    if (!jam_web_audio_open(AudioMixer::kOutputRate, kBufferFrames)) {
        Log::Warning("Audio: this browser has no Web Audio; the game is silent");
        return false;
    }
    mixer_ = &mixer;
    g_device = this;
    return true;
}

void WebAudioDevice::Close() {
    if (!mixer_) return;
    jam_web_audio_close();
    g_device = nullptr;
    mixer_ = nullptr;
}

void WebAudioDevice::SetPageVisible(bool visible) {
    jam_web_audio_visible(visible ? 1 : 0);
}

double WebAudioDevice::framesPlayed() {
    return g_framesPlayed;
}

float WebAudioDevice::lastPeak() {
    return g_lastPeak;
}

// The pointer holds until the next call, which may resize out_. A null result makes the page play
// silence, and that buffer is not counted as played.
const float* WebAudioDevice::Render(int frames, int rate) {
    if (!mixer_ || frames <= 0 || rate <= 0) return nullptr;
    out_.resize(static_cast<size_t>(frames));
    Resample(frames, rate);
    g_framesPlayed += frames;
    g_lastPeak = 0;
    for (float v : out_) g_lastPeak = std::max(g_lastPeak, std::abs(v));
    return out_.data();
}

void WebAudioDevice::Resample(int frames, int rate) {
    if (rate == AudioMixer::kOutputRate) {
        mixer_->Render(out_.data(), frames, 1);
        return;
    }
    // Another rate: each output sample lies between two mixer samples.
    const double step = static_cast<double>(AudioMixer::kOutputRate) / rate;
    const double last = phase_ + (frames - 1) * step;
    // Interpolation reads source_[k + 1], hence the 2. With step 0.5, phase_ 0 and 4 frames, last
    // is 1.5 and 3 samples are needed, leftovers included.
    const size_t need = static_cast<size_t>(std::floor(last)) + 2;
    if (source_.size() < need) {
        const size_t have = source_.size();
        source_.resize(need);
        mixer_->Render(source_.data() + have, static_cast<int>(need - have), 1);
    }
    for (int i = 0; i < frames; ++i) {
        const double t = phase_ + i * step;
        const auto k = static_cast<size_t>(t);
        const float f = static_cast<float>(t - static_cast<double>(k));
        out_[static_cast<size_t>(i)] = source_[k] + (source_[k + 1] - source_[k]) * f;
    }
    const double next = phase_ + frames * step;
    // In that example next is 2: two samples go, one stays and phase_ is 0. A large step can pass
    // the end: at 2.5, next is 10 with 9 held, so phase_ keeps the 1 still to skip.
    const auto used = std::min(static_cast<size_t>(next), source_.size());
    source_.erase(source_.begin(), source_.begin() + static_cast<std::ptrdiff_t>(used));
    phase_ = next - static_cast<double>(used);
}

}  // namespace jam
