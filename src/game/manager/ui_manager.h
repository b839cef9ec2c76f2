#pragma once
// The manager panel, opened from a seat for its area's pool: the assigned
// manager in a block of its own, every spare manager of the pool as a card,
// and two ways to hire: for the pool's price in gold, or for half of it after
// a rewarded video (the badge hire).
//
// Every control acts after its press, once per press, and re-checks what it
// spends when it acts: a hire buys only while the gold covers its price, one
// hire at a time. The badge reward remembers its pool and price when it is
// asked for, and is dropped when the panel was closed or moved on meanwhile.
// Managers are named by key; the panel rebuilds its cards from the pool
// after every change (assign, unassign, hire).

#include <memory>
#include <optional>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/handle.h"
#include "engine/registry.h"
#include "engine/ui.h"
#include "game/core/numbers/big_integer.h"
#include "game/manager/manager_types.h"

namespace slime {

class ManagerConfig;
class ManagerContainer;
class PanelBar;
class PanelButton;
class PanelRows;
class PriceLabel;
class RandomTimeToTypeManagerConfig;
class SaveDirector;
class UIPanelRoot;

class UIManager : public Component {
public:
    // Parts, set when the panel is built.
    Ref<UIPanelRoot> _panelRoot;
    Ref<PanelRows> _parentManagerContainer;
    Ref<PanelButton> _buttonBuyManager, _buttonBuyManagerBadge;
    Ref<PriceLabel> _textPriceNextManager, _textPriceNextManagerBadge;
    Ref<UIText> _textTitle;
    Ref<GameObject> _objectCurrentManager;
    Ref<GameObject> _objectNoManager;
    Ref<UIText> _textNameCurrentManager, _textTypeContainerManager;
    Ref<UIImage> _imageBgCurrentManager, _imageIconCurrentManager;
    Ref<UIImage> _imageIconEffect, _imageIconEffectWorking, _imageIconEffectRepeat;
    Ref<UIText> _textTimeEffect, _textEffect;
    Ref<GameObject> _mainObjectFillingProgress;
    Ref<PanelBar> _imageFillingWorking, _imageFillingNotWorking;
    Ref<GameObject> _objetcIndicatorWorking, _objetcIndicatorRepeat;
    Ref<PanelButton> _activateManagerEffect;
    std::shared_ptr<const ManagerConfig> _managerConfig;
    std::shared_ptr<const RandomTimeToTypeManagerConfig> _randomTimeToTypeManagerConfig;
    float _cardsHeight = 470;  // the room for cards between the block and the hire buttons

    void OpenManagerPanel(TypeManager type);
    void Closed();
    void BuyManager();
    void BuyManagerBadge();
    void ClickToButtonUnassign();
    void ActivateManagerEffect();
    // The farm the panel works for (set by a farm seat), or none.
    void SetFarmData(std::optional<int32_t> indexFarm) { _currentFarmSaveData = indexFarm; }

    bool IsOpen() const;
    TypeManager CurrentType() const { return _currentTypeManager; }

protected:
    void OnCreate() override;

private:
    void UpdateTitle();
    void UpdateTextPriceNextManager(const BigInteger& price);
    void CalculateCurrentManager(ManagerKey key);
    void TrackIfRunning(ManagerKey key);
    void CalculateBuyManagers();
    void SelectManager(ManagerKey key);
    void ActivateEffectManager();
    void ChangeTimerManager();
    void Reopen();
    void AfterActivation();
    bool Hire(TypeManager pool, const BigInteger& charge, bool forGold);
    bool ShowsInBlock(const Manager& m) const;
    void ReportState(nlohmann::json& state) const;
    SaveData& Save() const;

    Inject<SaveDirector> _saveDirector{this};
    TypeManager _currentTypeManager = TypeManager::StorageManager;
    BigInteger _currentPriceManager;
    std::vector<Ref<ManagerContainer>> _managerContainers;
    std::optional<ManagerKey> _currentManager;
    std::optional<int32_t> _currentFarmSaveData;
    Subscription _stateRefresh, _progressRefresh;
    bool _badgeHireWaiting = false;  // a video is playing for a badge hire
    uint64_t _openings = 0;          // tells a badge reward whether its panel moved on
};

}  // namespace slime
