#pragma once
// One card of the manager panel: a spare manager of the pool with its grade,
// effect and duration, an assign button and a boost button, and while the
// manager works or cools down a progress bar.

#include <functional>
#include <memory>
#include <optional>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/ui.h"
#include "game/manager/manager_types.h"

namespace slime {

class ManagerConfig;
class PanelBar;
class PanelButton;

class ManagerContainer : public Component {
public:
    Ref<UIText> _textNameManager, _textTypeManager;
    Ref<UIImage> _imageBgManager, _imageIconManager, _iconEffect;
    Ref<UIText> _textTimeeffect, _textEffectDescription, _textEffectFactor;
    Ref<PanelButton> _transformAssing;  // the assign button
    Ref<GameObject> _mainObjectFillingProgress;
    Ref<PanelBar> _imageFillingWorking, _imageFillingRepeat;
    Ref<GameObject> _objetcIndicatorWorking, _objetcIndicatorRepeat;
    Ref<UIImage> _iconEffectWorking, _iconEffectRepeat;
    Ref<PanelButton> _activateEffect;

    void CalculateContainer(ManagerKey key, const Manager& manager, const ManagerConfig* config);
    void SelectChangeThisManager(std::function<void(ManagerContainer&, ManagerKey)> callback) {
        _onChangeSelectThisManager = std::move(callback);
    }
    // Bound to the assign button, after its press.
    void ClickToAssingSelectThisManager();
    // Told after the card's manager started, so the panel commits and refreshes.
    std::function<void()> _onActivated;
    std::optional<ManagerKey> GetCurrentSaveManager() const { return _managerSaveData; }
    // Bound to the boost button, after its press.
    void ActivateEffect();
    void Working();
    void RepeatWorking();
    void NotRepeatNotWorking();
    void SetFillingWorking(float fill);
    void SetFillingRepeatWorking(float fill);

private:
    std::function<void(ManagerContainer&, ManagerKey)> _onChangeSelectThisManager;
    std::optional<ManagerKey> _managerSaveData;
};

}  // namespace slime
