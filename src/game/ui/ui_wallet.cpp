/*
 * Redraws the header from the save data at the start and after each commit. UpdateWallet first
 * works out the rate, then compares the balance with _goldTarget, the last one it saw, to choose
 * between rolling the figure up and setting it directly. The roll is display only: the save
 * already holds the full balance while the figure is still climbing.
 */
#include "game/ui/ui_wallet.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/engine.h"
#include "engine/ui.h"
#include "game/core/numbers/math_vuruz_izad.h"
#include "game/ads/u_indicator_boost_coin_to_second.h"
#include "game/save/save_director.h"
#include "game/ui/ui_shop.h"

namespace slime {

Ref<UIWallet> UIWallet::Instance;

void UIWallet::SetParts(const Parts& parts) {
    if (parts.objectGoldSecond) _objectGoldSecond = parts.objectGoldSecond->Handle();
    if (parts.textGoldSecond) _textGoldSecond = parts.textGoldSecond->Handle<UIText>();
    if (parts.textAllGold) _textAllGold = parts.textAllGold->Handle<UIText>();
    if (parts.textSuperCash) _textSuperCash = parts.textSuperCash->Handle<UIText>();
}

void UIWallet::OnCreate() {
    SetupChangeGameState::OnCreate();
    Instance = Handle<UIWallet>();
    engine().onReportState.Subscribe(aliveToken(), [this](nlohmann::json& state) {
        state["wallet"] = {{"rate", _goldToSecond.ToString()}};
    });
}

void UIWallet::OnStart() {
    _saveDirector->onChangeUpdateSaveData.Subscribe(aliveToken(), [this] { UpdateWallet(); });
    // Fills the texts at once, without waiting for the first commit.
    UpdateWallet();
}

void UIWallet::ChangeGameState(GameState gameState) {
    GameObject* readout = _objectGoldSecond.Get();
    if (!readout) return;
    if (gameState == GameState::OpenShop) readout->SetActive(false);
    // Other game states leave the readout as it is.
    if (gameState == GameState::ClosedShop) readout->SetActive(true);
}

void UIWallet::OpenShop() { _uiShop->OpenShop(); }

void UIWallet::UpdateWallet() {
    CalculateGoldToFarmSecond();
    const SaveData& data = _saveDirector->GetSaveDate();
    // The first refresh has no earlier balance to roll from, so it sets the figure directly. An
    // equal balance also lands here, so a commit that leaves the gold unchanged ends a running
    // roll at its final value.
    if (!_goldShown || data.allGold <= _goldTarget) {
        StopAllRoutines();
        ShowGold(data.allGold);
    } else if (data.allGold != _goldTarget) {
        // The old roll must stop first, or two would write the same text. The new one starts at
        // the previous target, not at the figure on screen: if 250 arrives during a roll from 100
        // to 200, it runs from 200 to 250.
        StopAllRoutines();
        StartRoutine(RollGold(_goldTarget, data.allGold));
    }
    _goldTarget = data.allGold;
    _goldShown = true;
    if (UIText* text = _textSuperCash.Get()) text->text = MathVuruzIzad::ReturnProcessedNumber(data.superCash);
}

void UIWallet::ShowGold(const BigInteger& gold) {
    if (UIText* text = _textAllGold.Get()) text->text = MathVuruzIzad::ReturnProcessedNumber(gold);
}

Routine UIWallet::RollGold(BigInteger from, BigInteger to) {
    constexpr double kSeconds = 0.5;
    const BigInteger gap = to - from;
    const double start = engine().clock().realTime;
    for (;;) {
        double t = (engine().clock().realTime - start) / kSeconds;
        if (t >= 1) break;
        // Going from 100 to 300, half the time gives 1 - 0.5 × 0.5 = 0.75, so permille is 750 and
        // the figure shows 100 + 200 × 750 / 1000 = 250. Whole thousandths keep the sum in
        // BigInteger, whatever the size of the balance.
        int permille = int((1 - (1 - t) * (1 - t)) * 1000);  // quick, then settling
        ShowGold(from + gap * BigInteger(permille) / BigInteger(1000));
        co_await NextFrame();
    }
    // Shows the exact target, which the loop leaves before reaching.
    ShowGold(to);
}

BigInteger UIWallet::GoldToSecond(const SaveData& data, float boostFactor) {
    BigInteger rate;
    for (const FarmSaveData& farm : data.farmSaveDatas) rate += farm.farmGoldSecond;
    rate += BigInteger::FromFloat(data.storage.totalTransportation);
    rate += data.elevatorSaveDate.totalTransportation;
    // Truncated to a 32-bit whole number, as the boost factor is everywhere.
    double factor = std::trunc(double(boostFactor));
    // A NaN fails both comparisons and becomes 0 like an out-of-range factor, which makes the
    // whole rate 0. The check must come before the cast, which is undefined for such values. A
    // factor of 2.9 counts as 2.
    if (!(factor >= std::numeric_limits<int32_t>::min() && factor <= std::numeric_limits<int32_t>::max())) factor = 0;
    rate *= BigInteger(static_cast<int32_t>(factor));
    return rate;
}

void UIWallet::CalculateGoldToFarmSecond() {
    _goldToSecond = GoldToSecond(_saveDirector->GetSaveDate(), CoinBoostFactor());
    if (UIText* text = _textGoldSecond.Get()) text->text = MathVuruzIzad::ReturnProcessedNumber(_goldToSecond) + "/s";
}

float UIWallet::CoinBoostFactor() const { return _uIndicatorBoostCoinToSecond->GetFactorCoinToSecond(); }

}  // namespace slime
