/*
 * Turns the time since the player left into gold and hands it over through one of three claims.
 * Creation or a pause takes the starting stamp; the start or a resume launches CalculatePassive,
 * which either credits a short absence directly or stores the amount and opens the panel. The flag
 * claimable_ ties the rest together: it is set while an amount waits, each claim checks and clears
 * it, and the buttons follow it.
 */
#include "game/ui/ui_passive_farm.h"

#include "game/tutor/ui_passive_farm_tutor_director.h"
#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "engine/engine.h"
#include "engine/ui.h"
#include "game/ads/iron_source_new.h"
#include "game/core/numbers/math_vuruz_izad.h"
#include "game/save/save_director.h"
#include "game/ui/panel/panel_button.h"
#include "game/ui/panel/price_label.h"
#include "game/ui/panel/ui_panel_root.h"

namespace slime {

void UIPassiveFarm::SetParts(const Parts& p) {
    if (p.panel) {
        _objectPanel = p.panel->Handle<UIPanelRoot>();
        if (GameObject* root = p.panel->_mainObject.Get()) SetMainObject(*root);
    }
    if (p.textCountFarm) _textCountFarm = p.textCountFarm->Handle<UIText>();
    if (p.textAway) textAway_ = p.textAway->Handle<UIText>();
    if (p.textSuperCash) _textSuperCash = p.textSuperCash->Handle<PriceLabel>();
    Ref<UIPassiveFarm> self = Handle<UIPassiveFarm>();
    // The action holds a Ref and looks the component up at the tap, so a tap after it has gone
    // does nothing. A null button leaves its slot as it was, and RefreshButtons skips an empty
    // slot.
    auto bind = [&](PanelButton* button, Ref<PanelButton>& slot, void (UIPassiveFarm::*claim)()) {
        if (!button) return;
        slot = button->Handle<PanelButton>();
        button->SetAction([self, claim] {
            if (auto* panel = self.Get()) (panel->*claim)();
        });
    };
    bind(p.normal, normal_, &UIPassiveFarm::ClosedNormal);
    bind(p.x2, x2_, &UIPassiveFarm::Closed_X_2);
    bind(p.x3, x3_, &UIPassiveFarm::Closed_X_3);
}

void UIPassiveFarm::OnCreate() {
    UIAbstractBase::OnCreate();
    // Before any component of this run commits and moves the stamp.
    leftAt_ = _saveDirector->GetSaveDate().dateTimeDisableApllication;
    engine().onReportState.Subscribe(aliveToken(), [this](nlohmann::json& state) {
        state["offline"] = {{"amount", _countFarmToPassive.ToString()},
                            {"awaySeconds", awaySeconds_},
                            {"open", IsOpen()},
                            {"canX2", CanClaimX2()},
                            {"canX3", CanClaimX3()}};
    });
}

void UIPassiveFarm::OnStart() {
    if (TutorialAllowsOfflineIncome()) StartRoutine(CalculatePassive(leftAt_));
}

void UIPassiveFarm::OnAppPause(bool paused) {
    if (paused) {
        // Copied now, because a commit made before the absence is counted would move the stamp and
        // shorten it.
        leftAt_ = _saveDirector->GetSaveDate().dateTimeDisableApllication;
        return;
    }
    if (TutorialAllowsOfflineIncome()) StartRoutine(CalculatePassive(leftAt_));
}

// The stamp is passed by value, so a pause that changes leftAt_ while this routine waits doesn't
// affect it. For 90.7 seconds away and farms making 4 a second, earned is 90 × 4 = 360 and the
// panel opens; for 45.2 seconds it is 180 and goes straight to the balance.
Routine UIPassiveFarm::CalculatePassive(DateTime leftAt) {
    co_await WaitRealSeconds(engine().clock().unscaledDeltaTime);
    SaveData& data = _saveDirector->GetSaveDate();
    DateTime now = engine().dateTime().Now();
    // A period already counted (an unclaimed amount from an earlier return) is not counted again.
    DateTime from = leftAt.ticks > countedUntil_.ticks ? leftAt : countedUntil_;
    double t = from.ticks == 0 ? 0 : now.SecondsSince(from);
    // Written as a negation so that a NaN becomes 0 along with the negative values.
    if (!(t > 0)) t = 0;
    // Set even when nothing was earned, so a second routine started from the same stamp doesn't
    // count this period again.
    countedUntil_ = now;
    BigInteger rate;
    for (const FarmSaveData& farm : data.farmSaveDatas) rate += farm.farmGoldSecond;
    BigInteger earned = BigInteger::FromDouble(std::trunc(t)) * rate;
    // Exactly 60 seconds still takes this path. An amount already waiting for a claim is left
    // untouched by it.
    if (t <= kPanelAfterSeconds) {
        if (earned.Sign() > 0) {
            data.allGold += earned;
            _saveDirector->ChangeUpdateSaveData();
        }
        co_return;
    }
    if (earned.Sign() <= 0 && !claimable_) co_return;
    // An unclaimed 500 for 120 seconds and a new 360 for 90 seconds become 860 and 210 seconds.
    // The claims don't reset awaySeconds_, so it is claimable_ that decides between adding and
    // starting afresh.
    _countFarmToPassive = claimable_ ? _countFarmToPassive + earned : earned;
    awaySeconds_ = claimable_ ? awaySeconds_ + t : t;
    claimable_ = true;
    ShowPanel();
}

void UIPassiveFarm::ShowPanel() {
    if (auto* panel = _objectPanel.Get()) panel->Open();
    if (UIText* text = _textCountFarm.Get()) text->text = MathVuruzIzad::ReturnProcessedNumber(_countFarmToPassive);
    if (UIText* text = textAway_.Get()) text->text = FormatAway(awaySeconds_);
    RefreshButtons();
}

void UIPassiveFarm::HidePanel() {
    if (auto* panel = _objectPanel.Get()) panel->Close();
}

bool UIPassiveFarm::IsOpen() const {
    auto* panel = _objectPanel.Get();
    return panel && panel->IsOpen();
}

bool UIPassiveFarm::CanClaimX2() const {
    return claimable_ && IronSourceNew::Instance(engine()).IsLoadingRewardVideo();
}

bool UIPassiveFarm::CanClaimX3() const {
    return claimable_ && _saveDirector->GetSaveDate().superCash >= BigInteger(kTripleClaimPrice);
}

void UIPassiveFarm::RefreshButtons() {
    auto set = [](const Ref<PanelButton>& ref, bool usable) {
        // A button that is still pending keeps its state until a later refresh.
        if (auto* b = ref.Get(); b && !b->IsPending()) b->SetInteractable(usable);
    };
    set(normal_, claimable_);
    set(x2_, CanClaimX2());
    // The label shows the price in the price colours and links the x3 button.
    if (auto* label = _textSuperCash.Get()) {
        label->Show(BigInteger(kTripleClaimPrice), _saveDirector->GetSaveDate().superCash);
        // Must follow Show, which is given the price and the balance but not whether an amount is
        // waiting; the x3 button would otherwise follow the balance alone.
        if (!claimable_) set(x3_, false);
    } else {
        set(x3_, CanClaimX3());
    }
}

void UIPassiveFarm::OnUpdate(float) {
    // A video may come or go, and super cash change, while the panel is open.
    if (IsOpen()) RefreshButtons();
}

void UIPassiveFarm::ClosedNormal() {
    if (!claimable_) return;
    // Cleared before anything is paid, so a second call returns at the check above.
    claimable_ = false;
    SaveData& data = _saveDirector->GetSaveDate();
    data.allGold += _countFarmToPassive;
    _countFarmToPassive = BigInteger();
    _saveDirector->ChangeUpdateSaveData();
    HidePanel();
}

void UIPassiveFarm::Closed_X_2() {
    if (!CanClaimX2()) return;
    claimable_ = false;
    BigInteger reward = _countFarmToPassive * BigInteger(2);
    _countFarmToPassive = BigInteger();
    Ref<SaveDirector> save = _saveDirector->Handle<SaveDirector>();
    // The callback holds the reward by value and a Ref to the save director, not this component,
    // because the amount here is already zeroed and the video may end after the panel has gone.
    IronSourceNew::Instance(engine()).ShowRewardVideo(*this, [save, reward] {
        if (auto* s = save.Get()) {
            s->GetSaveDate().allGold += reward;
            s->ChangeUpdateSaveData();
        }
    });
    HidePanel();
}

void UIPassiveFarm::Closed_X_3() {
    if (!CanClaimX3()) return;
    claimable_ = false;
    SaveData& data = _saveDirector->GetSaveDate();
    // The price and the income go into one commit.
    data.superCash -= BigInteger(kTripleClaimPrice);
    data.allGold += _countFarmToPassive * BigInteger(3);
    _countFarmToPassive = BigInteger();
    _saveDirector->ChangeUpdateSaveData();
    HidePanel();
}

std::string UIPassiveFarm::FormatAway(double seconds) {
    // The range is checked before the cast, since converting a double that doesn't fit is
    // undefined; NaN, negative and huge values all give 0. For 11535 seconds, 11535 / 3600 is 3
    // and the remaining 735 / 60 is 12, so the text is "Away 3h 12m" and the odd seconds are
    // dropped.
    long long whole = seconds > 0 && seconds < 9e15 ? (long long)seconds : 0;
    // Always hours and minutes: a lone "5m" would read as an amount of five million.
    char text[64];
    std::snprintf(text, sizeof text, "Away %lldh %lldm", whole / 3600, whole % 3600 / 60);
    return text;
}

// An object without the tutorial component counts as allowed. While this is false no calculation
// starts and countedUntil_ stays where it is.
bool UIPassiveFarm::TutorialAllowsOfflineIncome() const {
    auto* tutor = gameObject().GetComponent<UIPassiveFarmTutorDirector>();
    return !tutor || tutor->IsCompleteTutor();
}

}  // namespace slime
