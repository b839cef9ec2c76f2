/*
 * Fills and drives one card that shows a manager by its key. CalculateContainer writes the record
 * into the texts and images and keeps the key, which the two button handlers use later: one hands
 * it to the panel's callback, the other starts the effect through ManagerDirector. Three state
 * methods switch the progress objects and the boost button between working, cooling down and
 * ready, and two setters move the bars. Unset references are skipped, so a card may lack parts.
 */
#include "game/manager/manager_container.h"

#include "engine/game_object.h"
#include "game/manager/manager_config.h"
#include "game/manager/manager_director.h"
#include "game/ui/panel/panel_bar.h"
#include "game/ui/panel/panel_button.h"

namespace slime {

namespace {
void Show(const Ref<GameObject>& object, bool shown) {
    if (GameObject* o = object.Get()) o->SetActive(shown);
}
void SetSprite(const Ref<UIImage>& image, const std::string& sprite) {
    if (UIImage* i = image.Get()) i->sprite = sprite;
}
void SetText(const Ref<UIText>& text, const std::string& value) {
    if (UIText* t = text.Get()) t->text = value;
}
}  // namespace

// Without a config the texts are still written, while the colour and sprites stay as they were. A
// grade with no colour or look entry also keeps what the card showed before.
void ManagerContainer::CalculateContainer(ManagerKey key, const Manager& m, const ManagerConfig* config) {
    _managerSaveData = key;
    SetText(_textTypeManager, GradeName(m.typeContainerManager));
    if (config) {
        if (auto* colour = config->GetColorTypeManagerToVisual(m.typeContainerManager))
            if (UIText* t = _textTypeManager.Get()) t->color = colour->_colorType;
        if (auto* ui = config->GetTypeManagerToVisualUI(m.typeContainerManager)) {
            SetSprite(_imageBgManager, ui->_spriteManagerBG);
            SetSprite(_imageIconManager, ui->_spriteManagerIcon);
        }
        // A kind with no icon gives an empty name, which is still written, so the previous
        // manager's icon does not stay on the card.
        std::string icon = config->GetSpriteIconToEffect(m.typeContainerManagerEffect);
        SetSprite(_iconEffect, icon);
        SetSprite(_iconEffectWorking, icon);
        SetSprite(_iconEffectRepeat, icon);
    }
    SetText(_textNameManager, m.nameManager.value_or(""));
    // The effect's own duration, whatever state the manager is in.
    SetText(_textTimeeffect, "Ready in: " + DurationText(m.timeEffect));
    SetText(_textEffectDescription, m.nameFactorEffect.value_or(""));
    SetText(_textEffectFactor, FactorText(m.typeContainerManagerEffect, m.countFactorEffect));
}

void ManagerContainer::ClickToAssingSelectThisManager() {
    if (_onChangeSelectThisManager && _managerSaveData) _onChangeSelectThisManager(*this, *_managerSaveData);
}

void ManagerContainer::ActivateEffect() {
    ManagerDirector* director = ManagerDirector::Instance.Get();
    if (!director || !_managerSaveData) return;
    Manager* m = director->Resolve(*_managerSaveData);
    // Re-checked when it acts: only a ready manager starts.
    if (!m || !IsReady(*m)) return;
    // This comes before isWorking is set, because the director stamps a new start time only while
    // that flag is false. Set first, it would make a fresh start look like a resumed period.
    director->SetManagerActivateEffect(*_managerSaveData);
    // The director refuses silently, so the active list tells whether the start took. After a
    // refusal the record stays unmarked and the panel is not told.
    if (!director->IsActive(*_managerSaveData)) return;
    m->isWorking = true;
    if (_onActivated) _onActivated();
}

void ManagerContainer::Working() {
    Show(_mainObjectFillingProgress, true);
    if (auto* bar = _imageFillingWorking.Get()) bar->gameObject().SetActive(true);
    if (auto* bar = _imageFillingRepeat.Get()) bar->gameObject().SetActive(false);
    Show(_objetcIndicatorWorking, true);
    if (auto* button = _activateEffect.Get()) button->SetInteractable(false);
}

void ManagerContainer::RepeatWorking() {
    Show(_mainObjectFillingProgress, true);
    if (auto* bar = _imageFillingWorking.Get()) bar->gameObject().SetActive(false);
    if (auto* bar = _imageFillingRepeat.Get()) bar->gameObject().SetActive(true);
    Show(_objetcIndicatorWorking, false);
    Show(_objetcIndicatorRepeat, true);
    if (auto* button = _activateEffect.Get()) button->SetInteractable(false);
}

// Leaves the two bars' own active flags alone, as Working and RepeatWorking each set both.
void ManagerContainer::NotRepeatNotWorking() {
    Show(_mainObjectFillingProgress, false);
    Show(_objetcIndicatorWorking, false);
    Show(_objetcIndicatorRepeat, false);
    if (auto* button = _activateEffect.Get()) button->SetInteractable(true);
}

void ManagerContainer::SetFillingWorking(float fill) {
    if (auto* bar = _imageFillingWorking.Get()) bar->SetFraction(fill);
}

void ManagerContainer::SetFillingRepeatWorking(float fill) {
    if (auto* bar = _imageFillingRepeat.Get()) bar->SetFraction(fill);
}

}  // namespace slime
