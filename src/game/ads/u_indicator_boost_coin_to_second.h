#pragma once
// The coin boost's holder: it starts a boost when a watched video pays for
// one, shows it as an indicator, and answers the gold factor: 1 with no
// boost, else the sum of the running boosts' factors (one runs at a time).
// A boost lives as long as the scene; it is not saved.
//
// When a boost ends the holder commits the save, so everything that shows a
// rate built on the factor (the wallet header, the super-cash farm price)
// reads it again instead of staying doubled.

#include <vector>

#include "engine/engine.h"
#include "engine/handle.h"
#include "engine/registry.h"
#include "game/core/base/setup_change_game_state.h"

namespace slime {

class BoostIndicatorContainer;
class SaveDirector;

class UIndicatorBoostCoinToSecond : public SetupChangeGameState {
public:
    static constexpr float kFactor = 2.0f;
    static constexpr float kSeconds = 300.0f;

    void SetParts(GameObject& parentIndicator, Template indicatorTemplate);

    void CalculateBoostCoinSecond(float factor, float timer);
    float GetFactorCoinToSecond() const;
    void DestroyIndicator(BoostIndicatorContainer& indicator);

    bool IsBoostRunning() const { return !_currentBoostIndicator.empty(); }
    float SecondsLeft() const;

protected:
    void OnCreate() override;
    void ChangeGameState(GameState) override {}

private:
    Ref<GameObject> _parentIndicatorCointToSecond;
    Template _boostIndicatorContainer;
    std::vector<Ref<BoostIndicatorContainer>> _currentBoostIndicator;
    Inject<SaveDirector> _saveDirector{this};
};

}  // namespace slime
