#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/drawables.h"
#include "engine/ease.h"
#include "engine/engine.h"
#include "engine/tween.h"
#include "engine/ui.h"
#include "engine_fixture.h"

namespace slime {
namespace {

void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(EaseTest, CurvesAtKnownPoints) {
    struct Case {
        Ease ease;
        float t, expected;
    };
    const Case cases[] = {
        {Ease::Linear, 0.25f, 0.25f},      {Ease::InQuad, 0.5f, 0.25f},       {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::OutQuad, 0.25f, 0.4375f},   {Ease::InOutQuad, 0.25f, 0.125f},  {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::OutBounce, 0.2f, 0.3025f},  {Ease::OutBounce, 0.5f, 0.765625f}, {Ease::OutBounce, 0.8f, 0.94f},
        {Ease::InBounce, 0.5f, 0.234375f}, {Ease::InBounce, 0.8f, 0.6975f},   {Ease::OutBack, 0.5f, 1.0876975f},
        // Out of range input is clamped.
        {Ease::OutBack, -1.f, 0.f},        {Ease::InQuad, 2.f, 1.f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5f) << "ease " << int(c.ease) << " at " << c.t;
    for (Ease e : {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::InBounce, Ease::OutBounce, Ease::OutBack}) {
        EXPECT_EQ(Evaluate(e, 0), 0.f) << int(e);
        EXPECT_EQ(Evaluate(e, 1), 1.f) << int(e);
    }
    EXPECT_EQ(kDefaultEase, Ease::OutQuad);
}

// The bounce picks its hop without branching; it must give the very floats of
// the plain piecewise curve, at each hop's edges above all.
TEST(EaseTest, BounceMatchesThePiecewiseCurveToTheBit) {
    auto piecewise = [](float t) {
        constexpr float n = 7.5625f, d = 2.75f;
        if (t < 1 / d) return n * t * t;
        if (t < 2 / d) {
            t -= 1.5f / d;
            return n * t * t + 0.75f;
        }
        if (t < 2.5f / d) {
            t -= 2.25f / d;
            return n * t * t + 0.9375f;
        }
        t -= 2.625f / d;
        return n * t * t + 0.984375f;
    };
    std::vector<float> points;
    for (float edge : {1 / 2.75f, 2 / 2.75f, 2.5f / 2.75f}) {
        float below = edge, above = edge;
        for (int i = 0; i < 4; ++i) {
            points.push_back(below = std::nextafter(below, 0.f));
            points.push_back(above = std::nextafter(above, 1.f));
        }
        points.push_back(edge);
    }
    for (int i = 1; i < 4096; ++i) points.push_back(float(i) / 4096);
    points.push_back(std::nextafter(0.f, 1.f));
    points.push_back(std::nextafter(1.f, 0.f));
    for (float t : points) {
        EXPECT_EQ(Evaluate(Ease::OutBounce, t), piecewise(t)) << t;
        EXPECT_EQ(Evaluate(Ease::InBounce, t), 1 - piecewise(1 - t)) << t;
    }
}

struct TweenTest : ::testing::Test, testing::EngineFixture {
    Tweens& tweens = engine.tweens();
    GameObject& object = engine.CreateObject("object");
    std::vector<std::string> log;
    std::function<void()> Note(std::string text) {
        return [this, text] { log.push_back(text); };
    }
};

TEST_F(TweenTest, MoveScaleAndFadesLandExactlyOnTheirEndsAndCompleteOnce) {
    // Ends that a + (b - a) * 1 misses in floats.
    const Vec3 to{0.3f, -7.1f, 0.7f};
    object.localPosition = {0.1f, 0.2f, 0.f};
    GameObject& child = object.AddChild("child");
    GameObject& sprite = engine.CreateObject("sprite");
    sprite.AddComponent<SpriteRenderer>().color.a = 0.1f;
    GameObject& image = engine.CreateObject("image");
    image.AddComponent<UIImage>();
    int done = 0;
    auto count = [&] { ++done; };
    tweens.Move(object, to, 0.5f).OnComplete(count);
    tweens.LocalMove(child, to, 0.25f).OnComplete(count);
    tweens.Scale(child, to, 1.f).OnComplete(count);
    tweens.Fade(sprite, 0.7f, 0.5f).OnComplete(count);
    tweens.Fade(image, 0.3f, 0.5f).SetEase(Ease::InBounce).OnComplete(count);
    RunFor(0.25);
    EXPECT_EQ(done, 1);
    EXPECT_NE(object.Position(), to);
    RunFor(1.0);
    EXPECT_EQ(done, 5);
    EXPECT_EQ(object.Position(), to);
    EXPECT_EQ(child.localPosition, to);
    EXPECT_EQ(child.localScale, to);
    EXPECT_EQ(sprite.GetComponent<SpriteRenderer>()->color.a, 0.7f);
    EXPECT_EQ(image.GetComponent<UIImage>()->color.a, 0.3f);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenTest, ProgressFollowsTheEaseAndTheDefaultIsOutQuad) {
    GameObject& other = engine.CreateObject("other");
    tweens.LocalMove(object, {8, 0, 0}, 1.f);
    tweens.LocalMove(other, {8, 0, 0}, 1.f).SetEase(Ease::Linear);
    RunFor(0.5);
    EXPECT_NEAR(object.localPosition.x, 6.f, 1e-3f);  // 8 x OutQuad(0.5)
    EXPECT_NEAR(other.localPosition.x, 4.f, 1e-3f);
}

TEST_F(TweenTest, DoesNothingInTheFrameItIsCreatedIn) {
    struct Starter : Component {
        std::function<void()> onUpdate;
        void OnUpdate(float) override {
            if (onUpdate) std::exchange(onUpdate, nullptr)();
        }
    };
    auto& starter = object.AddComponent<Starter>();
    Frames(1);
    starter.onUpdate = [&] { tweens.LocalMove(object, {1, 0, 0}, 2.f / 60).SetEase(Ease::Linear); };
    Frames(1);
    EXPECT_EQ(object.localPosition.x, 0.f);
    Frames(1);
    EXPECT_NEAR(object.localPosition.x, 0.5f, 1e-4f);
    Frames(1);
    EXPECT_EQ(object.localPosition.x, 1.f);
}

TEST_F(TweenTest, FromStartsAtTheGivenValueAtOnce) {
    object.localScale = {2, 2, 2};
    tweens.Scale(object, {1, 1, 1}, 0.25f).From({0.85f, 0.85f, 0.85f});
    EXPECT_EQ(object.localScale, (Vec3{0.85f, 0.85f, 0.85f}));
    RunFor(0.25);
    EXPECT_EQ(object.localScale, (Vec3{1, 1, 1}));

    // Without a value: from the end given at creation back to where it is now.
    object.localPosition = {5, 0, 0};
    tweens.Move(object, {0, 1, 0}, 0.5f).From();
    EXPECT_EQ(object.Position(), (Vec3{0, 1, 0}));
    RunFor(0.5);
    EXPECT_EQ(object.Position(), (Vec3{5, 0, 0}));

    auto& sprite = object.AddComponent<SpriteRenderer>();
    tweens.Fade(object, 1, 0.5f).From(0.f);
    EXPECT_EQ(sprite.color.a, 0.f);
    RunFor(0.5);
    EXPECT_EQ(sprite.color.a, 1.f);
}

TEST_F(TweenTest, DelayWaitsAndTheStartValueIsReadWhenTheTweenStarts) {
    bool done = false;
    tweens.LocalMove(object, {4, 0, 0}, 1.f).SetEase(Ease::Linear).SetDelay(0.5f).OnComplete([&] { done = true; });
    RunFor(0.25);
    EXPECT_EQ(object.localPosition.x, 0.f);
    object.localPosition.x = 2;  // moved by someone else during the delay
    RunFor(0.75);
    EXPECT_NEAR(object.localPosition.x, 3.f, 1e-3f);  // halfway from 2, not from 0
    EXPECT_FALSE(done);
    RunFor(0.5);
    EXPECT_TRUE(done);
    EXPECT_EQ(object.localPosition.x, 4.f);
}

TEST_F(TweenTest, GameClockTweensFollowTheTimeScaleAndRealTimeOnesDoNot) {
    GameObject& real = engine.CreateObject("real");
    bool called = false;
    tweens.DelayedCall(1.f, [&] { called = true; });
    tweens.LocalMove(object, {1, 0, 0}, 1.f);
    tweens.LocalMove(real, {1, 0, 0}, 1.f).UseRealTime();
    engine.SetTimeScale(0);
    RunFor(0.9);
    EXPECT_FALSE(called);
    RunFor(0.1);
    EXPECT_TRUE(called);
    EXPECT_EQ(object.localPosition.x, 0.f);
    EXPECT_EQ(real.localPosition.x, 1.f);
    engine.SetTimeScale(2);
    RunFor(0.5);
    EXPECT_EQ(object.localPosition.x, 1.f);
}

TEST_F(TweenTest, SequenceRunsItsStepsInOrder) {
    GameObject& other = engine.CreateObject("other");
    Sequence& s = tweens.NewSequence();
    s.AppendCallback(Note("begin"))
        .Append(tweens.LocalMove(object, {1, 0, 0}, 0.5f).OnComplete(Note("moved")))
        .Join(tweens.Scale(other, {2, 2, 2}, 0.25f))
        .AppendCallback(Note("after move"))
        .AppendInterval(0.5f)
        .AppendCallback(Note("after wait"))
        .Append(tweens.LocalMove(object, {1, 1, 0}, 0.25f))
        .OnComplete(Note("done"));
    EXPECT_EQ(tweens.ActiveCount(), 1u);  // the steps run inside the sequence
    RunFor(0.25);
    EXPECT_EQ(log, (std::vector<std::string>{"begin"}));
    EXPECT_EQ(other.localScale, (Vec3{2, 2, 2}));  // joined: ran alongside the first move
    RunFor(0.25);
    EXPECT_EQ(log, (std::vector<std::string>{"begin", "moved", "after move"}));
    EXPECT_EQ(object.localPosition, (Vec3{1, 0, 0}));
    RunFor(0.4);
    EXPECT_EQ(log.size(), 3u);
    RunFor(0.1);
    EXPECT_EQ(log.back(), "after wait");
    RunFor(0.25);
    EXPECT_EQ(log, (std::vector<std::string>{"begin", "moved", "after move", "after wait", "done"}));
    EXPECT_EQ(object.localPosition, (Vec3{1, 1, 0}));
    EXPECT_FALSE(s.Handle().IsActive());
}

TEST_F(TweenTest, EndlessLoopsRunEveryCycleEvenInOneLongFrame) {
    int ticks = 0;
    TweenHandle timer =
        tweens.NewSequence().AppendInterval(1.f).AppendCallback([&] { ++ticks; }).SetLoops(-1).Handle();
    RunFor(5.05);
    EXPECT_EQ(ticks, 5);
    engine.Step(3.f);
    EXPECT_EQ(ticks, 8);
    EXPECT_TRUE(timer.IsActive());

    // Each loop of a sequence restarts its tweens from their start values.
    Sequence& pulse = tweens.NewSequence(&object);
    pulse.Append(tweens.Scale(object, {2, 2, 2}, 0.5f)).Append(tweens.LocalMove(object, {3, 0, 0}, 0.5f)).SetLoops(-1);
    RunFor(1.75);
    EXPECT_EQ(object.localScale, (Vec3{2, 2, 2}));
    EXPECT_LT(object.localPosition.x, 3.f);  // rewound to 0 at the loop, moving again
    RunFor(10.0);
    EXPECT_TRUE(pulse.Handle().IsActive());

    // A back-and-forth tween: finite loops end on the right side.
    GameObject& bouncer = engine.CreateObject("bouncer");
    bool done = false;
    tweens.LocalMove(bouncer, {0, 1, 0}, 0.5f).SetLoops(4, LoopMode::Yoyo).OnComplete([&] { done = true; });
    RunFor(1.75);
    EXPECT_FALSE(done);
    RunFor(0.25);
    EXPECT_TRUE(done);
    EXPECT_EQ(bouncer.localPosition, (Vec3{0, 0, 0}));
}

TEST_F(TweenTest, KillStopsWithoutCompletingUnlessAsked) {
    int done = 0;
    TweenHandle move = tweens.LocalMove(object, {1, 0, 0}, 1.f).OnComplete([&] { ++done; }).Handle();
    RunFor(0.5);
    float where = object.localPosition.x;
    move.Kill();
    EXPECT_FALSE(move.IsActive());
    RunFor(1.0);
    EXPECT_EQ(object.localPosition.x, where);
    EXPECT_EQ(done, 0);

    TweenHandle scale = tweens.Scale(object, {3, 3, 3}, 1.f).OnComplete([&] { ++done; }).Handle();
    RunFor(0.5);
    scale.Kill(true);
    scale.Kill(true);
    EXPECT_EQ(object.localScale, (Vec3{3, 3, 3}));
    EXPECT_EQ(done, 1);

    // A sequence killed with completion runs the rest of its loop first.
    Sequence& s = tweens.NewSequence();
    s.AppendInterval(5).AppendCallback(Note("late step")).OnComplete(Note("done"));
    RunFor(0.5);
    s.Handle().Kill(true);
    EXPECT_EQ(log, (std::vector<std::string>{"late step", "done"}));

    // KillAll takes the target's tweens and what it owns, nothing else.
    GameObject& other = engine.CreateObject("other");
    tweens.LocalMove(object, {9, 9, 9}, 1.f);
    tweens.NewSequence(&object).AppendInterval(1);
    tweens.DelayedCall(1.f, Note("owned call"), &object);
    TweenHandle kept = tweens.LocalMove(other, {1, 1, 1}, 1.f).Handle();
    tweens.KillAll(object);
    EXPECT_EQ(tweens.ActiveCount(), 1u);
    EXPECT_TRUE(kept.IsActive());
    TweenHandle().Kill();  // an empty handle is harmless
}

TEST_F(TweenTest, TweensEndQuietlyWhenTheirTargetIsDestroyed) {
    object.AddComponent<SpriteRenderer>();
    GameObject& owner = engine.CreateObject("owner");
    GameObject& keeper = engine.CreateObject("keeper");
    TweenHandle move = tweens.Move(object, {1, 1, 1}, 1.f).OnComplete(Note("move")).Handle();
    tweens.Fade(object, 0, 1.f).OnComplete(Note("fade"));
    tweens.Path(object, {{1, 0, 0}, {2, 2, 0}}, 1.f).OnComplete(Note("path"));
    TweenHandle hop = tweens.LocalMove(object, {0, 1, 0}, 1.f).OnComplete(Note("hop")).Handle();
    tweens.Scale(object, {2, 2, 2}, 1.f).SetLoops(-1, LoopMode::Yoyo).OnComplete(Note("pulse"));
    tweens.DelayedCall(1.f, Note("call"), &owner);
    // A sequence without an owner ends when all its targets are gone...
    tweens.NewSequence().Append(tweens.Scale(object, {2, 2, 2}, 1.f)).SetLoops(-1).OnComplete(Note("orphan"));
    // ... one with an owner when the owner goes, whatever its steps' targets do.
    Sequence& owned = tweens.NewSequence(&keeper);
    owned.Append(tweens.Scale(object, {2, 2, 2}, 0.5f)).AppendCallback(Note("owned step")).SetLoops(-1);
    RunFor(0.25);
    engine.Destroy(object);
    engine.Destroy(owner);
    Frames(1);  // objects go at the end of the frame
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(hop.IsActive());
    RunFor(2.0 - 1.0 / 60);
    EXPECT_EQ(log, (std::vector<std::string>{"owned step", "owned step", "owned step", "owned step"}));
    EXPECT_EQ(tweens.ActiveCount(), 1u);
    engine.Destroy(keeper);
    Frames(2);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
    move.Kill(true);  // stale: nothing happens
    EXPECT_EQ(log.size(), 4u);
}

TEST_F(TweenTest, PathRunsAtConstantSpeedThroughItsPoints) {
    object.localPosition = {0, 0, 0};
    tweens.Path(object, {{1, 0, 0}, {1, 3, 0}}, 4.f).SetEase(Ease::Linear);
    RunFor(1.0);
    ExpectNear(object.Position(), {1, 0, 0});
    RunFor(1.0);
    ExpectNear(object.Position(), {1, 1, 0});
    RunFor(2.0);
    EXPECT_EQ(object.Position(), (Vec3{1, 3, 0}));

    // The smooth curve passes through the same points and ends on the last one.
    GameObject& smooth = engine.CreateObject("smooth");
    tweens.Path(smooth, {{1, 1, 0}, {2, 0, 0}}, 1.f, PathShape::Smooth).SetEase(Ease::Linear);
    float closest = 10;
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        closest = std::min(closest, (smooth.Position() - Vec3{1, 1, 0}).Length());
    }
    EXPECT_LT(closest, 0.05f);
    EXPECT_EQ(smooth.Position(), (Vec3{2, 0, 0}));
}

TEST_F(TweenTest, CallbacksMayKillAndStartTweensWhileTheyAreStepped) {
    GameObject& other = engine.CreateObject("other");
    // Both end in the same frame; the first one's callback kills the second.
    TweenHandle second;
    tweens.LocalMove(object, {1, 0, 0}, 0.5f).OnComplete([&] {
        log.push_back("first");
        second.Kill();
        // Chain a tween on the same target, and enough others to grow the slots.
        tweens.LocalMove(object, {2, 0, 0}, 0.5f).OnComplete(Note("chained"));
        for (int i = 0; i < 600; ++i) tweens.Scale(other, {2, 2, 2}, 0.1f);
    });
    second = tweens.LocalMove(other, {1, 0, 0}, 0.5f).OnComplete(Note("second")).Handle();
    RunFor(0.5);
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
    EXPECT_EQ(object.localPosition.x, 1.f);  // the chained tween waits for the next frame
    RunFor(0.5);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "chained"}));
    EXPECT_EQ(object.localPosition.x, 2.f);

    // A loop that stops itself from its own step, as a countdown does.
    int left = 3;
    TweenHandle countdown;
    countdown = tweens.NewSequence()
                    .AppendInterval(1)
                    .AppendCallback([&] {
                        if (--left == 0) countdown.Kill();
                    })
                    .SetLoops(-1)
                    .Handle();
    engine.Step(10.f);  // one long frame covers all three steps, and no more
    EXPECT_EQ(left, 0);
    EXPECT_FALSE(countdown.IsActive());

    // A completion that kills itself again and starts a new sequence.
    TweenHandle self;
    self = tweens.DelayedCall(0.1f, [&] {
        self.Kill(true);
        tweens.NewSequence().AppendCallback(Note("from callback"));
    }).Handle();
    RunFor(0.2);
    EXPECT_EQ(log.back(), "from callback");
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

// Tweens that end in one frame complete in the order of their slots: a new
// pool fills them in creation order, and ended ones are taken again last
// freed first. What the game does in those callbacks hangs on that order.
TEST_F(TweenTest, TweensEndingInOneFrameCompleteInSlotOrder) {
    constexpr int kCount = 130;  // more slots than one word of the running set
    std::vector<int> order;
    auto start = [&](int i) {
        tweens.LocalMove(object, {float(i), 0, 0}, 0.25f).OnComplete([&order, i] { order.push_back(i); });
    };
    for (int i = 0; i < kCount; ++i) start(i);
    RunFor(0.25);
    std::vector<int> expected(kCount);
    for (int i = 0; i < kCount; ++i) expected[size_t(i)] = i;
    EXPECT_EQ(order, expected);
    EXPECT_EQ(object.localPosition.x, float(kCount - 1));  // the last slot had the last word

    order.clear();
    for (int i = 0; i < kCount; ++i) start(i);
    RunFor(0.25);
    std::reverse(expected.begin(), expected.end());
    EXPECT_EQ(order, expected);
    EXPECT_EQ(object.localPosition.x, 0.f);
}

// Endless sights far off the view stand still and go on from where they stood
// once the camera comes near; finite ones, near ones and screen controls run.
TEST_F(TweenTest, EndlessTweensFarFromTheViewWaitAndGoOnWithoutAJump) {
    GameObject& far = engine.CreateObject("far");
    far.localPosition = {0, -50, 0};
    GameObject& control = engine.CreateObject("control");
    control.layer = "UI";
    control.localPosition = {0, -50, 0};  // screen units, which mean nothing to the camera
    GameObject& farDone = engine.CreateObject("farDone");
    farDone.localPosition = {0, -50, 0};
    GameObject& doomed = engine.CreateObject("doomed");
    doomed.localPosition = {0, -80, 0};

    tweens.Scale(far, {2, 2, 2}, 1).SetEase(Ease::Linear).SetLoops(-1, LoopMode::Yoyo);
    int hops = 0;
    tweens.NewSequence(&far).AppendCallback([&] { ++hops; }).AppendInterval(0.5f).SetLoops(-1);
    tweens.Scale(object, {2, 2, 2}, 1).SetLoops(-1, LoopMode::Yoyo);
    tweens.Scale(control, {2, 2, 2}, 1).SetLoops(-1, LoopMode::Yoyo);
    tweens.LocalMove(farDone, {1, -50, 0}, 0.5f).OnComplete(Note("far finite done"));
    TweenHandle lost = tweens.Scale(doomed, {2, 2, 2}, 1).SetLoops(-1).Handle();

    RunFor(1);
    EXPECT_EQ(log, (std::vector<std::string>{"far finite done"}));
    EXPECT_EQ(tweens.WaitingCount(), 3u);
    EXPECT_EQ(hops, 0);  // waits from its first look, before its first step
    EXPECT_EQ(far.localScale.x, 1.f);
    EXPECT_NE(object.localScale.x, 1.f);
    EXPECT_NE(control.localScale.x, 1.f);

    engine.Destroy(doomed);
    RunFor(0.5);
    EXPECT_FALSE(lost.IsActive());
    EXPECT_EQ(tweens.WaitingCount(), 2u);

    // Near again: the very next frame goes on by one frame's worth.
    engine.camera().position = {0, -48};
    engine.Step(0.1f);
    EXPECT_EQ(tweens.WaitingCount(), 0u);
    EXPECT_NEAR(far.localScale.x, 1.1f, 1e-5f);
    EXPECT_EQ(hops, 1);
    RunFor(1);
    EXPECT_EQ(hops, 3);

    // Far again once the camera leaves: it stops where it is.
    engine.camera().position = {0, 0};
    RunFor(0.5);
    float stood = far.localScale.x;
    RunFor(0.5);
    EXPECT_EQ(far.localScale.x, stood);
    EXPECT_EQ(tweens.ActiveCount(), 4u);  // waiting ones count as active
}

// So many wait that a frame looks at only a few of them (one in eight, and
// one more). Ones whose anchors are brought near, by their parents, with the
// camera still, wake when they are looked at, each found where it is now, even
// when one that wakes or ends leaves it in its place; the rest keep waiting.
TEST_F(TweenTest, ManyWaitingOnesWakeOnceTheirAnchorsComeNear) {
    constexpr int kCount = 40;
    struct Case {
        std::vector<int> near, doomed;
        int frames;
    };
    std::vector<int> all(kCount);
    for (int i = 0; i < kCount; ++i) all[size_t(i)] = i;
    for (const Case& c : {Case{{3, 11, 22, 37, 39}, {}, 8}, Case{{0, 38, 39}, {1, 2}, 8},
                          Case{{3, 11, 22, 37, 39}, {0, 5, 10, 15, 20, 25, 30, 35}, 12}, Case{all, {}, 1}}) {
        SCOPED_TRACE(c.near.size() * 100 + c.doomed.size());
        Engine fresh(Options());
        GameObject& farms = fresh.CreateObject("farms");
        farms.localPosition = {0, -50, 0};
        std::vector<GameObject*> farm;
        std::vector<int> hops(kCount, 0);
        for (int i = 0; i < kCount; ++i) {
            farm.push_back(&farms.AddChild("farm"));
            farm.back()->localPosition = {float(i), 0, 0};
            GameObject& paddock = farm.back()->AddChild("paddock");
            fresh.tweens().NewSequence(&paddock).AppendCallback([&hops, i] { ++hops[size_t(i)]; }).AppendInterval(0.5f).SetLoops(-1);
        }
        for (int k = 0; k < 12; ++k) fresh.Step(1.f / 60);  // each looked at once or more
        ASSERT_EQ(fresh.tweens().WaitingCount(), size_t(kCount));
        for (int i : c.doomed) fresh.Destroy(*farm[size_t(i)]);
        for (int i : c.near) farm[size_t(i)]->localPosition = {0, 50, 0};  // under the camera
        for (int k = 0; k < c.frames; ++k) fresh.Step(1.f / 60);
        if (c.frames == 1) {
            // Every look of that frame wakes one.
            EXPECT_EQ(std::count(hops.begin(), hops.end(), 1), kCount / 8 + 1);
            continue;
        }
        for (int i = 0; i < kCount; ++i)
            EXPECT_EQ(hops[size_t(i)] > 0, std::find(c.near.begin(), c.near.end(), i) != c.near.end()) << i;
    }
}

// An endless tween that waits far off may still be handed to a sequence (it
// has not started); once it comes near it is the sequence's alone.
TEST_F(TweenTest, AWaitingTweenHandedToASequenceRunsOnlyThere) {
    GameObject& far = engine.CreateObject("far");
    far.localPosition = {0, -50, 0};
    Tween& pulse = tweens.Scale(far, {2, 2, 2}, 0.5f).SetLoops(-1).OnComplete(Note("pulse done"));
    Frames(1);
    ASSERT_EQ(tweens.WaitingCount(), 1u);
    tweens.NewSequence().AppendInterval(1).Append(pulse).OnComplete(Note("sequence done"));
    engine.camera().position = {0, -48};
    RunFor(0.9);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(far.localScale.x, 1.f);  // the sequence has not reached it yet
    RunFor(0.7);
    EXPECT_EQ(log, (std::vector<std::string>{"pulse done", "sequence done"}));
    EXPECT_EQ(far.localScale.x, 2.f);
}

}  // namespace
}  // namespace slime
