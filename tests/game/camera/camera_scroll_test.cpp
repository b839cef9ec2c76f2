#include <gtest/gtest.h>

#include <cmath>

#include "game/camera/camera_scroll.h"
#include "game/settings/settings_director.h"
#include "game/game_fixture.h"

namespace slime {
namespace {

struct ScrollGame : testing::GameFixture {
    explicit ScrollGame(int farms, int width = 720, int height = 1280) {
        for (int i = 0; i < farms; ++i) save.farmSaveDatas.push_back(GetSaveData::GetDefaultFarmSaveData());
        save.buyFarm.countBuyFarm = farms;
        Start(true, width, height);
        Frames(2);
    }
    float Y() { return State()["camera"]["y"].get<float>(); }
    float MinY() { return State()["camera"]["minY"].get<float>(); }
    // The finger goes down at (x, y) screen pixels.
    void Press(float x, float y, float dt) {
        engine->input().PushPointer(Input::Kind::Down, {x, y});
        engine->Step(dt);
    }
    void Move(float x, float y, float dt) {
        engine->input().PushPointer(Input::Kind::Move, {x, y});
        engine->Step(dt);
    }
    void Release(float x, float y, float dt) {
        engine->input().PushPointer(Input::Kind::Up, {x, y});
        engine->Step(dt);
    }
};

TEST(CameraScrollTest, AtTheTopADragThatWouldGoAboveStaysPut) {
    ScrollGame game(3);
    game.Do("drag 360 600 360 900 0.5");  // the finger goes down: the view would go up
    game.Wait(2);                         // and the fling it leaves stops at the top too
    EXPECT_EQ(game.Y(), 0);
    EXPECT_EQ(game.engine->camera().position.y, 0);
}

// The world under the finger moves with the finger, pixel for pixel, whatever
// the screen and the frame rate.
struct FollowCase {
    int width, height, fps;
};
class ScrollFollowsTheFinger : public ::testing::TestWithParam<FollowCase> {};

TEST_P(ScrollFollowsTheFinger, OnePixelOfTravelMovesTheViewOnePixel) {
    const FollowCase& c = GetParam();
    ScrollGame game(12, c.width, c.height);
    const float dt = 1.f / float(c.fps), x = c.width / 2.f;
    float y0 = c.height * 0.8f;
    game.Press(x, y0, dt);
    float start = game.Y();
    // Up by a third of the screen in uneven steps, with a frame that has no motion.
    const float steps[] = {3, 17.5f, 40, 0, 61, 90};
    float travelled = 0;
    for (float step : steps) {
        travelled += step;
        game.Move(x, y0 - travelled, dt);
        float movedPixels = (start - game.Y()) * game.engine->PixelsPerWorldUnit();
        EXPECT_NEAR(movedPixels, travelled, 0.05f) << "after " << travelled << " pixels";
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, ScrollFollowsTheFinger,
                         ::testing::Values(FollowCase{450, 800, 60}, FollowCase{450, 800, 30},
                                           FollowCase{1080, 1920, 60}, FollowCase{1080, 1920, 30}));

TEST(CameraScrollTest, ALetGoWhileMovingFlingsOnSlowsAndStops) {
    for (int fps : {30, 60}) {
        ScrollGame game(20);
        const float dt = 1.f / float(fps);
        game.Press(360, 1000, dt);
        for (int i = 1; i <= 6; ++i) game.Move(360, 1000 - 40.f * i * 60 / fps, dt);  // 2400 px/s up
        float atRelease = game.Y();
        game.Release(360, 1000 - 240, dt);
        game.Wait(0.2);
        float after = game.Y();
        EXPECT_LT(after, atRelease) << fps;  // it went on down the column
        game.Wait(3);
        float stopped = game.Y();
        EXPECT_LT(stopped, after) << fps;
        EXPECT_EQ(game.engine->FindComponent<CameraScroll>()->flingSpeed(), 0) << fps;
        game.Wait(1);
        EXPECT_EQ(game.Y(), stopped) << fps;
        // Roughly the same distance at either frame rate: speed times the decay time.
        float distance = (atRelease - stopped) * game.engine->PixelsPerWorldUnit();
        EXPECT_NEAR(distance, 2400 * 0.35f, 2400 * 0.35f * 0.25f) << fps;
    }
}

TEST(CameraScrollTest, AFlingStopsExactlyAtTheBottomAndAPressStopsIt) {
    ScrollGame game(3);
    EXPECT_FLOAT_EQ(game.MinY(), -1.526f * 9 + 5);
    game.Press(360, 1200, 1.f / 60);
    for (int i = 1; i <= 5; ++i) game.Move(360, 1200 - 150.f * i, 1.f / 60);
    game.Release(360, 450, 1.f / 60);
    game.Wait(2);
    EXPECT_EQ(game.Y(), game.MinY());

    // Back up, fling, and catch it with a press.
    game.Press(360, 200, 1.f / 60);
    for (int i = 1; i <= 3; ++i) game.Move(360, 200 + 60.f * i, 1.f / 60);
    game.Release(360, 380, 1.f / 60);
    game.Frames(3);
    float caught = game.Y();
    game.Press(360, 600, 1.f / 60);
    game.Frames(10);
    EXPECT_EQ(game.Y(), caught);
    game.Release(360, 600, 1.f / 60);
    game.Frames(10);
    EXPECT_EQ(game.Y(), caught);
}

TEST(CameraScrollTest, ADragOnTheWalletHeaderScrollsNothing) {
    ScrollGame game(3);
    game.Do("drag 360 60 360 10 0.5");
    EXPECT_EQ(game.Y(), 0);
    game.Do("drag 360 60 360 40 0.5");
    EXPECT_EQ(game.Y(), 0);
}

TEST(CameraScrollTest, OnATallScreenTheTopOfTheViewStaysWhereTheReferenceHasIt) {
    ScrollGame game(3, 1080, 2520);
    float half = game.engine->camera().orthographicSize;
    EXPECT_NEAR(game.Y() + half, 5, 1e-5);  // no extra sky: the extra height shows the mine
    game.Do("drag 360 600 360 900 0.5");
    game.Wait(1);
    EXPECT_NEAR(game.Y() + half, 5, 1e-5);
}

}  // namespace
}  // namespace slime

namespace slime {
namespace {

TEST(CameraFollowPurchaseTest, AfterEachPurchaseTheViewGlidesToTheNewFarmAndTheNextSpot) {
    for (bool reduceMotion : {false, true}) {
        ScrollGame game(3);
        if (reduceMotion) {
            GameSettings s = SettingsDirector::Find(*game.engine)->Get();
            s.reduceMotion = true;
            SettingsDirector::Find(*game.engine)->Change(s);
        }
        game.Live().allGold = *BigInteger::Parse("1" + std::string(60, '0'));
        game.Live().superCash = 0;
        // Farm 5 ends the barrier's section: no spot below it, the barrier instead.
        for (int farm = 4; farm <= 5; ++farm) {
            std::string spot = "Ground/Tile " + std::to_string(farm) + "/Buy Farm/Gold";
            game.Tap(spot);
            if (!reduceMotion) {
                EXPECT_TRUE(game.engine->FindComponent<CameraScroll>()->gliding()) << farm;
            }
            game.Wait(1);
            // The new farm and the next spot are both wholly in view.
            float half = game.engine->camera().orthographicSize, y = game.Y();
            for (int tile : {farm, farm + 1}) {
                GameObject* t = game.engine->Find(tile == 6 ? "Ground/Bottom 1" : "Ground/Tile " + std::to_string(tile));
                ASSERT_NE(t, nullptr) << tile;
                EXPECT_LE(t->Position().y + 0.763f, y + half + 1e-3) << tile;
                EXPECT_GE(t->Position().y - 0.763f, y - half - 1e-3) << tile;
            }
        }
        EXPECT_LT(game.Y(), 0) << reduceMotion;
    }
}

}  // namespace
}  // namespace slime
