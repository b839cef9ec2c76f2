/*
 * Runs the boost icon of a seat: a tap starts the manager's effect, and a countdown shows while it
 * works. CalculateIconIndicator binds the icon to a key and picks the running or idle look from
 * the record. A tap passes through the press animation into ActivateEffect, which registers the
 * manager with ManagerDirector and listens to onChangeTimer. Each timer event reaches
 * CalculateTimer, and a negative time raises onDeactivateBoost, whose own handler returns the icon
 * to idle.
 */
#include "game/manager/manager_icon_indicator.h"

#include "game/tutor/manager_tutorial_controller.h"
#include "engine/engine.h"
#include "game/camera/animation_button_controller.h"
#include "game/camera/detect_ui_element.h"
#include "game/manager/manager_config.h"
#include "game/manager/manager_director.h"

namespace slime {

// Remembers the resting scale, which CalculateIconIndicator and ActivateEffect put back after the
// press animation.
void ManagerIconIndicator::OnCreate() { _localScale = gameObject().localScale; }

void ManagerIconIndicator::OnStart() {
    if (!_ownDeactivate) _ownDeactivate = onDeactivateBoost.Connect([this] { DeactivateBoost(); });
}

Manager* ManagerIconIndicator::CurrentManager() const {
    ManagerDirector* director = ManagerDirector::Instance.Get();
    return director && _currentManagerSaveData ? director->Resolve(*_currentManagerSaveData) : nullptr;
}

void ManagerIconIndicator::ActivateObject() { gameObject().SetActive(true); }

// Drops the timer connection so that a hidden icon is not updated; CalculateIconIndicator connects
// again for a working manager.
void ManagerIconIndicator::DeactivateObject() {
    _timer.Reset();
    gameObject().SetActive(false);
}

void ManagerIconIndicator::CalculateIconIndicator(ManagerKey key) {
    // The seat may calculate the icon before the icon has started.
    if (!_ownDeactivate) _ownDeactivate = onDeactivateBoost.Connect([this] { DeactivateBoost(); });
    // Stored before the lookup, since CurrentManager resolves this key. If no record is found, the
    // key stays but the look is left unchanged.
    _currentManagerSaveData = key;
    Manager* m = CurrentManager();
    if (!m) return;
    if (auto* icon = _spriteIconEffect.Get(); icon && _managerConfig) {
        const std::string& sprite = _managerConfig->GetSpriteIconToEffect(m->typeContainerManagerEffect);
        if (icon->sprite != sprite) icon->sprite = sprite;
    }
    if (IsWorking(*m)) {
        gameObject().localScale = _localScale;
        SubscribeTimer();
        m->isWorking = true;
        _isActivate = true;
        ShowRunning();
    } else {
        // Goes through the event instead of calling DeactivateBoost directly, so other listeners
        // hear of it too. The icon's own handler clears isWorking and shows the idle look.
        onDeactivateBoost.Invoke();
    }
}

void ManagerIconIndicator::OnPointerUpAsButton() {
    if (DetectUIElement::IsPointerOverUIElement(engine())) return;
    // _isActivate turns true only after the animation, so _pressing is what blocks a second tap in
    // between.
    if (_isActivate || _pressing) return;
    Manager* m = CurrentManager();
    // A cooling-down manager is refused, as in the panel.
    if (!m || !IsReady(*m)) return;
    _pressing = true;
    // The callback holds a Ref instead of this, because the icon may be gone by the time the
    // animation ends.
    Ref<ManagerIconIndicator> self = Handle<ManagerIconIndicator>();
    AnimationButtonController::AnimationButton(gameObject(), [self] {
        if (ManagerIconIndicator* icon = self.Get()) {
            icon->_pressing = false;
            icon->ActivateEffect();
        }
    });
    // The seat's tutorial step, when it has one, hears of the tap once the press has started.
    if (GameObject* seat = gameObject().parent())
        if (auto* tutor = seat->GetComponent<ManagerTutorialController>()) tutor->ClickToBoost();
}

void ManagerIconIndicator::ActivateEffect() {
    gameObject().localScale = _localScale;
    ManagerDirector* director = ManagerDirector::Instance.Get();
    Manager* m = CurrentManager();
    if (!director || !m) return;
    // Re-checked when it acts: the manager may have started or cooled meanwhile.
    director->SetManagerActivateEffect(*_currentManagerSaveData);
    // Also passes when the manager was registered elsewhere during the animation, as from a panel
    // card; the icon then joins the running countdown.
    if (!director->IsActive(*_currentManagerSaveData)) return;
    SubscribeTimer();
    m->isWorking = true;
    _isActivate = true;
    ShowRunning();
    // The countdown shows at once, not only at the next step of the loop.
    ChangeTimer();
    onClickActivateBoost.Invoke(m->typeContainerManager);
}

void ManagerIconIndicator::SubscribeTimer() {
    if (_timer) return;
    if (ManagerDirector* director = ManagerDirector::Instance.Get())
        _timer = director->onChangeTimer.Connect([this] { ChangeTimer(); });
}

void ManagerIconIndicator::ChangeTimer() {
    ManagerDirector* director = ManagerDirector::Instance.Get();
    // Without a director or a key the time counts as 0, which still shows as running, since only a
    // negative time ends the boost.
    CalculateTimer(director && _currentManagerSaveData ? director->GetCurrentTimerManagerWork(*_currentManagerSaveData) : 0);
}

// The label is filled before it is shown, so it does not appear with old text. Zero is still
// displayed: times of 1, 0 and -1 show two countdown texts, and the third ends the boost.
void ManagerIconIndicator::CalculateTimer(int32_t seconds) {
    if (!_isActivate) {
        _timer.Reset();
        return;
    }
    Manager* m = CurrentManager();
    if (m) m->isWorking = true;
    TextLabel* text = _textTimer.Get();
    if (text && !text->gameObject().activeSelf()) {
        text->text = SeatCountdownText(seconds);
        text->gameObject().SetActive(true);
    }
    if (seconds < 0) {
        onDeactivateBoost.Invoke();
        return;
    }
    if (text) text->text = SeatCountdownText(seconds);
}

// Runs as the handler of onDeactivateBoost. Clearing isWorking here also undoes the true that
// CalculateTimer writes on its last step.
void ManagerIconIndicator::DeactivateBoost() {
    _timer.Reset();
    if (Manager* m = CurrentManager()) m->isWorking = false;
    ShowIdle();
}

// Clears _isActivate itself, whereas ShowRunning changes only the background and relies on its
// callers to set the flag.
void ManagerIconIndicator::ShowIdle() {
    _isActivate = false;
    if (auto* bg = _bgIcon.Get()) {
        if (bg->sprite != _spriteNotActiveBgIcon) bg->sprite = _spriteNotActiveBgIcon;
        bg->gameObject().localPosition = _localPositionNotActivate;
    }
    if (auto* text = _textTimer.Get()) text->gameObject().SetActive(false);
}

void ManagerIconIndicator::ShowRunning() {
    if (auto* bg = _bgIcon.Get()) {
        if (bg->sprite != _spriteActiveBgIcon) bg->sprite = _spriteActiveBgIcon;
        bg->gameObject().localPosition = _localPositionActivate;
    }
}

// Returns an empty string while the label is hidden, so text left from an earlier countdown is not
// reported.
std::string ManagerIconIndicator::CountdownText() const {
    TextLabel* text = _textTimer.Get();
    return text && text->gameObject().activeSelf() ? text->text : std::string();
}

}  // namespace slime
