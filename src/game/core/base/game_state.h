#pragma once
// Whether the shop panel is open, as the panels hear it.
//
// One GameStateDirector exists per main scene (the composition root makes it).
// SetGameState notifies first and stores afterwards, so a subscriber that asks
// for the current state while being notified still sees the previous one.
// Setting the state it already has notifies again.

#include <cstdint>

#include "engine/event.h"

namespace slime {

enum class GameState : int32_t { OpenShop = 0, ClosedShop = 1 };

class GameStateDirector {
public:
    Event<GameState> onChangeGameState;

    void SetGameState(GameState gameState) {
        onChangeGameState.Invoke(gameState);
        _currentState = gameState;
    }
    GameState GetCurrentState() const { return _currentState; }

private:
    GameState _currentState = GameState::OpenShop;
};

}  // namespace slime
