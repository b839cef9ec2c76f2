#pragma once
// The loading scene's start-up check: makes sure a save file of the current
// version exists, then loads the main scene after a short delay of real time.
//
// A file that is missing gets the default tree. A file that cannot be read,
// or is of another version, is moved aside (never deleted) before the default
// tree is written in its place, so whatever was there can still be recovered.

#include <string>

#include "engine/component.h"
#include "game/save/save_records.h"

namespace slime {

class CheckToSaveData : public Component {
public:
    std::string _nameSceneLoading = "Main";
    float _timeLoadingNameScene = 0.25f;

    template <class V>
    void EditorFields(V& v) {
        v("_nameSceneLoading", _nameSceneLoading);
        v("_timeLoadingNameScene", _timeLoadingNameScene);
    }

protected:
    void OnStart() override;

private:
    Routine LoadMainScene();

    SaveData _saveData;
};

}  // namespace slime
