/*
 * Holds the running coin boost as a list of handles to indicator objects built from a template.
 * The factor and the time left are read from those indicators on each call, so nothing here counts
 * down. CalculateBoostCoinSecond adds an entry and DestroyIndicator takes it out and commits the
 * save. SetParts must come first, since without a parent and a template no boost starts.
 */
#include "game/ads/u_indicator_boost_coin_to_second.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "game/ads/boost_indicator_container.h"
#include "game/save/save_director.h"

namespace slime {

void UIndicatorBoostCoinToSecond::SetParts(GameObject& parentIndicator, Template indicatorTemplate) {
    _parentIndicatorCointToSecond = parentIndicator.Handle();
    _boostIndicatorContainer = std::move(indicatorTemplate);
}

void UIndicatorBoostCoinToSecond::OnCreate() {
    // The base's creation hook is not called: the holder does not listen to the game state.
    engine().onReportState.Subscribe(aliveToken(), [this](nlohmann::json& state) {
        state["boost"] = {{"factor", GetFactorCoinToSecond()}, {"secondsLeft", SecondsLeft()}};
    });
}

void UIndicatorBoostCoinToSecond::CalculateBoostCoinSecond(float factor, float timer) {
    // Handles whose indicator is gone are cleared first, or a dead entry would block every later
    // boost. A request while one still runs is dropped, neither added nor extended.
    std::erase_if(_currentBoostIndicator, [](const Ref<BoostIndicatorContainer>& r) { return !r.Get(); });
    if (!_currentBoostIndicator.empty()) return;
    GameObject* parent = _parentIndicatorCointToSecond.Get();
    if (!parent || !_boostIndicatorContainer.build) return;
    GameObject& object = engine().Instantiate(_boostIndicatorContainer, parent, parent->Position());
    auto* indicator = object.GetComponent<BoostIndicatorContainer>();
    if (!indicator) return;
    indicator->SetUIndicatorBoostCoinToSecond(*this);
    indicator->InitIndicator(factor, timer);
    _currentBoostIndicator.push_back(indicator->Handle<BoostIndicatorContainer>());
}

float UIndicatorBoostCoinToSecond::GetFactorCoinToSecond() const {
    float factor = 0;
    // Tells no boost from a sum: one boost of 2 gives 2, and an empty list gives 1, so callers can
    // multiply without a check.
    bool any = false;
    for (const auto& ref : _currentBoostIndicator)
        if (auto* indicator = ref.Get()) factor += indicator->GetFactor(), any = true;
    return any ? factor : 1.0f;
}

float UIndicatorBoostCoinToSecond::SecondsLeft() const {
    float left = 0;
    for (const auto& ref : _currentBoostIndicator)
        if (auto* indicator = ref.Get()) left = std::max(left, indicator->secondsLeft());
    return left;
}

void UIndicatorBoostCoinToSecond::DestroyIndicator(BoostIndicatorContainer& indicator) {
    // The entry leaves the list before the commit, so whatever reads the factor during the commit
    // already gets 1.
    std::erase_if(_currentBoostIndicator, [&](const Ref<BoostIndicatorContainer>& r) {
        return !r.Get() || r.Get() == &indicator;
    });
    engine().Destroy(indicator.gameObject());
    if (_saveDirector) _saveDirector->ChangeUpdateSaveData();
}

}  // namespace slime
