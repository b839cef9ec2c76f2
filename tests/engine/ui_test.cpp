#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <vector>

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

// The raycast lays each control out once on its way down the tree. What it
// finds must be what the controls' own screen rectangles say, in the same
// order, whatever the tree: controls below plain objects, canvases inside
// controls and below plain objects, scales (mirrored and zero too), inactive
// and destroyed objects, texts that take the pointer and images that do not.
TEST_F(UITest, RaycastFindsWhatEachControlsOwnRectangleHolds) {
    engine.SetScreen(1080, 2400, {0, 0, 1080, 2400});
    std::mt19937 rng(18);
    auto real = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    auto chance = [&](double p) { return std::bernoulli_distribution(p)(rng); };
    // Each control's hit as the plain walk finds it: its ScreenRect, canvas by canvas.
    std::function<void(const GameObject&, Vec2, std::vector<GameObject*>&)> walk =
        [&](const GameObject& o, Vec2 p, std::vector<GameObject*>& hits) {
            if (!o.activeInHierarchy() || o.IsDestroyed()) return;
            if (auto* rect = o.GetComponent<UIRect>()) {
                auto* image = o.GetComponent<UIImage>();
                auto* text = o.GetComponent<UIText>();
                bool target = image && image->enabled() && image->raycastTarget;
                if (!target) target = text && text->enabled() && text->raycastTarget;
                if (target && rect->ScreenRect().Contains(p)) hits.push_back(const_cast<GameObject*>(&o));
            }
            for (auto& child : o.children()) walk(*child, p, hits);
        };
    auto expected = [&](Vec2 p) {
        std::vector<GameObject*> hits;
        for (Canvas* c : engine.Canvases()) walk(c->gameObject(), p, hits);
        std::reverse(hits.begin(), hits.end());
        return hits;
    };
    size_t found = 0;
    for (int scene = 0; scene < 8; ++scene) {
        std::vector<GameObject*> objects{&canvasObject};
        GameObject& plainRoot = engine.CreateObject("Plain " + std::to_string(scene));
        objects.push_back(&plainRoot);
        std::vector<UIRect*> rects;
        for (int i = 0; i < 80; ++i) {
            GameObject& parent = *objects[std::uniform_int_distribution<size_t>(0, objects.size() - 1)(rng)];
            GameObject& o = parent.AddChild("o" + std::to_string(i));
            objects.push_back(&o);
            if (chance(0.1)) {
                auto& canvas = o.AddComponent<Canvas>();
                canvas.referenceResolution = {real(300, 1000), real(600, 2000)};
                canvas.match = real(0, 1);
                canvas.expand = chance(0.3);
                canvas.sortingOrder = std::uniform_int_distribution<int>(-2, 2)(rng);
            }
            if (chance(0.8)) {
                auto& r = o.AddComponent<UIRect>();
                r.anchorMin = {real(0, 1), real(0, 1)};
                r.anchorMax = chance(0.5) ? r.anchorMin : Vec2{real(0, 1), real(0, 1)};
                r.pivot = {real(0, 1), real(0, 1)};
                r.anchoredPosition = {real(-200, 200), real(-200, 200)};
                r.sizeDelta = {real(-50, 400), real(-50, 400)};
                rects.push_back(&r);
                if (chance(0.3)) o.localScale = {chance(0.1) ? 0.f : real(-1.5f, 2), real(0.2f, 2), 1};
            }
            if (chance(0.7)) o.AddComponent<UIImage>().raycastTarget = chance(0.8);
            if (chance(0.3)) o.AddComponent<UIText>().raycastTarget = chance(0.5);
            if (chance(0.1)) o.SetActive(false);
            if (chance(0.05)) engine.Destroy(o);
        }
        std::vector<Vec2> probes;
        for (UIRect* r : rects) {
            Rect s = r->ScreenRect();
            probes.push_back({s.x + s.w / 2, s.y + s.h / 2});
            probes.push_back({s.x, s.y});
            probes.push_back({s.x + s.w, s.y + s.h});
        }
        for (int i = 0; i < 40; ++i) probes.push_back({real(-100, 1200), real(-100, 2500)});
        for (Vec2 p : probes) {
            auto want = expected(p);
            found += want.size();
            ASSERT_EQ(engine.RaycastUI(p), want) << "scene " << scene << " at " << p.x << ", " << p.y;
        }
        for (auto& child : canvasObject.children()) engine.Destroy(*child);
        engine.Destroy(plainRoot);
        Frames(1);
    }
    EXPECT_GT(found, 400u);  // the scenes are crowded enough to mean something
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
