#include "game/save/check_to_save_data.h"

#include <filesystem>

#include "engine/engine.h"
#include "engine/registry.h"
#include "game/save/get_save_data.h"
#include "game/save/nrbf_writer.h"
#include "game/save/save_store.h"

namespace slime {

void CheckToSaveData::OnStart() {
    std::string path = SaveFilePath(engine().persistentDataPath());
    std::error_code ec;
    bool exists = std::filesystem::exists(path, ec);
    std::optional<SaveData> loaded;
    if (exists) {
        std::string error;
        loaded = ReadSaveFile(path, &error);
        if (loaded && loaded->version != kCurrentSaveVersion)
            MoveSaveFileAside(path, engine().dateTime().Now(), "version " + std::to_string(loaded->version));
        else if (!loaded)
            MoveSaveFileAside(path, engine().dateTime().Now(), error);
    }
    if (loaded && loaded->version == kCurrentSaveVersion) {
        _saveData = std::move(*loaded);
    } else {
        _saveData = GetSaveData::ResetToDefault();
        std::string error;
        if (!WriteSaveFile(path, WriteSaveData(_saveData), &error)) throw StartError("Save file: " + error);
    }
    StartRoutine(LoadMainScene());
}

Routine CheckToSaveData::LoadMainScene() {
    // Real time: the hand-over must not wait on the game's time scale.
    co_await WaitRealSeconds(_timeLoadingNameScene);
    engine().LoadScene(_nameSceneLoading);
}

}  // namespace slime
