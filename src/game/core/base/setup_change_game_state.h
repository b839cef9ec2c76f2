#pragma once
// The two bases through which panels hear of game-state changes.
//
// SetupChangeGameState subscribes its ChangeGameState to the shared director
// when it is created; a subclass that has its own creation hook calls this
// one first. UIAbstractBase adds the panel's root object and ignores the
// changes unless a panel overrides ChangeGameState.

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/registry.h"
#include "game/core/base/game_state.h"

namespace slime {

class SetupChangeGameState : public Component {
protected:
    void OnCreate() override {
        _gameStateDirector->onChangeGameState.Subscribe(aliveToken(),
                                                        [this](GameState state) { ChangeGameState(state); });
    }
    virtual void ChangeGameState(GameState gameState) = 0;

    Inject<GameStateDirector> _gameStateDirector{this};
};

class UIAbstractBase : public SetupChangeGameState {
public:
    void SetMainObject(GameObject& mainObject) { _mainObject = mainObject.Handle(); }
    GameObject* mainObject() const { return _mainObject.Get(); }

protected:
    void ChangeGameState(GameState) override {}

    Ref<GameObject> _mainObject;  // the panel's root, shown and hidden by the panel
};

}  // namespace slime
