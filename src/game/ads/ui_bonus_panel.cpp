/*
 * Offers gold for a rewarded video and pays it into the save. Opening computes the amount, stores
 * it and shows it; the watch button hands that stored amount to the ad service inside a callback
 * and closes the panel. The payment therefore happens later, apart from the panel's open state,
 * when the service runs the callback.
 */
#include "game/ads/ui_bonus_panel.h"

#include <nlohmann/json.hpp>

#include "engine/engine.h"
#include "engine/ui.h"
#include "game/ads/iron_source_new.h"
#include "game/ads/u_indicator_boost_coin_to_second.h"
#include "game/core/numbers/math_vuruz_izad.h"
#include "game/save/save_director.h"
#include "game/ui/panel/panel_button.h"
#include "game/ui/panel/ui_panel_root.h"

namespace slime {

void UIBonusPanel::SetParts(UIPanelRoot& panel, UIText& textBonusGold, PanelButton& watch, PanelButton* close) {
    _panelBG = panel.Handle<UIPanelRoot>();
    if (GameObject* root = panel._mainObject.Get()) SetMainObject(*root);
    _textBonusGold = textBonusGold.Handle<UIText>();
    // The buttons hold a handle, not a raw pointer, so a press after this component is gone does
    // nothing.
    Ref<UIBonusPanel> self = Handle<UIBonusPanel>();
    watch.SetAction([self] {
        if (auto* p = self.Get()) p->PriceToRewardButton();
    });
    if (close)
        close->SetAction([self] {
            if (auto* p = self.Get()) p->ClosedPanel();
        });
}

void UIBonusPanel::OnCreate() {
    UIAbstractBase::OnCreate();
    engine().onReportState.Subscribe(aliveToken(), [this](nlohmann::json& state) {
        state["bonusPanel"] = {{"open", IsOpen()}, {"reward", _priceToReward.ToString()}};
    });
}

BigInteger UIBonusPanel::CalculateReward() const {
    BigInteger reward;
    for (const FarmSaveData& farm : _saveDirector->GetSaveDate().farmSaveDatas) reward += farm.miningSpeed;
    float factor = _uIndicatorBoostCoinToSecond->GetFactorCoinToSecond();
    // The factor is cut to a whole number: speeds of 100 and 50 under a boost of 2 give 300, while
    // a factor of 1.5 would count as 1.
    return reward * BigInteger(static_cast<int32_t>(factor));
}

void UIBonusPanel::OpenPanelBonus() {
    if (auto* panel = _panelBG.Get()) panel->Open();
    _priceToReward = CalculateReward();
    if (UIText* text = _textBonusGold.Get()) text->text = MathVuruzIzad::ReturnProcessedNumber(_priceToReward);
}

void UIBonusPanel::PriceToRewardButton() {
    // Copied into the callback, so reopening the panel before the video pays cannot change the sum
    // promised for it.
    BigInteger reward = _priceToReward;
    Ref<SaveDirector> save = _saveDirector->Handle<SaveDirector>();
    IronSourceNew::Instance(engine()).ShowRewardVideo(*this, [save, reward] {
        if (auto* s = save.Get()) {
            s->GetSaveDate().allGold += reward;
            // Committed after the gold is added, so whatever refreshes on the commit reads the new
            // total.
            s->ChangeUpdateSaveData();
        }
    });
    ClosedPanel();
}

void UIBonusPanel::ClosedPanel() {
    if (auto* panel = _panelBG.Get()) panel->Close();
}

bool UIBonusPanel::IsOpen() const {
    auto* panel = _panelBG.Get();
    return panel && panel->IsOpen();
}

}  // namespace slime
