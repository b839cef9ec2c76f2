#pragma once
// The loading scene's start-up check: makes sure a save file the game can load
// exists, then loads the main scene after a short delay of real time.

#include <string>

#include "engine/component.h"

namespace slime {

class CheckToSaveData : public Component {
public:
    std::string _nameSceneLoading = "Main";
    float _timeLoadingNameScene = 0.25f;

protected:
    void OnStart() override;

private:
    Routine LoadMainScene();
};

}  // namespace slime
