/*
 * Keeps the watch button's interactable state in line with the offer every frame, and turns a
 * finished press into a video request whose reward starts the coin boost. The offer is worked out
 * afresh from the ad service and the boost holder each time, so no copy of it can go stale.
 */
#include "game/ads/ui_button_boost.h"

#include "engine/engine.h"
#include "game/ads/iron_source_new.h"
#include "game/ads/u_indicator_boost_coin_to_second.h"
#include "game/ads/ui_boost_panel.h"
#include "game/save/save_director.h"
#include "game/ui/panel/panel_button.h"

namespace slime {

void UIButtonBoost::SetParts(PanelButton& button, UIBoostPanel& panel) {
    _transformButton = button.Handle<PanelButton>();
    panel_ = panel.Handle<UIBoostPanel>();
    Ref<UIButtonBoost> self = Handle<UIButtonBoost>();
    button.SetAction([self] {
        if (auto* b = self.Get()) b->MainBoost();
    });
}

void UIButtonBoost::OnStart() { OnUpdate(0); }
void UIButtonBoost::OnEnable() {
    // Skipped while the holder is not there yet, because IsOffered reads it; OnStart makes the
    // first refresh then.
    if (_uIndicatorBoostCoinToSecond) OnUpdate(0);
}

bool UIButtonBoost::IsOffered() const {
    return IronSourceNew::Instance(engine()).IsLoadingRewardVideo() && !_uIndicatorBoostCoinToSecond->IsBoostRunning();
}

void UIButtonBoost::OnUpdate(float) {
    PanelButton* button = _transformButton.Get();
    // A button with a press pending is left alone until that press is done.
    if (button && !button->IsPending()) button->SetInteractable(IsOffered());
}

void UIButtonBoost::MainBoost() {
    // Checked again because the offer can end while the press animation runs.
    if (!IsOffered()) return;
    Ref<UIndicatorBoostCoinToSecond> holder = _uIndicatorBoostCoinToSecond->Handle<UIndicatorBoostCoinToSecond>();
    Ref<SaveDirector> save = _saveDirector->Handle<SaveDirector>();
    IronSourceNew::Instance(engine()).ShowRewardVideo(*this, [holder, save] {
        if (auto* h = holder.Get())
            h->CalculateBoostCoinSecond(UIndicatorBoostCoinToSecond::kFactor, UIndicatorBoostCoinToSecond::kSeconds);
        // The boost starts before the commit, so displays refreshed by it read the doubled factor.
        if (auto* s = save.Get()) s->ChangeUpdateSaveData();
    });
    if (auto* panel = panel_.Get()) panel->ClosedBoostPanel();
}

}  // namespace slime
