#pragma once
// The boost panel's watch button. It is offered (interactable) only while a
// rewarded video is available and no boost runs, since a second boost would
// add nothing. Pressed, it plays its press animation and asks for a video;
// the video's reward starts the boost (x2 for 300 s) and commits, so every
// income display refreshes.

#include "engine/handle.h"
#include "engine/registry.h"
#include "game/core/base/setup_change_game_state.h"

namespace slime {

class PanelButton;
class SaveDirector;
class UIBoostPanel;
class UIndicatorBoostCoinToSecond;

class UIButtonBoost : public UIAbstractBase {
public:
    void SetParts(PanelButton& button, UIBoostPanel& panel);
    // What the button does once its press animation has run.
    void MainBoost();
    bool IsOffered() const;

protected:
    void OnStart() override;
    void OnEnable() override;
    void OnUpdate(float deltaTime) override;

private:
    Ref<PanelButton> _transformButton;
    Ref<UIBoostPanel> panel_;
    Inject<SaveDirector> _saveDirector{this};
    Inject<UIndicatorBoostCoinToSecond> _uIndicatorBoostCoinToSecond{this};
};

}  // namespace slime
