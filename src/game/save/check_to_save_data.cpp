#include "game/save/check_to_save_data.h"

#include <filesystem>
#include <iostream>

#include "engine/engine.h"
#include "engine/registry.h"
#include "game/save/get_save_data.h"
#include "game/save/nrbf_writer.h"
#include "game/save/save_director.h"
#include "game/save/save_file.h"

namespace slime {

void CheckToSaveData::OnStart() {
    std::string path = SaveFilePath(engine().persistentDataPath());
    std::error_code ec;
    bool exists = std::filesystem::exists(path, ec);
    std::optional<SaveData> loaded;
    if (exists) {
        std::string why;
        loaded = LoadSaveFile(path, &why);
        if (loaded && loaded->version != kCurrentSaveVersion) why = "version " + std::to_string(loaded->version);
        if (!loaded || loaded->version != kCurrentSaveVersion) {
            // Never delete what may be a player's progress: keep it beside the new file.
            std::string error;
            auto aside = MoveAside(path, kKeptAsideSaves, SystemTimeOf(engine().dateTime().UtcNow()), &error);
            std::cerr << "slimemine: the save file cannot be used (" << why << "); "
                      << (aside ? "kept it as " + aside->filename().string() : error) << " and started a new game"
                      << std::endl;
            if (!aside) throw StartError("Save file: " + error);
        }
    }
    if (loaded && loaded->version == kCurrentSaveVersion) {
        _saveData = std::move(*loaded);
    } else {
        _saveData = GetSaveData::ResetToDefault();
        std::string error;
        if (!WriteFileAtomically(path, WriteSaveData(_saveData), &error)) throw StartError("Save file: " + error);
    }
    StartRoutine(LoadMainScene());
}

Routine CheckToSaveData::LoadMainScene() {
    // Real time: the hand-over must not wait on the game's time scale.
    co_await WaitRealSeconds(_timeLoadingNameScene);
    engine().LoadScene(_nameSceneLoading);
}

}  // namespace slime
