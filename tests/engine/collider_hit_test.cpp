// The hit test rules most boxes out from a rough place worked out in doubles
// before it works a box out in floats. These tests hold it to a plain walk
// over every box's float box, on scenes built to make the rough place and
// the float box part: turns, mirrored, tiny and huge scales, offsets far
// from the origin, probed at each box's edges and one float step beyond.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <vector>

#include "engine/drawables.h"
#include "engine/ui.h"
#include "engine_fixture.h"

namespace slime {
namespace {

// The topmost box at a world point, by the rules alone: the highest sorting
// order, and of equals the last met in a walk of the scene, then the kept root.
GameObject* PlainHit(Engine& engine, Vec2 world) {
    GameObject* best = nullptr;
    int bestOrder = 0;
    std::vector<GameObject*> walk;
    for (GameObject* root : {&engine.sceneRoot(), &engine.keptRoot()}) {
        std::vector<GameObject*> stack{root};
        while (!stack.empty()) {
            GameObject* o = stack.back();
            stack.pop_back();
            walk.push_back(o);
            for (size_t i = o->children().size(); i-- > 0;) stack.push_back(o->children()[i].get());
        }
    }
    for (GameObject* o : walk)
        for (auto& component : o->components()) {
            auto* collider = dynamic_cast<Collider*>(component.get());
            if (!collider || !collider->IsActiveAndEnabled() || !collider->Contains(world)) continue;
            auto* sprite = o->GetComponent<SpriteRenderer>();
            int order = sprite ? sprite->sortingOrder : 0;
            if (!best || order >= bestOrder) {
                best = o;
                bestOrder = order;
            }
        }
    return best;
}

class ColliderHitTest : public ::testing::Test, protected testing::EngineFixture {
protected:
    std::mt19937 random{7};
    std::vector<Ref<GameObject>> made;

    // The objects made that live and are not on their way out.
    std::vector<GameObject*> Objects() const {
        std::vector<GameObject*> live;
        for (const Ref<GameObject>& ref : made)
            if (GameObject* o = ref.Get(); o && !o->IsDestroyed()) live.push_back(o);
        return live;
    }
    GameObject& AnyObject() {
        std::vector<GameObject*> live = Objects();
        return *live[random() % live.size()];
    }

    template <class T>
    T Pick(std::initializer_list<T> values) {
        return values.begin()[std::uniform_int_distribution<size_t>(0, values.size() - 1)(random)];
    }
    float Uniform(float low, float high) { return std::uniform_real_distribution<float>(low, high)(random); }

    void Shake(GameObject& o) {
        float far = Pick({0.f, 0.f, 3000.f, -40000.f, 0.001f});
        o.localPosition = {far + Uniform(-3, 3), -far + Uniform(-3, 3), 0};
        o.localScale = {Pick({1.f, 1.f, -1.f, 0.5f, 2.f, 0.001f, 37.f, 0.f}), Pick({1.f, 1.f, -1.f, 0.25f, 3.f, 1e-3f}), 1};
        o.localEuler = {0, 0, Pick({0.f, 0.f, 0.f, 90.f, 30.f, -45.5f, 180.f})};
    }

    void BuildScene() {
        Shake(engine.sceneRoot());
        for (int i = 0; i < 40; ++i) {
            GameObject* parent = made.empty() || Pick({true, false}) ? nullptr : &AnyObject();
            GameObject& o = engine.CreateObject("o", parent);
            Shake(o);
            if (random() % 10 < 6) {
                auto& box = o.AddComponent<Collider>();
                box.size = {Pick({1.f, 0.3f, 2.5f, -1.f, 0.f}), Pick({1.f, 0.7f, 4.f})};
                box.offset = {Uniform(-1, 1), Uniform(-1, 1)};
                if (random() % 8 == 0) box.SetEnabled(false);
            }
            if (random() % 2) o.AddComponent<SpriteRenderer>().sortingOrder = Pick({0, 1, 2});
            made.push_back(o.Handle());
        }
        for (GameObject* o : Objects())
            if (random() % 9 == 0) o->SetActive(false);
        GameObject& first = *made.front().Get();
        if (first.parent() == &engine.sceneRoot()) engine.DontDestroyOnLoad(first);
        Frames(1);
    }

    // The screen point whose world point is the nearest to `target` from
    // below (or above): the camera sits on it and shows a sliver of the
    // world, so screen steps are finer than the world's floats there.
    Vec2 ScreenNear(Vec2 target, bool above) {
        engine.camera().position = target;
        engine.camera().orthographicSize = 1e-3f;
        auto solve = [&](float want, bool vertical) {
            float low = -1e6f, high = 1e6f;
            for (int i = 0; i < 80; ++i) {
                float mid = low + (high - low) / 2;
                Vec2 s = vertical ? Vec2{0, mid} : Vec2{mid, 0};
                Vec2 w = engine.ScreenToWorld(s);
                float got = vertical ? -w.y : w.x;  // screen y runs down
                float goal = vertical ? -want : want;
                if (got <= goal)
                    low = mid;
                else
                    high = mid;
            }
            return above ? high : low;
        };
        return {solve(target.x, false), solve(target.y, true)};
    }

    void ExpectPlainHitsAtEveryEdge() {
        int probes = 0;
        for (GameObject* o : Objects()) {
            auto* collider = o->GetComponent<Collider>();
            if (!collider) continue;
            Rect box = collider->WorldBounds();
            if (!std::isfinite(box.x) || !std::isfinite(box.y) || !std::isfinite(box.w) || !std::isfinite(box.h)) continue;
            const float xs[] = {box.x, box.x + box.w / 2, box.x + box.w};
            const float ys[] = {box.y, box.y + box.h / 2, box.y + box.h};
            for (float x : xs)
                for (float y : ys)
                    for (bool above : {false, true}) {
                        Vec2 screen = ScreenNear({x, y}, above);
                        Vec2 world = engine.ScreenToWorld(screen);
                        ASSERT_EQ(engine.HitCollider(screen), PlainHit(engine, world))
                            << "at " << world.x << ", " << world.y << " (box " << box.x << ", " << box.y << ", "
                            << box.w << ", " << box.h << ")";
                        ++probes;
                    }
        }
        EXPECT_GT(probes, 100);
    }
};

TEST_F(ColliderHitTest, RoughPlacesNeverRuleOutABoxThatHoldsThePoint) {
    engine.keptRoot().AddComponent<Collider>().size = {3, 3};  // a box on a root, which has no parent
    for (int scene = 0; scene < 12; ++scene) {
        SCOPED_TRACE(scene);
        BuildScene();
        ExpectPlainHitsAtEveryEdge();
        // Everything the scan may have kept from the last tap goes stale:
        // parents move, turn and change hands, boxes die and come.
        for (int i = 0; i < 12; ++i) Shake(AnyObject());
        for (int i = 0; i < 4; ++i) AnyObject().SetParent(AnyObject(), Pick({true, false}));
        for (int i = 0; i < 3; ++i) engine.Destroy(AnyObject());
        AnyObject().AddComponent<Collider>().size = {2, 2};
        Frames(1);
        for (GameObject* o : Objects())
            if (random() % 6 == 0) o->SetActive(!o->activeSelf());
        ExpectPlainHitsAtEveryEdge();
        for (GameObject* o : Objects())
            if (o->parent() == &engine.sceneRoot() || o->parent() == &engine.keptRoot()) engine.Destroy(*o);
        Frames(1);
        made.clear();
    }
}

TEST_F(ColliderHitTest, SeveralPointsAtOnceGetWhatEachWouldAlone) {
    BuildScene();
    std::vector<Vec2> points;
    for (GameObject* o : Objects())
        if (auto* collider = o->GetComponent<Collider>()) {
            Rect box = collider->WorldBounds();
            points.push_back(engine.WorldToScreen({box.x + box.w / 2, box.y + box.h / 2}));
            points.push_back(engine.WorldToScreen({box.x + box.w, box.y}));
        }
    std::vector<GameObject*> hits(points.size());
    engine.HitColliders(points, hits);
    int hit = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        EXPECT_EQ(hits[i], engine.HitCollider(points[i])) << i;
        hit += hits[i] != nullptr;
    }
    EXPECT_GT(hit, 0);
}

// A release where its press was, with no game code run since the press's hit
// test, keeps that test's answer; whatever may have changed the scene since
// makes it look again.
TEST_F(ColliderHitTest, AReleaseLooksAgainWheneverAnythingRanSinceThePress) {
    struct Clicks : Component {
        int count = 0;
        void OnPointerUpAsButton() override { ++count; }
    };
    struct PressHook : Component {
        std::function<void()> act;
        void OnPointerDown() override { act(); }
    };
    struct ReleaseHook : Component {
        std::function<void()> act;
        void OnPointerUp() override { act(); }
    };
    enum class When { Never, PressHook, ReleaseHook, ControlRelease, BetweenFrames };
    struct Case {
        const char* name;
        When when;
        bool uncoverInstead;  // show a box above it rather than move it away
        bool releaseElsewhere;
        int clicks;
    };
    const Case cases[] = {
        {"nothing runs", When::Never, false, false, 1},
        {"released elsewhere", When::Never, false, true, 0},
        {"its press hook moves it away", When::PressHook, false, false, 0},
        {"its press hook shows a box above it", When::PressHook, true, false, 0},
        {"its release hook moves it away", When::ReleaseHook, false, false, 0},
        {"a screen control's release moves it away", When::ControlRelease, false, false, 0},
        {"a screen control's release shows a box above it", When::ControlRelease, true, false, 0},
        {"it moves between the press's frame and the release's", When::BetweenFrames, false, false, 0},
    };
    const Vec2 centre = engine.WorldToScreen({0, 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& box = engine.CreateObject("box");
        box.AddComponent<Collider>().size = {2, 2};
        auto& clicks = box.AddComponent<Clicks>();
        GameObject& cover = engine.CreateObject("cover");
        cover.AddComponent<Collider>().size = {2, 2};
        cover.AddComponent<SpriteRenderer>().sortingOrder = 5;
        cover.SetActive(false);
        auto change = [&] {
            if (c.uncoverInstead)
                cover.SetActive(true);
            else
                box.localPosition = {5, 0, 0};
        };
        if (c.when == When::PressHook) box.AddComponent<PressHook>().act = change;
        if (c.when == When::ReleaseHook) box.AddComponent<ReleaseHook>().act = change;
        GameObject& canvas = engine.CreateObject("canvas");
        canvas.AddComponent<Canvas>();
        if (c.when == When::ControlRelease) {
            GameObject& pad = canvas.AddChild("pad");
            pad.AddComponent<UIRect>().sizeDelta = {100, 100};
            pad.AddComponent<UIImage>();
            pad.AddComponent<UIPointerEvents>().onPointerUp.Subscribe(change);
        }
        Frames(1);
        engine.input().PushPointer(Input::Kind::Down, centre);
        if (c.when == When::BetweenFrames) {
            Frames(1);
            change();
        }
        engine.input().PushPointer(Input::Kind::Up, c.releaseElsewhere ? engine.WorldToScreen({3, 0}) : centre);
        Frames(1);
        EXPECT_EQ(clicks.count, c.clicks);
        for (GameObject* o : {&box, &cover, &canvas}) engine.Destroy(*o);
        Frames(1);
    }
}

}  // namespace
}  // namespace slime
