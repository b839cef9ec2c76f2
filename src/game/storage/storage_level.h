#pragma once
// The storage's level sign: shows the storage's level, re-read after every
// commit; a tap (a release over the sign, not over a screen control) plays the
// press animation and then opens the storage's upgrades.

#include "engine/component.h"
#include "engine/drawables.h"
#include "engine/registry.h"

namespace slime {

class SaveDirector;
class UIUpgrade;

class StorageLevel : public Component {
public:
    Ref<TextLabel> _textLevel;

protected:
    void OnCreate() override;
    void OnPointerUpAsButton() override;

private:
    void UpdateLevelText();
    void OpenStorageUpgrade();

    Inject<SaveDirector> _saveDirector{this};
    Inject<UIUpgrade> _uiUpgrade{this};
};

}  // namespace slime
