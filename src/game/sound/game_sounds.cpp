/*
 * Carries a sound request from any caller to the listeners of the holder under the kept root.
 */
#include "game/sound/game_sounds.h"

#include "engine/engine.h"

namespace slime {

const char* SoundName(TypeSound sound) {
    // The enum value is the index, so the names keep the order of TypeSound: Coin is 3 and gives
    // "coin".
    static constexpr const char* kNames[kSoundCount] = {"tap",      "strike",   "delivery",  "coin",
                                                        "purchase", "level up", "panel open", "panel close"};
    size_t i = static_cast<size_t>(sound);
    return i < kSoundCount ? kNames[i] : "?";
}

GameSounds* GameSounds::Find(Engine& engine) { return engine.keptRoot().GetComponentInChildren<GameSounds>(); }

void GameSounds::Play(Engine& engine, TypeSound sound) {
    if (GameSounds* sounds = Find(engine)) sounds->onPlaySound.Invoke(sound);
}

}  // namespace slime
