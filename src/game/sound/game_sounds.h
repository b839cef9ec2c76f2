#pragma once
// The game's sounds as events: game code says what happened (a tap, a
// strike, a purchase) and the front end, if it has a speaker, plays the
// matching effect. Headless runs and tests have no speaker, so nothing is
// heard there, but the events are the same.
//
// The holder lives on the engine's kept root beside the settings, so any
// component reaches it in a few steps.

#include <cstddef>

#include "engine/component.h"
#include "engine/event.h"

namespace slime {

class Engine;

enum class TypeSound { Tap = 0, Strike, Delivery, Coin, Purchase, LevelUp, PanelOpen, PanelClose };
inline constexpr size_t kSoundCount = 8;
const char* SoundName(TypeSound sound);

class GameSounds : public Component {
public:
    Event<TypeSound> onPlaySound;
    // Says that `sound` happened; nothing when the game has no sound holder.
    static void Play(Engine& engine, TypeSound sound);
    static GameSounds* Find(Engine& engine);
};

}  // namespace slime
