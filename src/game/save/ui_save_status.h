#pragma once
// Two lines at the foot of the screen that the save director fills: a banner
// while commits fail ("Cannot save: the disk is full"), and the reset key's
// request for its second press. Each is shown only while it applies.

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/registry.h"

namespace slime {

class Engine;
class GameObject;
class SaveDirector;
class UIText;

class UISaveStatus : public Component {
public:
    struct Parts {
        UIText* textFailure = nullptr;  // on the banner object, shown while saving fails
        UIText* textResetAsked = nullptr;
    };
    void SetParts(const Parts& parts);

protected:
    void OnStart() override;

private:
    void CalculateSaveStatus();

    Ref<UIText> _textFailure;
    Ref<UIText> _textResetAsked;
    Inject<SaveDirector> _saveDirector{this};
};

// The two lines under the safe area, as assets/save_status.json sets them.
void BuildSaveStatus(Engine& engine, GameObject& safeArea);

}  // namespace slime
