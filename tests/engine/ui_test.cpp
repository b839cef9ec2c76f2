#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/ui.h"
#include "engine_fixture.h"

namespace slime {
namespace {

struct UITest : ::testing::Test, testing::EngineFixture {
    GameObject& canvasObject = engine.CreateObject("UI");
    Canvas& canvas = canvasObject.AddComponent<Canvas>();
    GameObject& AddButton(GameObject& parent, const char* name, Vec2 pos, Vec2 size) {
        GameObject& o = parent.AddChild(name);
        auto& r = o.AddComponent<UIRect>();
        r.anchoredPosition = pos;
        r.sizeDelta = size;
        o.AddComponent<UIImage>();
        o.AddComponent<UIButton>();
        return o;
    }
};

TEST_F(UITest, CanvasFitsTheWidthAndAnchorsLayOutInsideIt) {
    engine.SetScreen(1080, 2400, {0, 0, 1080, 2400});
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 1.5f);
    EXPECT_EQ(canvas.CanvasRect(), (Rect{0, 0, 720, 1600}));
    GameObject& header = canvasObject.AddChild("Header");
    auto& r = header.AddComponent<UIRect>();
    r.anchorMin = {0, 1};
    r.anchorMax = {1, 1};
    r.pivot = {0.5f, 1};
    r.sizeDelta = {-20, 100};
    r.anchoredPosition = {0, -10};
    EXPECT_EQ(r.LayoutRect(), (Rect{10, 1490, 700, 100}));
    EXPECT_EQ(r.ScreenRect(), (Rect{15, 15, 1050, 150}));
    EXPECT_EQ(header.layer, "UI");
    // The object's scale scales the control about its pivot.
    header.localScale = {0.5f, 0.5f, 1};
    EXPECT_EQ(r.CanvasRect(), (Rect{185, 1540, 350, 50}));
}

// Every level of a nested control counts once: its place in its parent and
// the scales of all above it, however deep the control sits.
TEST_F(UITest, NestedControlsLayOutAndScaleThroughEveryLevel) {
    std::vector<UIRect*> levels;
    GameObject* parent = &canvasObject;
    for (int i = 0; i < 20; ++i) {
        GameObject& o = parent->AddChild("Level " + std::to_string(i + 1));
        auto& r = o.AddComponent<UIRect>();
        r.anchoredPosition = {i == 0 ? 0.f : 1.f, 0};
        levels.push_back(&r);
        parent = &o;
    }
    EXPECT_EQ(levels[2]->LayoutRect(), (Rect{312, 590, 100, 100}));
    EXPECT_EQ(levels[19]->LayoutRect(), (Rect{329, 590, 100, 100}));
    // The top scales about its centre, (360, 640), and everything below with it.
    levels[0]->gameObject().localScale = {2, 2, 1};
    levels[1]->gameObject().localScale = {0.5f, 1, 1};
    EXPECT_EQ(levels[2]->CanvasRect(), (Rect{313, 540, 100, 200}));
    EXPECT_EQ(levels[19]->CanvasRect(), (Rect{330, 540, 100, 200}));
    EXPECT_EQ(levels[19]->ScreenRect(), (Rect{330, 540, 100, 200}));
    // A canvas inside the chain: the controls lay out as before, and those
    // below it reach the screen at its scale (two pixels a unit here).
    levels[5]->gameObject().AddComponent<Canvas>().referenceResolution = {360, 640};
    EXPECT_EQ(levels[19]->CanvasRect(), (Rect{330, 540, 100, 200}));
    EXPECT_EQ(levels[19]->ScreenRect(), (Rect{660, -200, 200, 400}));
    EXPECT_EQ(levels[5]->ScreenRect(), (Rect{632, -200, 200, 400}));
    EXPECT_EQ(levels[2]->ScreenRect(), (Rect{313, 540, 100, 200}));
}

TEST_F(UITest, RaycastFindsTopmostFirstAndButtonsClickOnlyWhenReleasedOverThem) {
    GameObject& under = AddButton(canvasObject, "under", {0, 0}, {200, 200});
    GameObject& over = AddButton(canvasObject, "over", {0, 0}, {100, 100});
    int underClicks = 0, overClicks = 0;
    under.GetComponent<UIButton>()->onClick.Subscribe([&] { ++underClicks; });
    over.GetComponent<UIButton>()->onClick.Subscribe([&] { ++overClicks; });
    Vec2 centre{360, 640};
    auto hits = engine.RaycastUI(centre);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0], &over);
    EXPECT_TRUE(engine.RaycastUI({5, 5}).empty());

    engine.input().PushPointer(Input::Kind::Down, centre);
    engine.input().PushPointer(Input::Kind::Up, centre);
    Frames(1);
    EXPECT_EQ(overClicks, 1);
    EXPECT_EQ(underClicks, 0);
    // Pressed on "over", released on the part of "under" outside it: nothing.
    engine.input().PushPointer(Input::Kind::Down, centre);
    engine.input().PushPointer(Input::Kind::Up, {360 + 80, 640});
    Frames(1);
    EXPECT_EQ(overClicks + underClicks, 1);
    // Not interactable: no click; inactive: not hit at all.
    over.GetComponent<UIButton>()->interactable = false;
    engine.input().PushPointer(Input::Kind::Down, centre);
    engine.input().PushPointer(Input::Kind::Up, centre);
    Frames(1);
    EXPECT_EQ(overClicks, 1);
    over.SetActive(false);
    EXPECT_EQ(engine.RaycastUI(centre).front(), &under);
}

TEST_F(UITest, PointerEventsGoToTheControlThatTookThePress) {
    GameObject& o = canvasObject.AddChild("pad");
    o.AddComponent<UIRect>().sizeDelta = {100, 100};
    o.AddComponent<UIImage>();
    auto& events = o.AddComponent<UIPointerEvents>();
    int downs = 0, ups = 0;
    events.onPointerDown.Subscribe([&] { ++downs; });
    events.onPointerUp.Subscribe([&] { ++ups; });
    engine.input().PushPointer(Input::Kind::Down, {360, 640});
    Frames(1);
    EXPECT_TRUE(engine.input().pointerHeld());
    engine.input().PushPointer(Input::Kind::Up, {0, 0});
    Frames(1);
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 1);
}

}  // namespace
}  // namespace slime
