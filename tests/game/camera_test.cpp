/*
 * Drives a button press and a pointer check through simulated frames on a test engine. A press
 * shrinks the object at once, grows it back over the next frames and runs its callback about when
 * the original scale returns; destroying the object first drops the callback. The pointer check
 * depends on the last pushed position and on the layer of the control under it.
 */
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/ui.h"
#include "game/camera/animation_button_controller.h"
#include "game/camera/detect_ui_element.h"
#include "../engine/engine_fixture.h"

namespace slime {
namespace {

struct TapGuardTest : ::testing::Test, testing::EngineFixture {};

TEST_F(TapGuardTest, PressAnimationStartsAtEightyFivePercentAndEndsExactlyThenCallsBackOnce) {
    GameObject& sign = engine.CreateObject("sign");
    sign.localScale = {2, 2, 1};
    int calls = 0;
    AnimationButtonController::AnimationButton(sign, [&] { ++calls; });
    EXPECT_FLOAT_EQ(sign.localScale.x, 1.7f);
    Frames(14);  // 0.233 s: still growing, no action yet
    EXPECT_EQ(calls, 0);
    EXPECT_GT(sign.localScale.x, 1.7f);
    EXPECT_LT(sign.localScale.x, 2.f);
    Frames(2);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(sign.localScale, (Vec3{2, 2, 1}));
    Frames(30);
    EXPECT_EQ(calls, 1);
}

TEST_F(TapGuardTest, APressOnADestroyedObjectNeverActs) {
    GameObject& sign = engine.CreateObject("sign");
    int calls = 0;
    AnimationButtonController::AnimationButton(sign, [&] { ++calls; });
    engine.Destroy(sign);
    // Thirty frames run well past the sixteen by which the previous test has seen its callback.
    Frames(30);
    EXPECT_EQ(calls, 0);
}

TEST_F(TapGuardTest, ThePointerIsOverAControlOnlyOnTheUILayer) {
    GameObject& canvas = engine.CreateObject("UI");
    canvas.AddComponent<Canvas>();
    GameObject& panel = canvas.AddChild("Panel");
    panel.AddComponent<UIRect>().sizeDelta = {200, 200};
    panel.AddComponent<UIImage>();
    engine.input().PushPointer(Input::Kind::Move, {10, 10});
    Frames(1);
    EXPECT_FALSE(DetectUIElement::IsPointerOverUIElement(engine));
    engine.input().PushPointer(Input::Kind::Move, {360, 640});
    Frames(1);
    EXPECT_TRUE(DetectUIElement::IsPointerOverUIElement(engine));
    // No frame runs after this change, so the answer must come from the current layer, not from
    // one remembered at the last frame.
    panel.layer = "Default";
    EXPECT_FALSE(DetectUIElement::IsPointerOverUIElement(engine));
}

}  // namespace
}  // namespace slime
