#include "game/farm/farm_level.h"

#include <string>

#include "engine/drawables.h"
#include "engine/game_object.h"
#include "game/camera/animation_button_controller.h"
#include "game/camera/detect_ui_element.h"
#include "game/save/save_records.h"
#include "game/tutor/farm_tutorial_director.h"
#include "game/ui/upgrade/ui_upgrade.h"

namespace slime {

void FarmLevel::CalculateFarmLevel(const FarmSaveData& farmSaveData) {
    _indexFarm = farmSaveData.indexFarm;
    // Every commit asks again; the sign's text is written here alone.
    if (_shownLevel && *_shownLevel == farmSaveData.levelFarm) return;
    if (TextLabel* text = _textLevel.Get()) {
        text->text = std::to_string(farmSaveData.levelFarm);
        _shownLevel = farmSaveData.levelFarm;
    }
}

void FarmLevel::OnPointerUpAsButton() {
    if (DetectUIElement::IsPointerOverUIElement(engine())) return;
    GameObject* sign = _buttonLevel.Get();
    GameObject& button = sign ? *sign : gameObject();
    Ref<FarmLevel> self = Handle<FarmLevel>();
    AnimationButtonController::AnimationButton(button, [self] {
        if (FarmLevel* level = self.Get()) {
            level->OpenUpgrade();
            level->ClickToLevelTutor();
        }
    });
}

void FarmLevel::SetUIUpgrade(UIUpgrade& uiUpgrade) { _uiUpgrade = uiUpgrade.Handle<UIUpgrade>(); }

// The panel opens for the farm by its index; it finds the record itself.
void FarmLevel::OpenUpgrade() {
    UIUpgrade* panel = _uiUpgrade.Get();
    if (!panel) return;
    FarmSaveData record;
    record.indexFarm = _indexFarm;
    panel->SetFarmData(record);
    panel->OpenUpgrade(TypeUpgrade::Farm);
}

// The farm tutorial hears of the tap here.
void FarmLevel::ClickToLevelTutor() {
    GameObject* farm = gameObject().parent();
    if (auto* tutor = farm ? farm->GetComponent<FarmTutorialDirector>() : nullptr) tutor->ClickToLevel();
}

}  // namespace slime
