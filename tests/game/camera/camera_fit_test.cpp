#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui.h"
#include "game/camera/camera_constant_width.h"
#include "game/camera/ui_save_area.h"
#include "game/game_fixture.h"

namespace slime {
namespace {

struct FitCase {
    int width, height;
    float expected;
};

class CameraFitTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(CameraFitTest, TheViewKeepsTheReferenceWidth) {
    const FitCase& c = GetParam();
    testing::GameFixture game;
    game.Start(true, c.width, c.height);
    EXPECT_NEAR(game.engine->camera().orthographicSize, c.expected, 1e-5);
    // Whatever the screen, the world's width on it is that of the reference screen.
    float worldWidth = float(c.width) / game.engine->PixelsPerWorldUnit();
    EXPECT_NEAR(worldWidth, 5.625f, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Screens, CameraFitTest,
                         ::testing::Values(FitCase{720, 1280, 5}, FitCase{1080, 2400, 6.25f},
                                           FitCase{1080, 1920, 5}, FitCase{1280, 720, 5 * 0.5625f * 0.5625f}));

TEST(CameraFitTest, VerticalFieldOfViewFromTheHorizontal) {
    EXPECT_NEAR(CameraConstantWidth::CalcVerticalFov(90, 1), 90, 1e-4);
    EXPECT_NEAR(CameraConstantWidth::CalcVerticalFov(90, 0.5f), 2 * std::atan(2.0) * 180 / 3.14159265358979, 1e-3);
}

TEST(SafeAreaTest, AnchorsCoverTheSafeAreaCountedFromTheBottom) {
    Screen screen{1000, 2000, Rect{50, 100, 900, 1700}};  // insets 50 left and right, 100 top, 200 bottom
    Rect anchors = UISaveArea::SafeAreaAnchors(screen);
    EXPECT_FLOAT_EQ(anchors.x, 0.05f);
    EXPECT_FLOAT_EQ(anchors.y, 0.1f);
    EXPECT_FLOAT_EQ(anchors.w, 0.95f);
    EXPECT_FLOAT_EQ(anchors.h, 0.95f);
    EXPECT_EQ(UISaveArea::SafeAreaAnchors(Screen{0, 0, {}}), (Rect{0, 0, 1, 1}));
}

TEST(SafeAreaTest, TheWalletSitsInsideTheInsetsOfTheScreen) {
    LaunchOptions options;
    options.width = 1080;
    options.height = 2400;
    options.safeAreaInsets = Rect{0, 120, 0, 60};
    testing::GameFixture game;
    ASSERT_TRUE(WriteFileAtomically(SaveFilePath(game.dataDir.string()), WriteSaveData(game.save)));
    auto engine = CreateGame(options, SLIMEMINE_SOURCE_DIR "/assets", game.dataDir.string(),
                             std::make_unique<FakeDateTime>());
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
