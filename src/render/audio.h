#pragma once
// The game's sound through SDL2_mixer: every effect and the music loop are
// synthesised here at start (no sound files), the effects played as the game
// announces them (GameSounds) and the music looped quietly on a channel of
// its own. The player's settings mute either, at once and across starts.
//
// Only the window has sound; a machine without an audio device plays nothing
// and says so once. Make it after the engine and drop it before.

#include <SDL_mixer.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/event.h"
#include "game/settings/game_settings.h"
#include "game/sound/game_sounds.h"

namespace slime {

class Engine;

class Audio {
public:
    static constexpr int kMusicChannel = 0;
    static constexpr int kEffectChannels = 8;
    static constexpr int kEffectGroup = 1;

    explicit Audio(Engine& engine);
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    // False when there is no audio device: the game is silent.
    bool ok() const { return open_; }
    const std::string& error() const { return error_; }
    // The effects handed to the mixer so far, by name (what a player heard).
    const std::vector<std::string>& played() const { return played_; }
    bool musicPlaying() const;

private:
    struct Sound {
        std::vector<int16_t> samples;
        Mix_Chunk* chunk = nullptr;
    };
    void Make(Sound& sound, double seconds, double volume, double (*wave)(double t, double length));
    void Follow(const GameSettings& settings);
    void PlayEffect(TypeSound sound);

    bool open_ = false;
    bool audioInit_ = false;
    int rate_ = 44100, channels_ = 2;
    std::string error_;
    std::array<Sound, kSoundCount> effects_;
    Sound music_;
    GameSettings settings_;
    std::vector<std::string> played_;
    Subscription onSound_, onSettings_;
};

}  // namespace slime
