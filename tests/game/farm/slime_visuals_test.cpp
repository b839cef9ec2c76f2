#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/drawables.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/tween.h"
#include "engine/engine_fixture.h"
#include "game/farm/farm_animation_slime_to_paddock.h"
#include "game/farm/farm_animation_slime_to_portal.h"
#include "game/farm/farm_character_attack_slime.h"
#include "game/farm/farm_slime_to_character.h"

namespace slime {
namespace {

constexpr float kFrame = 1.f / 60;

// A worker with two portal-side points, a bag point, and a slime template
// that counts how many times it was cloned.
struct Worker : testing::EngineFixture {
    GameObject& object = engine.CreateObject("Worker");
    FarmCharacterAttackSlime& attack = object.AddComponent<FarmCharacterAttackSlime>();
    std::shared_ptr<int> cloned = std::make_shared<int>(0);

    Worker(int countMin, int countMax) {
        GameObject& a = object.AddChild("Start A");
        a.localPosition = {2, 0, 0};
        GameObject& b = object.AddChild("Start B");
        b.localPosition = {2, 1, 0};
        GameObject& bag = object.AddChild("Bag");
        bag.localPosition = {0, 0.5f, 0};
        attack._positionStartSlime = {a.Handle(), b.Handle()};
        attack._positionEndSlime = bag.Handle();
        attack._countSlimeMin = countMin;
        attack._countSlimeMax = countMax;
        attack._farmSlimeToCharacter = Template{"Flying Slime", [counter = cloned](GameObject& o) {
                                                    ++*counter;
                                                    auto& look = o.AddComponent<FarmSlimeToCharacter>();
                                                    look._spriteRenderer = o.AddComponent<SpriteRenderer>().Handle<SpriteRenderer>();
                                                }};
        Frames(1);
    }
    std::vector<GameObject*> Slimes() const {
        std::vector<GameObject*> out;
        for (auto& child : object.children())
            if (child->name().starts_with("Flying Slime") && !child->IsDestroyed()) out.push_back(child.get());
        return out;
    }
};

TEST(FarmCharacterAttackSlimeTest, CountsAreDrawnFromTheirRanges) {
    // Min 4, max 10: a strike draws 4 to 9 slimes; a drop 4 / 2 to 10 / 4, which is always 2.
    // Up to the drawn count leave: the last one is due at the very end of the
    // phase, and whole frames may carry it past the end.
    std::vector<int> drawn;
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        Worker w(4, 10);
        w.engine.random().Seed(seed);
        w.attack.AttackToPortal(4, "farm/slime_3");
        int count = w.attack.CountSlimeDrawn();
        drawn.push_back(count);
        w.RunFor(4.2);
        EXPECT_LE(*w.cloned, count);
        EXPECT_GE(*w.cloned, count - 1);
        *w.cloned = 0;
        w.attack.AttackToPaddock(1, "farm/slime_3");
        EXPECT_EQ(w.attack.CountSlimeDrawn(), 2);
        w.RunFor(1.2);
        EXPECT_GE(*w.cloned, 1);
        EXPECT_LE(*w.cloned, 2);
    }
    EXPECT_EQ(*std::min_element(drawn.begin(), drawn.end()), 4);
    EXPECT_EQ(*std::max_element(drawn.begin(), drawn.end()), 9);
}

TEST(FarmCharacterAttackSlimeTest, StrikeSendsSlimesAtEvenIntervalsIntoTheBag) {
    Worker w(8, 9);  // always 8
    w.attack.AttackToPortal(4, "farm/slime_5");
    std::vector<double> spawnedAt;
    size_t mostInFlight = 0;
    for (int frame = 0; frame < 7 * 60; ++frame) {
        int before = *w.cloned;
        w.Frames(1);
        if (*w.cloned > before) spawnedAt.push_back(w.engine.clock().realTime);
        mostInFlight = std::max(mostInFlight, w.attack.CountSlimesInFlight());
    }
    ASSERT_EQ(spawnedAt.size(), 8u);
    // The first one interval after the start, then one every 0.5 s (within a frame or two).
    for (size_t i = 0; i < spawnedAt.size(); ++i) EXPECT_NEAR(spawnedAt[i] - spawnedAt[0], 0.5 * double(i), 2.5 * kFrame);
    EXPECT_NEAR(spawnedAt[0] - kFrame, 0.5, 2.5 * kFrame);
    // Each flies 1.5 s, so about three are in the air at once.
    EXPECT_GE(mostInFlight, 3u);
    EXPECT_LE(mostInFlight, 4u);
    // All have reached the bag, shrunk away and gone.
    EXPECT_TRUE(w.Slimes().empty());
    EXPECT_EQ(w.attack.CountSlimesInFlight(), 0u);
}

TEST(FarmCharacterAttackSlimeTest, SlimesLeaveInTheFramesTheirClockReachesAtUnevenFrameTimes) {
    // The clock adds each frame's time; a slime leaves in each frame whose
    // sum since the last one reaches the interval (4 s / 8).
    Worker w(8, 9);
    // A stretch at 30 frames a second, and single odd frames.
    auto frameTime = [](int frame) { return frame >= 60 && frame < 150 ? 1.f / 30 : frame % 13 == 0 ? 1.f / 45 : kFrame; };
    const float interval = 4.f / 8;
    float timer = 0, sinceLast = 0;
    int left = 8;
    auto tick = [&](float dt) {
        if (left <= 0 || !(timer < 4)) return false;
        timer += dt;
        sinceLast += dt;
        if (sinceLast < interval) return false;
        sinceLast = 0;
        --left;
        return true;
    };
    w.attack.AttackToPortal(4, "farm/slime_5");
    tick(kFrame);  // its first frame is the one it starts in, at the last frame's time
    std::vector<int> spawned, expected;
    for (int frame = 0; frame < 6 * 60; ++frame) {
        int before = *w.cloned;
        w.Frames(1, frameTime(frame));
        if (*w.cloned > before) spawned.push_back(frame);
        if (tick(frameTime(frame))) expected.push_back(frame);
    }
    EXPECT_GE(spawned.size(), 7u);  // the last is due at the very end, which whole frames may pass
    EXPECT_EQ(spawned, expected);
}

TEST(FarmCharacterAttackSlimeTest, AWorkerFarOffTheScreenSendsNoSlimes) {
    // The slimes are only a sight: far below the view they would cost frames for nothing.
    Worker w(8, 9);
    w.object.SetPosition({0, -60, 0});
    w.attack.AttackToPortal(4, "farm/slime_5");
    w.Frames(5 * 60);
    EXPECT_EQ(*w.cloned, 0);
    // Scrolled into view, it sends them again.
    w.engine.camera().position = {0, -60};
    w.attack.AttackToPortal(4, "farm/slime_5");
    w.Frames(5 * 60);
    EXPECT_EQ(*w.cloned, 8);
}

TEST(FarmCharacterAttackSlimeTest, FlyingSlimeShowsTheSpriteShrinksAndOutlivesThePhase) {
    Worker w(1, 2);  // one slime, one interval (the whole 0.3 s strike) after the start
    w.attack.AttackToPortal(0.3f, "farm/slime_7");
    w.RunFor(0.4);
    auto slimes = w.Slimes();
    ASSERT_EQ(slimes.size(), 1u);
    GameObject& slime = *slimes[0];
    EXPECT_EQ(slime.GetComponent<SpriteRenderer>()->sprite, "farm/slime_7");
    EXPECT_EQ(slime.parent(), &w.object);
    float x0 = slime.localPosition.x;
    EXPECT_GT(x0, 1.5f);  // just left a portal-side point (x = 2)
    // The strike is over, the slime still flies and shrinks toward the bag.
    w.RunFor(0.75);
    ASSERT_EQ(w.Slimes().size(), 1u);
    EXPECT_LT(slime.localPosition.x, x0);
    EXPECT_LT(slime.localScale.x, 1);
    w.RunFor(1.0);
    EXPECT_TRUE(w.Slimes().empty());
}

TEST(FarmCharacterAttackSlimeTest, DropGrowsSlimesOutOfTheBagTowardThePortalSide) {
    Worker w(2, 4);  // the drop draws 1 to 1: one slime
    w.attack.AttackToPaddock(2, "farm/slime_1");
    w.RunFor(2.05);  // the slime leaves at the end of its interval, the whole 2 s
    auto slimes = w.Slimes();
    ASSERT_EQ(slimes.size(), 1u);
    GameObject& slime = *slimes[0];
    EXPECT_NEAR(slime.localPosition.y, 0.5f, 0.1f);  // at the bag
    EXPECT_LT(slime.localScale.x, 0.3f);             // grows from nothing
    w.RunFor(0.3);                                   // of its 0.5 s flight
    EXPECT_GT(slime.localScale.x, 0.5f);
    EXPECT_GT(slime.localPosition.x, 1.0f);
    w.RunFor(0.3);
    EXPECT_TRUE(w.Slimes().empty());
}

TEST(FarmCharacterAttackSlimeTest, PointsTurnWithTheWorker) {
    // Walking back, the worker has turned about: the portal side is now behind it (-x).
    Worker w(2, 4);
    w.object.localEuler = {0, 180, 0};
    w.attack.AttackToPaddock(2, "farm/slime_1");
    w.RunFor(2.6);
    EXPECT_TRUE(w.Slimes().empty());
    w.attack.AttackToPaddock(2, "farm/slime_1");
    w.RunFor(2.3);
    auto slimes = w.Slimes();
    ASSERT_EQ(slimes.size(), 1u);
    EXPECT_LT(slimes[0]->localPosition.x, -1.0f);
}

TEST(FarmCharacterAttackSlimeTest, NothingToSendSendsNothing) {
    struct Case {
        int min, max;
        bool points;
    };
    for (Case c : {Case{0, 1, true}, Case{-3, -1, true}, Case{5, 2, false}, Case{4, 10, false}}) {
        Worker w(c.min, c.max);
        if (!c.points) w.attack._positionStartSlime.clear();
        w.attack.AttackToPortal(1, "farm/slime_1");
        w.attack.AttackToPaddock(1, "farm/slime_1");
        w.attack.AttackToPortal(0, "farm/slime_1");
        w.RunFor(1.5);
        EXPECT_EQ(*w.cloned, 0) << c.min << ".." << c.max;
    }
}

TEST(FarmCharacterAttackSlimeTest, SlimesDieWithTheWorker) {
    Worker w(8, 9);
    w.attack.AttackToPortal(4, "farm/slime_1");
    w.RunFor(1.6);
    ASSERT_GT(w.attack.CountSlimesInFlight(), 0u);
    w.engine.Destroy(w.object);
    w.RunFor(3);  // routine and tweens end quietly
    SUCCEED();
}

// A paddock with three slimes and two spots.
struct Paddock : testing::EngineFixture {
    GameObject& object = engine.CreateObject("Paddock");
    FarmAnimationSlimeToPaddock& paddock = object.AddComponent<FarmAnimationSlimeToPaddock>();
    std::vector<GameObject*> slimes;

    explicit Paddock(float alpha = 1) {
        for (int i = 0; i < 3; ++i) {
            GameObject& slime = object.AddChild("Slime " + std::to_string(i));
            slime.localScale = {0.5f, 0.5f, 1};
            auto& renderer = slime.AddComponent<SpriteRenderer>();
            renderer.color.a = alpha;
            paddock._transformSlimes.push_back(slime.Handle());
            paddock._spriteRenderers.push_back(renderer.Handle<SpriteRenderer>());
            slimes.push_back(&slime);
        }
        for (float x : {-1.f, 1.f}) {
            GameObject& spot = object.AddChild("Spot");
            spot.localPosition = {x, 0, 0};
            paddock._positionMove.push_back(spot.Handle());
        }
        paddock._timeMove = 0.8f;
    }
    float Alpha(size_t i) const { return paddock._spriteRenderers[i]->color.a; }
};

TEST(FarmAnimationSlimeToPaddockTest, SlimesHopBetweenSpotsWithoutGrowing) {
    Paddock p;
    p.Frames(1);
    EXPECT_TRUE(p.paddock.IsAnimating());
    float biggest = 0;
    bool visitedLeft = false, visitedRight = false;
    for (int frame = 0; frame < 60 * 20; ++frame) {
        p.Frames(1);
        for (GameObject* s : p.slimes) biggest = std::max(biggest, s->localScale.x);
        // Between hops (the wait after each), every slime rests on a spot.
        float x = p.slimes[0]->localPosition.x;
        visitedLeft |= std::fabs(x + 1) < 1e-4f;
        visitedRight |= std::fabs(x - 1) < 1e-4f;
    }
    EXPECT_TRUE(visitedLeft && visitedRight);
    EXPECT_NEAR(biggest, 0.65f, 0.01f);  // puffs up to 1.3 times
    // After 12 hops each slime is back at its own size, not a little more.
    p.RunFor(0.8);
    for (GameObject* s : p.slimes) EXPECT_NEAR(s->localScale.x, 0.5f, 0.02f);
    // The sequence dies with the paddock.
    p.engine.Destroy(p.object);
    p.Frames(2);
    EXPECT_EQ(p.engine.tweens().ActiveCount(), 0u);
}

TEST(FarmAnimationSlimeToPaddockTest, FadesTouchOnlyHiddenOrFullyShownSlimes) {
    Paddock p(0);
    p.paddock._spriteRenderers[1]->color.a = 0.5f;  // half faded in
    p.paddock.EnableAnimation();
    p.RunFor(0.25);
    EXPECT_GT(p.Alpha(0), 0.2f);
    EXPECT_LT(p.Alpha(0), 0.99f);
    EXPECT_FLOAT_EQ(p.Alpha(1), 0.5f);  // left alone
    // Enabling again mid-fade changes nothing; the fade runs to its end.
    p.paddock.EnableAnimation();
    p.RunFor(0.3);
    EXPECT_FLOAT_EQ(p.Alpha(0), 1);
    EXPECT_FLOAT_EQ(p.Alpha(2), 1);

    p.paddock.DisableAnimation();  // 1 and 1 fade out; 0.5 is left alone
    p.RunFor(0.25);
    EXPECT_LT(p.Alpha(0), 0.9f);
    EXPECT_FLOAT_EQ(p.Alpha(1), 0.5f);
    p.paddock.DisableAnimation();  // mid-fade: nothing changes
    p.RunFor(0.3);
    EXPECT_FLOAT_EQ(p.Alpha(0), 0);
    EXPECT_FLOAT_EQ(p.Alpha(2), 0);
    p.paddock.UpdateSlime("farm/slime_9");
    for (const auto& r : p.paddock._spriteRenderers) EXPECT_EQ(r->sprite, "farm/slime_9");
}

// Deliveries that find every slime shown skip the look; one that comes
// while slimes fade out, or after a pickup hid them, still fades them in
// once they are hidden.
TEST(FarmAnimationSlimeToPaddockTest, DeliveriesAfterAFadeOutFindTheHiddenSlimes) {
    Paddock p(0);
    p.paddock.EnableAnimation();
    p.RunFor(0.1);
    p.paddock.EnableAnimation();  // mid fade-in: nothing is hidden
    p.RunFor(0.5);
    p.paddock.EnableAnimation();
    for (size_t i = 0; i < 3; ++i) ASSERT_FLOAT_EQ(p.Alpha(i), 1);

    p.paddock.DisableAnimation();
    p.Frames(1);
    p.paddock.EnableAnimation();  // mid fade-out: all still show a little
    EXPECT_GT(p.Alpha(0), 0.f);
    p.RunFor(0.6);
    ASSERT_EQ(p.Alpha(0), 0.f);
    p.paddock.EnableAnimation();  // the fade-out has ended: fade in again
    p.RunFor(0.6);
    for (size_t i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(p.Alpha(i), 1);

    // A pickup far off the view hides them at once; the next delivery shows them.
    p.object.SetPosition({0, -60, 0});
    p.paddock.DisableAnimation();
    ASSERT_EQ(p.Alpha(1), 0.f);
    p.paddock.EnableAnimation();
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(p.Alpha(i), 1.f);
}

// A farm far below the view: its slimes rest, fades take their end look at
// once, and all takes up again when the camera comes down to it.
TEST(FarmAnimationSlimeToPaddockTest, FarOffTheViewSlimesRestAndFadesEndAtOnce) {
    Paddock p(0);
    p.object.SetPosition({0, -60, 0});
    GameObject& portal = p.object.AddChild("Portal");
    auto& jumps = portal.AddComponent<FarmAnimationSlimeToPortal>();
    GameObject& jumper = portal.AddChild("Slime");
    jumps._spriteRenderers.push_back(jumper.AddComponent<SpriteRenderer>().Handle<SpriteRenderer>());
    std::vector<Vec3> rest;
    for (GameObject* s : p.slimes) rest.push_back(s->localPosition);
    float highest = 0;
    for (int frame = 0; frame < 60 * 6; ++frame) {
        p.Frames(1);
        highest = std::max(highest, jumper.localPosition.y);
    }
    for (size_t i = 0; i < p.slimes.size(); ++i) EXPECT_EQ(p.slimes[i]->localPosition, rest[i]);
    EXPECT_EQ(highest, 0.f);
    EXPECT_TRUE(p.paddock.IsAnimating());  // waiting, not ended
    p.paddock.EnableAnimation();
    EXPECT_EQ(p.Alpha(0), 1.f);
    p.paddock.DisableAnimation();
    EXPECT_EQ(p.Alpha(0), 0.f);

    p.engine.camera().position = {0, -60};
    bool hopped = false;
    for (int frame = 0; frame < 60 * 6; ++frame) {
        p.Frames(1);
        hopped |= p.slimes[0]->localPosition != rest[0];
        highest = std::max(highest, jumper.localPosition.y);
    }
    EXPECT_TRUE(hopped);
    EXPECT_GT(highest, 0.f);
}

TEST(FarmAnimationSlimeToPortalTest, FourSlimesJumpInTurnAndTheRunRepeatsEvery4Point5Seconds) {
    testing::EngineFixture f;
    GameObject& portal = f.engine.CreateObject("Portal");
    auto& jumps = portal.AddComponent<FarmAnimationSlimeToPortal>();
    std::vector<GameObject*> slimes;
    for (int i = 0; i < 4; ++i) {
        GameObject& slime = portal.AddChild("Slime");
        slime.localPosition = {float(i), 0, 0};
        jumps._spriteRenderers.push_back(slime.AddComponent<SpriteRenderer>().Handle<SpriteRenderer>());
        slimes.push_back(&slime);
    }
    // The moments at which each slime leaves the ground.
    std::vector<std::vector<double>> lifts(4);
    std::vector<bool> up(4, false);
    float highest = 0, biggest = 0;
    bool checkedBetweenRuns = false;
    for (int frame = 0; frame < int(5.8 * 60); ++frame) {
        double t = f.engine.clock().realTime;
        f.Frames(1);
        for (size_t i = 0; i < 4; ++i) {
            bool lifted = slimes[i]->localPosition.y > 1e-5f;
            if (lifted && !up[i]) lifts[i].push_back(t);
            up[i] = lifted;
            highest = std::max(highest, slimes[i]->localPosition.y);
            biggest = std::max(biggest, slimes[i]->localScale.x);
        }
        // Between runs every slime is back on the ground at its own size.
        if (!checkedBetweenRuns && t > 4.3) {
            checkedBetweenRuns = true;
            for (GameObject* s : slimes) {
                EXPECT_NEAR(s->localPosition.y, 0, 1e-4f);
                EXPECT_NEAR(s->localScale.x, 1, 1e-4f);
            }
        }
    }
    const double expected[4] = {0, 0.375, 0.75, 1.125};
    for (size_t i = 0; i < 4; ++i) {
        ASSERT_EQ(lifts[i].size(), 2u) << "slime " << i;  // runs at 0 and 4.5 s
        // Each wait ends on a frame, so a slime may start a frame late per slime before it.
        EXPECT_NEAR(lifts[i][0], expected[i], (1.5 + double(i)) * kFrame) << "slime " << i;
        EXPECT_NEAR(lifts[i][1] - lifts[i][0], 4.5, 5.5 * kFrame) << "slime " << i;
    }
    EXPECT_NEAR(highest, 0.5f, 1e-4f);
    EXPECT_NEAR(biggest, 1.3f, 1e-4f);
    jumps.UpdateSpriteSlime("farm/slime_2");
    for (const auto& r : jumps._spriteRenderers) EXPECT_EQ(r->sprite, "farm/slime_2");
}

}  // namespace
}  // namespace slime
