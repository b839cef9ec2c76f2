/*
 * Checks how a change of shop state reaches its listeners, first on a lone director and then
 * inside a started game. The director calls subscribers before it stores the new state, and calls
 * them again when the state is unchanged. In the started game the engine's registry holds one
 * shared director, and panels added to the scene are subscribed to it without doing so themselves.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/engine.h"
#include "game/core/base/setup_change_game_state.h"
#include "game/game_fixture.h"
#include "game/save/save_director.h"

namespace slime {
namespace {

TEST(GameStateDirectorTest, NotifiesBeforeStoringAndEveryTime) {
    GameStateDirector director;
    director.SetGameState(GameState::ClosedShop);  // no subscribers: only stored
    EXPECT_EQ(director.GetCurrentState(), GameState::ClosedShop);

    std::vector<std::pair<GameState, GameState>> seen;  // (notified, current while notified)
    director.onChangeGameState.Subscribe(
        [&](GameState s) { seen.emplace_back(s, director.GetCurrentState()); });
    director.SetGameState(GameState::OpenShop);
    director.SetGameState(GameState::OpenShop);
    ASSERT_EQ(seen.size(), 2u);
    // The callback reads the director in mid-change: the first call still sees ClosedShop, the
    // second sees the OpenShop stored after the first.
    EXPECT_EQ(seen[0], std::make_pair(GameState::OpenShop, GameState::ClosedShop));
    EXPECT_EQ(seen[1], std::make_pair(GameState::OpenShop, GameState::OpenShop));
}

struct Listener : SetupChangeGameState {
    std::vector<GameState> heard;
    void ChangeGameState(GameState s) override { heard.push_back(s); }
};
struct QuietPanel : UIAbstractBase {};

TEST(CompositionRootTest, PanelsHearTheSharedDirectorFromTheirCreation) {
    testing::GameFixture game;
    game.Start();
    Engine& engine = *game.engine;
    EXPECT_EQ(engine.targetFrameRate(), 60);
    auto* director = engine.registry().Resolve<GameStateDirector>();
    ASSERT_NE(director, nullptr);
    // Starting the game may already have subscribed others, so the final check counts the two new
    // panels relative to this number.
    size_t before = director->onChangeGameState.Count();
    // Panels made after the scene started get the shared director too.
    auto& listener = engine.CreateObject("Listener").AddComponent<Listener>();
    engine.CreateObject("Panel").AddComponent<QuietPanel>();
    director->SetGameState(GameState::OpenShop);
    director->SetGameState(GameState::ClosedShop);
    EXPECT_EQ(listener.heard, (std::vector{GameState::OpenShop, GameState::ClosedShop}));
    // The quiet panel is subscribed too, and does nothing.
    EXPECT_EQ(director->onChangeGameState.Count(), before + 2);
}

TEST(CompositionRootTest, TheMainSceneBindsItsServicesInOrder) {
    testing::GameFixture game;
    game.Start();
    auto names = game.engine->registry().BoundNames();
    // Stops before a shorter list could be indexed; bindings after the first two are left open.
    ASSERT_GE(names.size(), 2u);
    EXPECT_EQ(names[0], "GameStateDirector");
    EXPECT_EQ(names[1], "SaveDirector");
}

}  // namespace
}  // namespace slime
