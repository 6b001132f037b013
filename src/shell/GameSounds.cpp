/*
 * Turns waveform recipes into audio clips and keeps them for the life of the process. Effects, the
 * click and the coin tick go through Cached, which makes a clip on first request under that
 * sound's own lock. The music takes another path: PendingMusic hands out an unfilled clip at once,
 * and MakeMusic fills it later under a separate lock. Prewarm walks through the whole set while
 * watching a stop flag, and because it uses the same entry points as the game, either side may ask
 * first.
 */
#include "shell/GameSounds.h"

#include <algorithm>
#include <array>
#include <mutex>

#include "platform/audio/Synth.h"

using jam::game::flow::kSoundNameCount;
using jam::game::flow::SoundName;
using jam::game::flow::VibrationIntensity;

using namespace jam::Synth;

namespace jam::shell {

namespace {

Adsr Pluck() {
    return {0.003f, 0.06f, 0.4f, 0.08f};
}
Adsr Soft() {
    return {0.01f, 0.08f, 0.6f, 0.12f};
}

float Hz(int midi) {
    return MidiToHz(midi);
}

Pcm Thud(float seconds, float cutoff, uint32_t seed) {
    return Envelope(LowPass(Noise(seconds, 1.f, seed), cutoff), {0.002f, 0.05f, 0.3f, 0.1f});
}

// Returns raw samples. The volumes here set the balance between the layers of one sound, because
// Effect normalises the finished result.
Pcm Make(SoundName name) {
    switch (name) {
        case SoundName::Win:
            return Concat(
                {Arpeggio(Wave::Triangle, {Hz(72), Hz(76), Hz(79)}, 0.11f, 0.8f, Pluck()),
                 Chord(Wave::Triangle, {Hz(72), Hz(76), Hz(79), Hz(84)}, 0.6f, 0.9f, Soft())});
        case SoundName::CheckPoint:
            return Arpeggio(Wave::Sine, {Hz(79), Hz(86)}, 0.09f, 0.8f, Pluck());
        case SoundName::ObstacleCrash:
            return Mix(Thud(0.35f, 900.f, 7),
                       Envelope(Sweep(Wave::Square, 180.f, 60.f, 0.25f, 0.3f), Pluck()));
        case SoundName::CarCrash:
            return Mix(Thud(0.4f, 2500.f, 11),
                       Envelope(Sweep(Wave::Saw, 220.f, 70.f, 0.3f, 0.35f), Pluck()));
        case SoundName::Movement:
            return Envelope(LowPass(Noise(0.3f, 0.6f, 3), 600.f), Soft());
        case SoundName::SeatPick:
            return Envelope(Sweep(Wave::Sine, 440.f, 660.f, 0.08f, 0.7f), Pluck());
        case SoundName::SeatDrop:
            return Envelope(Sweep(Wave::Sine, 520.f, 300.f, 0.1f, 0.7f), Pluck());
        case SoundName::GenericPick:
            return Envelope(Sweep(Wave::Triangle, 600.f, 900.f, 0.07f, 0.7f), Pluck());
        case SoundName::GenericDrop:
            return Mix(Envelope(Sweep(Wave::Triangle, 700.f, 380.f, 0.09f, 0.7f), Pluck()),
                       Gain(Thud(0.06f, 1500.f, 5), 0.4f));
        case SoundName::OnLastObjectSlotGroupExitStart:
            return Concat({Envelope(Sweep(Wave::Saw, 110.f, 220.f, 0.35f, 0.35f), Soft()),
                           Arpeggio(Wave::Square, {Hz(76), Hz(81)}, 0.1f, 0.35f, Pluck())});
        case SoundName::OnWayToExitStarted:
            return Envelope(Sweep(Wave::Saw, 110.f, 200.f, 0.4f, 0.3f), Soft());
        case SoundName::OnFirstObjectSlotGroupOnWayToPickPointCompleted:
            return Arpeggio(Wave::Square, {Hz(67), Hz(67)}, 0.12f, 0.3f, Pluck());
        case SoundName::ObjectMoved:
            return Envelope(Sweep(Wave::Sine, 500.f, 1000.f, 0.15f, 0.5f), Soft());
        case SoundName::ObjectPlacedOnSlot:
            return Arpeggio(Wave::Triangle, {Hz(84), Hz(88)}, 0.06f, 0.7f, Pluck());
        case SoundName::OnWayToPickPointCompleted:
            return Envelope(Tone(Wave::Square, Hz(64), 0.15f, 0.3f), Pluck());
        case SoundName::ObjectPlacedOnWaitingSlot:
            return Envelope(Tone(Wave::Triangle, Hz(62), 0.12f, 0.6f), Pluck());
    }
    // Reached by a value that matches no case, so an enumerator added without a recipe gives a
    // short silence.
    return Silence(0.05f);
}

// One lock per sound: the game asking for a sound the warm-up worker has already made never
// waits while the worker synthesises another one.
struct Slot {
    std::mutex m;
    jam::AudioClipPtr clip;
};

template <class Fn>
jam::AudioClipPtr Cached(Slot& slot, Fn&& make) {
    // The lock is held while the clip is made, so a second caller for the same sound waits and
    // then finds it ready. If make yields null, the slot stays empty and the next call tries
    // again.
    std::lock_guard lock(slot.m);
    if (!slot.clip) slot.clip = make();
    return slot.clip;
}

}  // namespace

namespace GameSounds {

jam::AudioClipPtr Effect(SoundName name) {
    static std::array<Slot, kSoundNameCount> clips;
    int i = static_cast<int>(name);
    // The range test comes before the array is touched: -1 or kSoundNameCount gives null, not a
    // clip.
    if (i < 0 || i >= kSoundNameCount) return nullptr;
    return Cached(clips[i],
                  [&] { return MakeClip(SoundNameText(name), Normalize(Make(name), 0.8f)); });
}

jam::AudioClipPtr Click() {
    static Slot clip;
    return Cached(clip, [] {
        return MakeClip("Click",
                        Normalize(Envelope(Tone(Wave::Sine, 1400.f, 0.035f), Pluck()), 0.6f));
    });
}

jam::AudioClipPtr CoinCount() {
    static Slot clip;
    return Cached(clip, [] {
        Pcm tick = Arpeggio(Wave::Square, {Hz(88), Hz(91)}, 0.05f, 0.25f, Pluck());
        // Eight copies of a two-note tick make sixteen notes in a row. The result is not
        // normalised, so its level comes from the 0.25 above.
        return MakeClip("CoinCount", Concat({tick, tick, tick, tick, tick, tick, tick, tick}));
    });
}

namespace {

// Eight bars at 112 bpm: a light lead over a bass line; both are exactly 32 beats long, so the
// loop closes without a gap.
constexpr float kMusicBpm = 112.f;
const std::vector<Note> kLead = {
    {72, 1}, {76, 1}, {79, 1}, {76, 1}, {74, 1}, {77, 1}, {81, 1}, {77, 1}, {72, 1},
    {76, 1}, {79, 1}, {84, 1}, {83, 2}, {79, 2}, {69, 1}, {72, 1}, {76, 1}, {72, 1},
    {71, 1}, {74, 1}, {79, 1}, {74, 1}, {72, 1}, {76, 1}, {74, 1}, {71, 1}, {72, 4},
};
const std::vector<Note> kBass = {
    {48, 2}, {55, 2}, {50, 2}, {57, 2}, {48, 2}, {55, 2}, {55, 2}, {55, 2},
    {45, 2}, {52, 2}, {43, 2}, {50, 2}, {48, 2}, {43, 2}, {48, 4},
};

std::shared_ptr<jam::AudioClip> PendingMusic() {
    // Sized from the longer part, so the clip can be handed out before a note is rendered.
    static const auto clip = jam::AudioClip::CreatePending(
        "Music",
        std::max(MelodySampleCount(kLead, kMusicBpm), MelodySampleCount(kBass, kMusicBpm)));
    return clip;
}

void MakeMusic(const std::atomic<bool>& stop) {
    static std::mutex m;
    std::lock_guard lock(m);
    auto clip = PendingMusic();
    // Tested under the lock: a thread that waited for another to make the music finds it filled
    // and leaves.
    if (clip->ready()) return;
    Pcm a = Melody(kLead, kMusicBpm, Wave::Triangle, 0.35f, Pluck(), &stop);
    if (stop) return;  // the game is closing: nothing will play it
    Pcm b = Melody(kBass, kMusicBpm, Wave::Sine, 0.45f, Soft(), &stop);
    // A cut-off melody must not reach Fill. The clip stays pending, and a later call starts again
    // from the first note.
    if (stop) return;
    clip->Fill(Normalize(Mix(a, b), 0.5f));
}

}  // namespace

jam::AudioClipPtr MusicLoop() {
    return PendingMusic();
}

void MakeMusicNow() {
    // Nothing sets this flag, so the music is rendered to its end.
    const std::atomic<bool> never{false};
    MakeMusic(never);
}

void Prewarm(const std::atomic<bool>& stop) {
    MakeMusic(stop);
    if (!stop) Click();
    for (int i = 0; i < kSoundNameCount && !stop; ++i) Effect(static_cast<SoundName>(i));
    if (!stop) CoinCount();
}

VibrationIntensity PulseFor(SoundName name) {
    switch (name) {
        case SoundName::Win:
        case SoundName::CarCrash:
        case SoundName::ObstacleCrash:
            return VibrationIntensity::Long;
        case SoundName::ObjectPlacedOnSlot:
        case SoundName::GenericDrop:
        case SoundName::SeatDrop:
            return VibrationIntensity::Short;
        case SoundName::OnLastObjectSlotGroupExitStart:
        case SoundName::CheckPoint:
            return VibrationIntensity::Medium;
        // Sounds without a case, such as SeatPick or Movement, give no pulse; a new name lands
        // here too until it is listed.
        default:
            return VibrationIntensity::None;
    }
}

}  // namespace GameSounds

}  // namespace jam::shell
