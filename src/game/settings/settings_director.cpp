/*
 * Keeps one copy of the settings in memory, filled from the file on creation, and passes each real
 * change on to the file and then to the listeners.
 */
#include "game/settings/settings_director.h"

#include <filesystem>
#include <iostream>

#include "engine/engine.h"

namespace slime {

std::string SettingsDirector::FilePath() const {
    return (std::filesystem::path(engine().persistentDataPath()) / kSettingsFileName).string();
}

void SettingsDirector::OnCreate() {
    std::string log;
    _settings = ReadSettingsFile(FilePath(), &log);
    if (!log.empty()) std::cerr << "slimemine: " << log << std::endl;
}

void SettingsDirector::Change(const GameSettings& settings) {
    if (settings == _settings) return;
    _settings = settings;
    std::string error;
    if (!WriteSettingsFile(FilePath(), _settings, &error))
        std::cerr << "slimemine: the settings were not saved: " << error << std::endl;
    // Comes last, so a listener that calls Get() already sees the new values; a failed write does
    // not hold it back.
    onChangeSettings.Invoke(_settings);
}

SettingsDirector* SettingsDirector::Find(Engine& engine) {
    return engine.keptRoot().GetComponentInChildren<SettingsDirector>();
}

}  // namespace slime
