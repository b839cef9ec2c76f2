#pragma once
// The boost icon above a manager seat: the icon of the manager's effect kind
// on a round background, and while the effect runs its countdown ("1m 15s").
//
// Idle, a tap (after a short press) starts the manager's effect; running, taps
// are ignored, and so are taps while the manager cools down: the panel's
// buttons refuse those too, and one record has one countdown. The icon hears
// the director's timer once a second while it runs, through one subscription
// it holds however often the seat recalculates it; when the countdown shows
// below zero it returns to idle (onDeactivateBoost), just before the director
// moves the manager to its cool-down.

#include <memory>
#include <optional>
#include <string>

#include "engine/component.h"
#include "engine/drawables.h"
#include "engine/event.h"
#include "engine/handle.h"
#include "game/manager/manager_types.h"

namespace slime {

class ManagerConfig;

class ManagerIconIndicator : public Component {
public:
    // Scene values.
    Ref<SpriteRenderer> _bgIcon;
    std::string _spriteNotActiveBgIcon = "manager/icon_idle";
    std::string _spriteActiveBgIcon = "manager/icon_active";
    Ref<SpriteRenderer> _spriteIconEffect;
    Vec3 _localPositionActivate;     // the background's place while the effect runs
    Vec3 _localPositionNotActivate;  // and otherwise
    Ref<TextLabel> _textTimer;

    template <class V>
    void EditorFields(V& v) {
        v("_spriteNotActiveBgIcon", _spriteNotActiveBgIcon);
        v("_spriteActiveBgIcon", _spriteActiveBgIcon);
        v("_localPositionNotActivate", _localPositionNotActivate);
        v("_localPositionActivate", _localPositionActivate);
    }

    Event<TypeContainerManager> onClickActivateBoost;
    Event<> onDeactivateBoost;

    void SetManagerConfig(std::shared_ptr<const ManagerConfig> config) { _managerConfig = std::move(config); }
    void ActivateObject();
    void DeactivateObject();
    void CalculateIconIndicator(ManagerKey key);
    void StartActivateEffect() { ActivateEffect(); }
    // The idle look, without touching the record.
    void ShowIdle();

    bool IsActivate() const { return _isActivate; }
    std::string CountdownText() const;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnPointerUpAsButton() override;

private:
    void ActivateEffect();
    void ChangeTimer();
    void CalculateTimer(int32_t seconds);
    void DeactivateBoost();
    void SubscribeTimer();
    void ShowRunning();
    Manager* CurrentManager() const;

    std::shared_ptr<const ManagerConfig> _managerConfig;
    std::optional<ManagerKey> _currentManagerSaveData;
    Vec3 _localScale{1, 1, 1};
    bool _isActivate = false;
    bool _pressing = false;  // one action per press
    Subscription _timer;
    Subscription _ownDeactivate;
};

}  // namespace slime
