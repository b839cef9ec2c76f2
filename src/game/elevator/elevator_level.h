#pragma once
// The elevator's level sign: shows the elevator's level, re-read after every
// commit; a tap (a release over the sign, not over a screen control) plays the
// press animation and then opens the elevator's upgrades.

#include "engine/component.h"
#include "engine/drawables.h"
#include "engine/registry.h"

namespace slime {

class SaveDirector;
class UIUpgrade;

class ElevatorLevel : public Component {
public:
    Ref<TextLabel> _textCountLevel;

protected:
    void OnCreate() override;
    void OnPointerUpAsButton() override;

private:
    void UpdateLevelText();
    void OpenElevatorUpgrade();

    Inject<SaveDirector> _saveDirector{this};
    Inject<UIUpgrade> _uiUpgrade{this};
};

}  // namespace slime
