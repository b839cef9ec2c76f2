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
    // A kill in the middle of a commit leaves its temporary file; the save
    // beside it is the last commit that finished.
    RemoveLeftoverTemporary(path);
    std::error_code ec;
    bool exists = std::filesystem::exists(path, ec);
    std::optional<SaveData> loaded;
    std::string why;
    if (exists) {
        loaded = LoadSaveFile(path, &why);
        if (loaded && loaded->version != kCurrentSaveVersion) {
            why = "version " + std::to_string(loaded->version) + ", the game loads only version " +
                  std::to_string(kCurrentSaveVersion);
            loaded.reset();
        }
    }
    if (loaded) {
        _saveData = std::move(*loaded);
        StartRoutine(LoadMainScene());
        return;
    }
    std::optional<std::filesystem::path> aside;
    if (exists) {
        // Never delete what may be a player's progress: keep it beside the new file.
        std::string error;
        aside = MoveAside(path, kKeptAsideSaves, SystemTimeOf(engine().dateTime().UtcNow()), &error);
        if (!aside)
            throw StartError("the save file cannot be used (" + why + ") and " + error +
                             "; the game stops and leaves the file as it is");
    }
    _saveData = GetSaveData::ResetToDefault();
    std::string error;
    int code = 0;
    if (!WriteFileAtomically(path, WriteSaveData(_saveData), &error, &code)) {
        std::string kept = aside ? "the old one is kept as " + aside->filename().string() + "; " : "";
        throw StartError("cannot write a new save file (" + SaveFailureCause(code) + ": " + error + "); " + kept +
                         "the game stops");
    }
    if (aside)
        std::cerr << "slimemine: the save file cannot be used (" << why << "); kept it as "
                  << aside->filename().string() << " and started a new game" << std::endl;
    StartRoutine(LoadMainScene());
}

Routine CheckToSaveData::LoadMainScene() {
    // Real time: the hand-over must not wait on the game's time scale.
    co_await WaitRealSeconds(_timeLoadingNameScene);
    engine().LoadScene(_nameSceneLoading);
}

}  // namespace slime
