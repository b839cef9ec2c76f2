#include "game/farm/farm_level.h"

#include <string>

#include "engine/drawables.h"
#include "engine/game_object.h"
#include "game/camera/animation_button_controller.h"
#include "game/camera/detect_ui_element.h"
#include "game/save/save_records.h"

namespace slime {

void FarmLevel::CalculateFarmLevel(const FarmSaveData& farmSaveData) {
    _indexFarm = farmSaveData.indexFarm;
    if (_textLevel) _textLevel->text = std::to_string(farmSaveData.levelFarm);
}

void FarmLevel::OnPointerUpAsButton() {
    if (DetectUIElement::IsPointerOverUIElement(engine())) return;
    GameObject& button = _buttonLevel ? *_buttonLevel : gameObject();
    AnimationButtonController::AnimationButton(button, [this] {
        OpenUpgrade();
        ClickToLevelTutor();
    });
}

// The upgrade panel opens here for this farm's record, once the game has one.
void FarmLevel::OpenUpgrade() {}

// The farm tutorial hears of the tap here.
void FarmLevel::ClickToLevelTutor() {}

}  // namespace slime
