#include <gtest/gtest.h>

#include "game/game_fixture.h"

namespace slime {
namespace {

struct ScrollGame : testing::GameFixture {
    explicit ScrollGame(int farms) {
        for (int i = 0; i < farms; ++i) save.farmSaveDatas.push_back(GetSaveData::GetDefaultFarmSaveData());
        save.buyFarm.countBuyFarm = farms;
        Start();
        Frames(2);
    }
    float Y() { return State()["camera"]["y"].get<float>(); }
    float MinY() { return State()["camera"]["minY"].get<float>(); }
};

TEST(CameraScrollTest, AtTheTopADragThatWouldGoAboveStaysPut) {
    ScrollGame game(3);
    game.Do("drag 360 600 360 900 0.5");  // the finger goes down: the view would go up
    EXPECT_EQ(game.Y(), 0);
    EXPECT_EQ(game.engine->camera().position.y, 0);
}

TEST(CameraScrollTest, DraggingUpMovesTheViewDownByTheFingersTravel) {
    ScrollGame game(3);
    game.Do("drag 360 900 360 800 0.5");
    // 100 pixels x 1/60 s x 0.45 units per pixel-second.
    EXPECT_NEAR(game.Y(), -100 * 0.45f / 60, 1e-4);
    EXPECT_NEAR(game.engine->camera().position.y, game.Y(), 1e-6);
}

TEST(CameraScrollTest, ADragPastTheBottomStopsExactlyAtTheLowestPosition) {
    ScrollGame game(3);
    // Worked out when the third farm was built, before the spot's tile joined:
    // the top tile, three farms and six bottom tiles, the last at index 9.
    EXPECT_FLOAT_EQ(game.MinY(), -1.526f * 9 + 5);
    for (int i = 0; i < 4; ++i) game.Do("drag 360 1200 360 200 0.3");
    EXPECT_EQ(game.Y(), game.MinY());
    game.Do("drag 360 200 360 1200 0.3");  // and back up from there
    EXPECT_GT(game.Y(), game.MinY());
}

TEST(CameraScrollTest, ADragOnTheWalletHeaderScrollsNothing) {
    ScrollGame game(3);
    game.Do("drag 360 60 360 10 0.5");
    EXPECT_EQ(game.Y(), 0);
    game.Do("drag 360 60 360 40 0.5");
    EXPECT_EQ(game.Y(), 0);
}

}  // namespace
}  // namespace slime
