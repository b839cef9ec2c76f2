#include "game/save/check_to_save_data.h"

#include "engine/engine.h"

namespace slime {

void CheckToSaveData::OnStart() { StartRoutine(LoadMainScene()); }

Routine CheckToSaveData::LoadMainScene() {
    // Real time: the hand-over must not wait on the game's time scale.
    co_await WaitRealSeconds(_timeLoadingNameScene);
    engine().LoadScene(_nameSceneLoading);
}

}  // namespace slime
