/*
 * Checks how the camera and the interface fit screens of different shapes. The reference view is
 * 5.625 world units wide and 10 high: a narrower screen keeps the width and shows more height, a
 * wider one keeps the height and shows more at the sides. Further tests change the size of a
 * running game and place the interface inside the safe area.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui.h"
#include "game/camera/camera_constant_width.h"
#include "game/camera/ui_save_area.h"
#include "game/game_fixture.h"

namespace slime {
namespace {

// expected is the orthographic size, which is half the height of the view in world units.
struct FitCase {
    int width, height;
    float expected;
};

class CameraFitTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(CameraFitTest, TheViewShowsTheWholeColumnAndAtLeastTheReferenceHeight) {
    const FitCase& c = GetParam();
    testing::GameFixture game;
    game.Start(true, c.width, c.height);
    EXPECT_NEAR(game.engine->camera().orthographicSize, c.expected, 1e-5);
    // Whatever the screen, the column's whole width is on it; a narrow screen
    // shows exactly that width, a wide one the reference height.
    float worldWidth = float(c.width) / game.engine->PixelsPerWorldUnit();
    float worldHeight = float(c.height) / game.engine->PixelsPerWorldUnit();
    EXPECT_GE(worldWidth, 5.625f - 1e-4);
    EXPECT_GE(worldHeight, 10 - 1e-4);
    // One side must match the reference, so the view is no larger than it needs to be.
    EXPECT_TRUE(std::fabs(worldWidth - 5.625f) < 1e-4 || std::fabs(worldHeight - 10) < 1e-4);
}

// On 1080 by 2400 the width of 5.625 gives a height of 5.625 * 2400 / 1080 = 12.5, so the size is
// 6.25; 2520 pixels give 6.5625. The other screens are 9:16 or wider and stay at 5.
INSTANTIATE_TEST_SUITE_P(Screens, CameraFitTest,
                         ::testing::Values(FitCase{720, 1280, 5}, FitCase{1080, 2400, 6.25f},
                                           FitCase{1080, 2520, 5 * 0.5625f * 2520 / 1080}, FitCase{1080, 1920, 5},
                                           FitCase{1280, 720, 5}, FitCase{2048, 1536, 5}));

TEST(CameraFitTest, AResizedScreenIsFittedAgainAndTheViewStaysInTheColumn) {
    testing::GameFixture game;
    for (int i = 0; i < 3; ++i) game.save.farmSaveDatas.push_back(GetSaveData::GetDefaultFarmSaveData());
    game.save.buyFarm.countBuyFarm = 3;
    game.Start(true, 720, 1280);
    game.Frames(2);
    // At 128 pixels per unit one drag covers about 7.8 units. The later ones press against the
    // limit, so the view rests exactly on minY.
    for (int i = 0; i < 4; ++i) game.Do("drag 360 1200 360 200 0.3");  // to the bottom
    float bottomTall = game.State()["camera"]["minY"].get<float>();
    EXPECT_EQ(game.State()["camera"]["y"].get<float>(), bottomTall);

    // A taller screen shows more: the bottom comes higher and the view moves up with it.
    game.engine->SetScreen(1080, 2520, {0, 0, 1080, 2520});
    game.Frames(1);
    EXPECT_NEAR(game.engine->camera().orthographicSize, 5 * 0.5625f * 2520 / 1080, 1e-5);
    float bottomTaller = game.State()["camera"]["minY"].get<float>();
    // Half the view grows from 5 to 6.5625 units, so its centre must stay higher to keep the lower
    // edge within the column.
    EXPECT_GT(bottomTaller, bottomTall);
    EXPECT_EQ(game.State()["camera"]["y"].get<float>(), bottomTaller);
    EXPECT_NEAR(game.engine->camera().position.y, bottomTaller, 1e-6);

    game.engine->SetScreen(1280, 720, {0, 0, 1280, 720});
    game.Frames(1);
    EXPECT_NEAR(game.engine->camera().orthographicSize, 5, 1e-5);
    // The header keeps its natural height and stands over the column in the middle.
    Rect header = game.engine->Find("UI/SafeArea/Wallet")->GetComponent<UIRect>()->ScreenRect();
    // The interface is scaled by 720 / 1280 = 0.5625, so a header of 720 by 150 becomes 405 by
    // about 84 pixels.
    EXPECT_NEAR(header.h, 150 * 720 / 1280.f, 0.5f);
    EXPECT_NEAR(header.w, 720 * 720 / 1280.f, 0.5f);
    EXPECT_NEAR(header.x + header.w / 2, 640, 0.5f);
}

TEST(CameraFitTest, VerticalFieldOfViewFromTheHorizontal) {
    EXPECT_NEAR(CameraConstantWidth::CalcVerticalFov(90, 1), 90, 1e-4);
    // The tangent of half the angle is divided by the aspect: tan 45° / 0.5 = 2, and twice the
    // arctangent of 2 is about 126.9 degrees.
    EXPECT_NEAR(CameraConstantWidth::CalcVerticalFov(90, 0.5f), 2 * std::atan(2.0) * 180 / 3.14159265358979, 1e-3);
}

TEST(SafeAreaTest, AnchorsCoverTheSafeAreaCountedFromTheBottom) {
    Screen screen{1000, 2000, Rect{50, 100, 900, 1700}};  // insets 50 left and right, 100 top, 200 bottom
    Rect anchors = UISaveArea::SafeAreaAnchors(screen);
    EXPECT_FLOAT_EQ(anchors.x, 0.05f);
    EXPECT_FLOAT_EQ(anchors.y, 0.1f);
    // w and h hold the upper anchor corner, not a size: (50 + 900) / 1000 = 0.95 across and (2000
    // - 100) / 2000 = 0.95 up. The lower edge is 200 / 2000 = 0.1.
    EXPECT_FLOAT_EQ(anchors.w, 0.95f);
    EXPECT_FLOAT_EQ(anchors.h, 0.95f);
    // A screen without size gets the full range, where a division would have no valid result.
    EXPECT_EQ(UISaveArea::SafeAreaAnchors(Screen{0, 0, {}}), (Rect{0, 0, 1, 1}));
}

TEST(SafeAreaTest, TheWalletSitsInsideTheInsetsOfTheScreen) {
    LaunchOptions options;
    options.width = 1080;
    options.height = 2400;
    // Read as left, top, right and bottom, not as a position and size: 120 pixels at the top and
    // 60 at the bottom leave 2400 - 180 = 2220.
    options.safeAreaInsets = Rect{0, 120, 0, 60};
    testing::GameFixture game;
    ASSERT_TRUE(WriteFileAtomically(SaveFilePath(game.dataDir.string()), WriteSaveData(game.save)));
    auto engine = CreateGame(options, SLIMEMINE_SOURCE_DIR "/assets", game.dataDir.string(),
                             std::make_unique<FakeDateTime>());
    // Gives the game up to two seconds to reach Main; the extra step after the loop runs before
    // any rectangle is read.
    for (int i = 0; i < 120 && engine->sceneName() != "Main"; ++i) engine->Step(1.f / 60);
    engine->Step(1.f / 60);
    ASSERT_EQ(engine->sceneName(), "Main");
    GameObject* safeArea = engine->Find("UI/SafeArea");
    ASSERT_NE(safeArea, nullptr);
    Rect screenRect = safeArea->GetComponent<UIRect>()->ScreenRect();
    EXPECT_NEAR(screenRect.y, 120, 0.01);
    EXPECT_NEAR(screenRect.h, 2400 - 180, 0.01);
    Rect wallet = engine->Find("UI/SafeArea/Wallet")->GetComponent<UIRect>()->ScreenRect();
    EXPECT_NEAR(wallet.y, 120, 0.01);
}

}  // namespace
}  // namespace slime
