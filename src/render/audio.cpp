/*
 * Computes sound samples from small wave functions and plays them through a mixer library loaded
 * at run time. The constructor goes step by step: audio subsystem, library, device, the device's
 * real rate, the samples, then the subscriptions. If one of the first three steps fails, open_
 * stays false and later calls do nothing audible. After that the events drive it: PlayEffect
 * answers a sound and Follow a settings change, sharing settings_. The destructor drops the
 * subscriptions before it frees what their callbacks use.
 */
#include "render/audio.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <string>
#include <type_traits>

#include "engine/engine.h"
#include "game/settings/settings_director.h"

namespace slime {

namespace {

// The mixer library is opened when the first sound starts, not linked: a
// headless run then never maps it nor the two dozen libraries it pulls in.
struct Mixer {
    // decltype reads just the type from the header and does not use the function, so these fields
    // create no link dependency on the mixer.
    decltype(&Mix_OpenAudio) OpenAudio = nullptr;
    decltype(&Mix_QuerySpec) QuerySpec = nullptr;
    decltype(&Mix_AllocateChannels) AllocateChannels = nullptr;
    decltype(&Mix_ReserveChannels) ReserveChannels = nullptr;
    decltype(&Mix_GroupChannels) GroupChannels = nullptr;
    decltype(&Mix_QuickLoad_RAW) QuickLoadRaw = nullptr;
    decltype(&Mix_FreeChunk) FreeChunk = nullptr;
    decltype(&Mix_HaltChannel) HaltChannel = nullptr;
    decltype(&Mix_CloseAudio) CloseAudio = nullptr;
    decltype(&Mix_Playing) Playing = nullptr;
    decltype(&Mix_PlayChannelTimed) PlayChannelTimed = nullptr;
    decltype(&Mix_GroupAvailable) GroupAvailable = nullptr;
    decltype(&Mix_GroupOldest) GroupOldest = nullptr;
};

// Null, with the reason in error, when the library or one of its functions is missing.
// The library stays open for the rest of the run.
const Mixer* LoadMixer(std::string& error) {
    static Mixer mixer;
    static std::string failure;
    // The initialiser runs once, on the first call, and its result is kept: a failed load is not
    // tried again. It writes to mixer and failure, so both must be declared above it.
    static const bool loaded = [] {
        void* library = nullptr;
        for (const char* name : {"libSDL2_mixer-2.0.so.0", "libSDL2_mixer-2.0.0.dylib", "SDL2_mixer.dll"})
            if ((library = SDL_LoadObject(name))) break;
        if (!library) {
            failure = std::string("cannot open the sound library: ") + SDL_GetError();
            return false;
        }
        bool all = true;
        // Looks up one function by name and stores it. The cast is unchecked, so the name must
        // match the field's declared type. The search goes on after a miss, but failure keeps the
        // first missing name.
        auto find = [&](auto& function, const char* name) {
            function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(SDL_LoadFunction(library, name));
            if (!function && all) failure = std::string("the sound library has no ") + name;
            all = all && function;
        };
        find(mixer.OpenAudio, "Mix_OpenAudio");
        find(mixer.QuerySpec, "Mix_QuerySpec");
        find(mixer.AllocateChannels, "Mix_AllocateChannels");
        find(mixer.ReserveChannels, "Mix_ReserveChannels");
        find(mixer.GroupChannels, "Mix_GroupChannels");
        find(mixer.QuickLoadRaw, "Mix_QuickLoad_RAW");
        find(mixer.FreeChunk, "Mix_FreeChunk");
        find(mixer.HaltChannel, "Mix_HaltChannel");
        find(mixer.CloseAudio, "Mix_CloseAudio");
        find(mixer.Playing, "Mix_Playing");
        find(mixer.PlayChannelTimed, "Mix_PlayChannelTimed");
        find(mixer.GroupAvailable, "Mix_GroupAvailable");
        find(mixer.GroupOldest, "Mix_GroupOldest");
        return all;
    }();
    if (!loaded) error = failure;
    return loaded ? &mixer : nullptr;
}

// Set once the mixer is open; every call below is behind open_.
const Mixer* mix = nullptr;

constexpr double kPi = 3.14159265358979;

double Sine(double hz, double t) { return std::sin(2 * kPi * hz * t); }
// A soft-edged square: rounder than a square, brighter than a sine.
double Soft(double hz, double t) { return std::tanh(3 * Sine(hz, t)) * 0.8; }
// The rate is per second: at 60, a sound falls to about 37% after 17 ms and is below 1% by 80 ms.
double Decay(double t, double rate) { return std::exp(-t * rate); }
// Quick attack so no effect starts with a click.
double Attack(double t) { return std::min(1.0, t / 0.004); }
// A small hash noise, the same each start.
double Noise(double t) {
    // Hashes the sample number, so t must not be negative. The low 16 bits are then mapped to the
    // range from -1 to just under 1.
    uint32_t n = uint32_t(t * 44100.0) * 2654435761u;
    n ^= n >> 13, n *= 0x5bd1e995u, n ^= n >> 15;
    return double(n & 0xffff) / 32768.0 - 1;
}
// Twelve semitones double the pitch: 3 gives about 523 Hz, -21 about 131 Hz.
double Note(int semitonesFromA4) { return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0); }

// The wave functions take time and total length, both in seconds, so that Make can call them
// through one pointer type; those with a fixed shape ignore the length.
double TapWave(double t, double) { return Attack(t) * Decay(t, 60) * Sine(1400, t); }
double StrikeWave(double t, double) {
    return Attack(t) * (0.6 * Decay(t, 45) * Noise(t) + 0.7 * Decay(t, 25) * Sine(140 - 60 * t, t));
}
double DeliveryWave(double t, double) {
    double hz = t < 0.07 ? 660 : 880;
    return Attack(t) * Decay(t, 14) * Soft(hz, t) * 0.7;
}
double CoinWave(double t, double) {
    double hz = t < 0.06 ? Note(26) : Note(31);  // B5, then E6
    return Attack(t) * Decay(t, 9) * (Sine(hz, t) * 0.8 + Sine(hz * 2, t) * 0.2);
}
double Arpeggio(double t, double step, const int* notes, int count, double rate) {
    // The last note rings on instead of running past the array. With a step of 0.09 and four
    // notes, t = 0.2 gives note 2 at local time 0.02, and t = 0.45 still gives note 3.
    int i = std::min(count - 1, int(t / step));
    double local = t - i * step;
    return Attack(local) * Decay(local, rate) * Soft(Note(notes[i]), t);
}
double PurchaseWave(double t, double) {
    static constexpr int kNotes[] = {3, 7, 10, 15};  // C E G C
    return Arpeggio(t, 0.09, kNotes, 4, 7) * 0.7;
}
double LevelUpWave(double t, double) {
    static constexpr int kNotes[] = {10, 14, 17, 22, 26};
    return Arpeggio(t, 0.06, kNotes, 5, 6) * 0.6 + 0.15 * Decay(t, 5) * Sine(Note(34), t);
}
double PanelOpenWave(double t, double length) {
    // The rising frequency is multiplied by t again inside Sine, so the pitch heard climbs twice
    // as fast as the formula suggests: from 500 Hz to about 2300 Hz at the end.
    return Attack(t) * Decay(t, 18) * Sine(500 + 900 * t / length, t) * 0.5;
}
double PanelCloseWave(double t, double length) {
    return Attack(t) * Decay(t, 18) * Sine(1300 - 900 * t / length, t) * 0.5;
}

// The music: eight bars of a calm pentatonic tune over a walking bass, 100 beats a minute.
constexpr double kBeat = 0.6;
constexpr int kBars = 8;
double MusicWave(double t, double length) {
    static constexpr int kTune[32] = {3, 5, 7, 10, 7, 5, 3, 0, 3, 5, 7, 10, 12, 10, 7, 5,
                                      -2, 0, 3, 5, 3, 0, -2, -5, -2, 0, 3, 7, 5, 3, 0, 3};
    static constexpr int kBass[8] = {-21, -16, -19, -14, -26, -21, -24, -19};
    // One tune note per beat and one bass note per four beats, struck again halfway. At t = 3.1
    // the beat is 5 (note 5, 0.1 s in) and the bar is 1 (note -16). The 32 beats last 19.2 s,
    // which is the length the constructor passes, so both tables end together.
    int beat = int(t / kBeat) % 32;
    double local = std::fmod(t, kBeat);
    double tune = Decay(local, 3) * Attack(local) * (Sine(Note(kTune[beat]), t) * 0.6 + Sine(Note(kTune[beat]) * 2, t) * 0.1);
    int bar = int(t / (kBeat * 4)) % kBars;
    double barLocal = std::fmod(t, kBeat * 4);
    double bass = Decay(std::fmod(barLocal, kBeat * 2), 1.5) * Attack(barLocal) * Sine(Note(kBass[bar]), t);
    // Fade the very ends a little so the loop joins without a click.
    double edge = std::min({1.0, t / 0.02, (length - t) / 0.02});
    return edge * (tune * 0.5 + bass * 0.35);
}

}  // namespace

Audio::Audio(Engine& engine) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error_ = SDL_GetError();
        std::cerr << "slimemine: no sound (" << error_ << ")" << std::endl;
        return;
    }
    audioInit_ = true;
    mix = LoadMixer(error_);
    if (!mix) {
        std::cerr << "slimemine: no sound (" << error_ << ")" << std::endl;
        return;
    }
    if (mix->OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        // Mix_GetError is a macro for SDL_GetError, so it needs no entry in Mixer.
        error_ = Mix_GetError();
        std::cerr << "slimemine: no sound (" << error_ << ")" << std::endl;
        return;
    }
    open_ = true;
    Uint16 format = 0;
    // The device may open with another rate or channel count than requested. Make sizes and times
    // its samples by these values, so this must come first.
    mix->QuerySpec(&rate_, &format, &channels_);
    // Channel 0 is the music's and 1 to 8 form the effects group, so a search for a free or oldest
    // effect channel cannot take the music's.
    mix->AllocateChannels(1 + kEffectChannels);
    mix->ReserveChannels(1);  // the music's
    mix->GroupChannels(1, kEffectChannels, kEffectGroup);

    Make(effects_[size_t(TypeSound::Tap)], 0.08, 0.35, TapWave);
    Make(effects_[size_t(TypeSound::Strike)], 0.16, 0.45, StrikeWave);
    Make(effects_[size_t(TypeSound::Delivery)], 0.2, 0.4, DeliveryWave);
    Make(effects_[size_t(TypeSound::Coin)], 0.35, 0.45, CoinWave);
    Make(effects_[size_t(TypeSound::Purchase)], 0.5, 0.5, PurchaseWave);
    Make(effects_[size_t(TypeSound::LevelUp)], 0.55, 0.5, LevelUpWave);
    Make(effects_[size_t(TypeSound::PanelOpen)], 0.14, 0.35, PanelOpenWave);
    Make(effects_[size_t(TypeSound::PanelClose)], 0.14, 0.35, PanelCloseWave);
    Make(music_, kBeat * 4 * kBars, 0.16, MusicWave);

    if (GameSounds* sounds = GameSounds::Find(engine))
        onSound_ = sounds->onPlaySound.Connect([this](TypeSound s) { PlayEffect(s); });
    if (SettingsDirector* settings = SettingsDirector::Find(engine)) {
        onSettings_ = settings->onChangeSettings.Connect([this](const GameSettings& s) { Follow(s); });
        settings_.music = !settings->Get().music;  // so that Follow starts what is asked
        Follow(settings->Get());
    } else {
        // Pretends the music was off, so that Follow starts it if the default settings want it.
        settings_.music = false;
        Follow(GameSettings{});
    }
}

Audio::~Audio() {
    // Unsubscribe first, so that no event can reach PlayEffect or Follow once the chunks are gone.
    onSound_.Reset();
    onSettings_.Reset();
    if (open_) {
        mix->HaltChannel(-1);
        for (Sound& s : effects_)
            if (s.chunk) mix->FreeChunk(s.chunk);
        if (music_.chunk) mix->FreeChunk(music_.chunk);
        mix->CloseAudio();
    }
    // Separate from open_: the subsystem may have started although the library or the device
    // failed.
    if (audioInit_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void Audio::Make(Sound& sound, double seconds, double volume, double (*wave)(double, double)) {
    size_t frames = size_t(seconds * rate_);
    // Samples are interleaved, one per channel in each frame: half a second at 44100 Hz in stereo
    // is 22050 frames and 44100 values.
    sound.samples.resize(frames * size_t(channels_));
    for (size_t i = 0; i < frames; ++i) {
        // Clamping before the conversion keeps the result within 32000 either way, inside the
        // int16_t range.
        double v = std::clamp(wave(double(i) / rate_, seconds) * volume, -1.0, 1.0);
        for (int c = 0; c < channels_; ++c) sound.samples[i * size_t(channels_) + size_t(c)] = int16_t(v * 32000);
    }
    // The mixer does not copy this buffer: the chunk points into samples, which must not be
    // resized or freed while the chunk is in use.
    sound.chunk = mix->QuickLoadRaw(reinterpret_cast<Uint8*>(sound.samples.data()),
                                    Uint32(sound.samples.size() * sizeof(int16_t)));
}

void Audio::Follow(const GameSettings& s) {
    // Read before settings_ is overwritten, as the test below needs the old value.
    bool musicWas = settings_.music;
    settings_ = s;
    if (!open_) return;
    if (!s.sound)
        for (int c = 1; c <= kEffectChannels; ++c) mix->HaltChannel(c);
    if (s.music && music_.chunk) {
        // Music that is already playing is left alone, so changing another setting does not
        // restart the tune. The first -1 loops it forever, the second sets no time limit.
        if (!mix->Playing(kMusicChannel) || !musicWas) mix->PlayChannelTimed(kMusicChannel, music_.chunk, -1, -1);
    } else {
        mix->HaltChannel(kMusicChannel);
    }
}

bool Audio::musicPlaying() const { return open_ && mix->Playing(kMusicChannel) != 0; }

void Audio::PlayEffect(TypeSound sound) {
    // Effects that arrive while muted are dropped, not queued, and do not enter played_.
    if (!open_ || !settings_.sound) return;
    Sound& s = effects_[size_t(sound)];
    if (!s.chunk) return;
    // A busy mine is loud: with every channel sounding, the oldest effect makes way.
    int channel = mix->GroupAvailable(kEffectGroup);
    if (channel < 0) {
        channel = mix->GroupOldest(kEffectGroup);
        if (channel >= 0) mix->HaltChannel(channel);
    }
    // Recorded only if the mixer accepted it; 0 means no repeats.
    if (channel >= 0 && mix->PlayChannelTimed(channel, s.chunk, 0, -1) >= 0) played_.push_back(SoundName(sound));
    // Bounds the list on a long run. Dropping 2048 at once, from 4097 down to 2049, keeps the
    // costly shift to the front rare.
    if (played_.size() > 4096) played_.erase(played_.begin(), played_.begin() + 2048);
}

}  // namespace slime
