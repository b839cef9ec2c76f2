#pragma once
// The bonus panel: it offers gold worth the sum of every farm's mining speed
// (doubled while a coin boost runs) for a rewarded video. The amount is fixed
// when the panel opens and paid when the video's reward comes.

#include "engine/handle.h"
#include "engine/registry.h"
#include "game/core/numbers/big_integer.h"
#include "game/core/base/setup_change_game_state.h"

namespace slime {

class PanelButton;
class SaveDirector;
class UIPanelRoot;
class UIText;
class UIndicatorBoostCoinToSecond;

class UIBonusPanel : public UIAbstractBase {
public:
    void SetParts(UIPanelRoot& panel, UIText& textBonusGold, PanelButton& watch, PanelButton* close);

    void OpenPanelBonus();
    void PriceToRewardButton();
    void ClosedPanel();

    // The reward an opening would offer now.
    BigInteger CalculateReward() const;
    const BigInteger& reward() const { return _priceToReward; }
    bool IsOpen() const;

protected:
    void OnCreate() override;

private:
    Ref<UIPanelRoot> _panelBG;
    Ref<UIText> _textBonusGold;
    Inject<SaveDirector> _saveDirector{this};
    Inject<UIndicatorBoostCoinToSecond> _uIndicatorBoostCoinToSecond{this};
    BigInteger _priceToReward;
};

}  // namespace slime
