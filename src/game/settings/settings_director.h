#pragma once
// Holds the player's settings for the whole run (it is kept across scene
// loads): read from the data folder when created, written back at every
// change, and announced to whoever listens (the sound, the number display,
// the camera's glide, the app's frame loop).

#include <string>

#include "engine/component.h"
#include "engine/event.h"
#include "game/settings/game_settings.h"

namespace slime {

class Engine;

class SettingsDirector : public Component {
public:
    const GameSettings& Get() const { return _settings; }
    // Stores `settings`, writes the file and notifies, when anything changed.
    void Change(const GameSettings& settings);
    Event<const GameSettings&> onChangeSettings;

    // The running game's settings holder, or null before the game is installed.
    static SettingsDirector* Find(Engine& engine);

protected:
    void OnCreate() override;

private:
    std::string FilePath() const;
    GameSettings _settings;
};

}  // namespace slime
