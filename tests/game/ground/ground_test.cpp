// The ground tiles under the farms, in the real game on the fake clock.

#include <gtest/gtest.h>

#include "game/farm/farm.h"
#include "game/farm/farm_controller.h"
#include "game/ground/back_ground_controller.h"
#include "game/ground/ground_farm.h"
#include "../game_fixture.h"

namespace slime {
namespace {

using testing::GameFixture;

// The offset from one tile to the next in world units, negative because the stack grows downward.
// The top tile sits at 0 and tile i at kStep * i, so the tenth tile (index 9) is at -13.734.
constexpr float kStep = -1.526f;

std::vector<std::string> Names(const std::vector<Ref<GameObject>>& tiles) {
    std::vector<std::string> names;
    for (const auto& t : tiles) names.push_back(t->name());
    return names;
}

// A tile's index in the full list fixes its height, so a farm tile inserted in the middle passes
// only if the tiles after it have moved down a step too.
void ExpectLaidOut(const BackGroundController& ground) {
    const auto& tiles = ground.GetListTransformAllGround();
    for (size_t i = 0; i < tiles.size(); ++i) {
        SCOPED_TRACE(tiles[i]->name());
        EXPECT_NEAR(tiles[i]->Position().x, 0, 1e-5);
        EXPECT_NEAR(tiles[i]->Position().y, kStep * float(i), 1e-4);
    }
}

TEST(GroundTest, FarmTilesGoBetweenTheTopTileAndTheBottomTilesEvenlyDownward) {
    GameFixture game;
    for (int i = 0; i < 3; ++i) game.save.farmSaveDatas.push_back(GetSaveData::GetDefaultFarmSaveData());
    game.Start();
    auto& ground = *game.engine->FindComponent<BackGroundController>();
    EXPECT_EQ(Names(ground.GetListTransformAllGround()),
              (std::vector<std::string>{"Top", "Tile 1", "Tile 2", "Tile 3", "Bottom 1", "Bottom 2", "Bottom 3",
                                        "Bottom 4", "Bottom 5", "Bottom 6"}));
    ExpectLaidOut(ground);
    EXPECT_EQ(ground.GetGroundFarms().size(), 3u);
    // The fixed tiles are the top one and the six bottom ones; with the three farm tiles they make
    // the ten names above.
    EXPECT_EQ(ground.GetListTransformDefaultGround().size(), 7u);
    // The camera may go down to the last tile's height plus half the view.
    EXPECT_NEAR(ground.GetMinYPosition(), kStep * 9 + 5, 1e-4);
    // Each farm stands on its own tile, at its place inside it.
    auto& farms = *game.engine->FindComponent<FarmController>();
    for (int i = 0; i < 3; ++i) {
        GameObject& shaft = farms.farms()[i]->gameObject();
        EXPECT_EQ(shaft.parent(), &ground.GetGroundFarms()[i]->gameObject());
        // The position is relative to the parent tile, so it is the same for farms at different
        // heights.
        EXPECT_EQ(shaft.localPosition, (Vec3{1.4f, 0, 0}));
    }
}

TEST(GroundTest, WithoutFarmsTheFixedTilesStayWhereTheSceneLaidThem) {
    GameFixture game;
    game.Start();
    auto& ground = *game.engine->FindComponent<BackGroundController>();
    EXPECT_TRUE(ground.GetGroundFarms().empty());
    EXPECT_EQ(game.State()["farms"].size(), 0u);
    const auto& fixed = ground.GetListTransformDefaultGround();
    // Without farm tiles between them the seven fixed tiles take indices 0 to 6, which puts the
    // last one at -9.156.
    for (size_t i = 0; i < fixed.size(); ++i) EXPECT_NEAR(fixed[i]->Position().y, kStep * float(i), 1e-4);
}

TEST(GroundTest, AFarmAddedWhileTheGameRunsGetsTheNextTileAndTheNextIndex) {
    GameFixture game;
    game.save.farmSaveDatas = {GetSaveData::GetDefaultFarmSaveData(), GetSaveData::GetDefaultFarmSaveData()};
    game.Start();
    auto& ground = *game.engine->FindComponent<BackGroundController>();
    auto& farms = *game.engine->FindComponent<FarmController>();

    // A tile for a buying spot, taken away again when the farm is bought.
    ground.GetGroundFarm();
    // The call above is made for its side effect: it adds a tile to the two that the saved farms
    // already have.
    EXPECT_EQ(ground.GetGroundFarms().size(), 3u);
    ground.DeleteLastGround();
    EXPECT_EQ(ground.GetGroundFarms().size(), 2u);

    // Growing the vector may move its records in memory, so a pointer to a record taken before
    // this line must not be used after it.
    game.Live().farmSaveDatas.push_back(GetSaveData::GetDefaultFarmSaveData());
    // A deliberately wrong index: the game must replace it with the record's place in the list,
    // which is 2.
    game.Live().farmSaveDatas.back().indexFarm = 9;
    game.engine->FindComponent<SaveDirector>()->ChangeUpdateSaveData();
    ground.CalculateNewFarm();
    game.Frames(1);

    ASSERT_EQ(farms.farms().size(), 3u);
    EXPECT_EQ(game.Live().farmSaveDatas[2].indexFarm, 2);
    EXPECT_NE(game.engine->Find("Ground/Tile 3/Mine Shaft 3/Worker 1"), nullptr);
    EXPECT_EQ(Names(ground.GetListTransformAllGround())[3], "Tile 3");
    ExpectLaidOut(ground);
    // Seven fixed tiles and three farm tiles again make ten, so the limit is -13.734 + 5 = -8.734.
    EXPECT_NEAR(ground.GetMinYPosition(), kStep * 9 + 5, 1e-4);
    // The earlier farms still find their records after the list grew.
    EXPECT_EQ(farms.farms()[0]->GetFarmSaveData(), &game.Live().farmSaveDatas[0]);
    EXPECT_EQ(game.State()["farms"].size(), 3u);
}

TEST(GroundTest, DeletingWithNoAddedTileDoesNothing) {
    GameFixture game;
    game.Start();
    auto& ground = *game.engine->FindComponent<BackGroundController>();
    // With no farm tile to remove, the call must not take a fixed tile instead.
    ground.DeleteLastGround();
    EXPECT_TRUE(ground.GetGroundFarms().empty());
    EXPECT_EQ(ground.GetListTransformDefaultGround().size(), 7u);
}

}  // namespace
}  // namespace slime
