/*
 * Drives an engine frame by frame and compares what happened with an expected sequence, for the
 * most part through a shared string log that component hooks append to. A test typically builds
 * objects, runs a number of frames, clears the log to drop the setup noise, and then checks the
 * next stretch exactly, so both order and absence of calls count. Destruction and starts are
 * settled inside a frame, which is why a frame has to run between asking for them and checking.
 * Other tests cover handles, transforms, pointer hits and scene loads on the same fixture, and the
 * last two exercise random numbers and clocks without an engine.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/drawables.h"
#include "engine/engine.h"
#include "engine_fixture.h"

namespace slime {
namespace {

using Log = std::vector<std::string>;

// Turns each hook call into a line "name.what", so one log shows the order across several
// components. It holds only a pointer to the log, which must therefore outlive the component, its
// destruction included. Pause and resume arrive through one hook with a flag and are told apart by
// the word logged.
struct Hooks : Component {
    Log* log;
    std::string name;
    Hooks(Log& l, std::string n) : log(&l), name(std::move(n)) {}
    void Say(const char* what) { log->push_back(name + "." + what); }
    void OnCreate() override { Say("create"); }
    void OnStart() override { Say("start"); }
    void OnUpdate(float) override { Say("update"); }
    void OnEnable() override { Say("enable"); }
    void OnDisable() override { Say("disable"); }
    void OnDestroy() override { Say("destroy"); }
    void OnAppPause(bool p) override { Say(p ? "pause" : "resume"); }
    void OnPointerDown() override { Say("down"); }
    void OnPointerUp() override { Say("up"); }
    void OnPointerUpAsButton() override { Say("click"); }
};

// The log outlives the engine, whose teardown still calls hooks that write to it.
struct LogHolder {
    Log log;
};
// The order of the bases matters: they are destroyed last to first, so the engine goes while the
// log still exists. Swapping the last two would leave teardown hooks writing to a dead vector.
struct LifecycleTest : ::testing::Test, LogHolder, testing::EngineFixture {};

// Creation and enabling run inside AddComponent when the object is active, whereas start waits for
// the first frame and comes just before the first update. Two frames therefore give one start and
// two updates.
TEST_F(LifecycleTest, HooksRunInOrder) {
    auto& a = engine.CreateObject("a").AddComponent<Hooks>(log, "a");
    EXPECT_EQ(log, (Log{"a.create", "a.enable"}));
    Frames(2);
    EXPECT_EQ(log, (Log{"a.create", "a.enable", "a.start", "a.update", "a.update"}));
    log.clear();
    engine.SetAppPaused(true);
    engine.SetAppPaused(false);
    // Disabling takes effect at once, and the frame run while inactive adds no update. Enabling
    // again logs neither a second create nor a second start.
    a.gameObject().SetActive(false);
    Frames(1);
    a.gameObject().SetActive(true);
    // Only a request at this point: the log checked next has no disable or destroy in it. The
    // object still gets its update in the coming frame before both follow.
    engine.Destroy(a.gameObject());
    EXPECT_EQ(log, (Log{"a.pause", "a.resume", "a.disable", "a.enable"}));
    Frames(1);
    EXPECT_EQ(log, (Log{"a.pause", "a.resume", "a.disable", "a.enable", "a.update", "a.disable", "a.destroy"}));
}

// Only components that update are visited each frame, but still in the order
// they were made, whatever order they were enabled in, and a change made by
// one update is seen by those after it in the same frame.
TEST_F(LifecycleTest, UpdatesFollowCreationOrderAcrossDisableAndEnable) {
    // Runs an action from inside its own update. The exchange empties act before calling it, so an
    // action fires in one frame only and the following frames are plain again.
    struct Toggler : Hooks {
        using Hooks::Hooks;
        std::function<void()> act;
        void OnUpdate(float) override {
            Say("update");
            if (act) std::exchange(act, {})();
        }
    };
    struct Quiet : Component {};  // never updates; must not disturb the order
    // Gives the test access to SetUpdating, which takes the component out of the update walk
    // without disabling it.
    struct Napper : Hooks {
        using Hooks::Hooks;
        void Nap(bool updating) { SetUpdating(updating); }
    };
    engine.CreateObject("q").AddComponent<Quiet>();
    auto& a = engine.CreateObject("a").AddComponent<Toggler>(log, "a");
    auto& b = engine.CreateObject("b").AddComponent<Napper>(log, "b");
    auto& c = engine.CreateObject("c").AddComponent<Hooks>(log, "c");
    Frames(1);
    // Returns the update lines logged since the last call and clears the whole log, so each check
    // covers just the frames run after the previous one. Enable and disable lines are dropped on
    // the way.
    auto updates = [&] {
        Log only;
        for (auto& line : log)
            if (line.ends_with(".update")) only.push_back(line);
        log.clear();
        return only;
    };
    // Called for its clearing alone: the first frame's lines are not of interest.
    updates();
    b.SetEnabled(false);
    a.gameObject().SetActive(false);
    Frames(1);
    EXPECT_EQ(updates(), (Log{"c.update"}));
    // Enabled in the opposite order to creation, b before a. A walk that simply appended whatever
    // was enabled would now give c, b, a instead of a, b, c.
    b.SetEnabled(true);
    a.gameObject().SetActive(true);
    Frames(1);
    EXPECT_EQ(updates(), (Log{"a.update", "b.update", "c.update"}));
    // Disabled by an earlier update: left out this very frame.
    a.act = [&] { c.SetEnabled(false); };
    Frames(1);
    EXPECT_EQ(updates(), (Log{"a.update", "b.update"}));
    // Enabled again by an earlier update: its turn is still to come.
    a.act = [&] { c.SetEnabled(true); };
    Frames(1);
    EXPECT_EQ(updates(), (Log{"a.update", "b.update", "c.update"}));
    // Out of the walk for a while, and back in its place: from an earlier update, in this very frame.
    b.Nap(false);
    Frames(2);
    EXPECT_EQ(updates(), (Log{"a.update", "c.update", "a.update", "c.update"}));
    // The walk has already reached a when b comes back, and b must still be put between a and c
    // rather than after c or into the next frame.
    a.act = [&] { b.Nap(true); };
    Frames(1);
    EXPECT_EQ(updates(), (Log{"a.update", "b.update", "c.update"}));
    engine.Destroy(b.gameObject());  // at the end of the frame
    // The frame that destroys b is run and its lines thrown away; the frame after it shows that
    // the walk has closed up around the gap.
    Frames(1);
    updates();
    Frames(1);
    EXPECT_EQ(updates(), (Log{"a.update", "c.update"}));
}

// The object is switched off before the component is added, so not even create may run. Once it
// has been activated and a frame has passed, all four hooks have run in their usual order, none
// skipped or doubled.
TEST_F(LifecycleTest, CreationWaitsUntilTheObjectIsFirstActive) {
    GameObject& o = engine.CreateObject("o");
    o.SetActive(false);
    o.AddComponent<Hooks>(log, "o");
    Frames(1);
    EXPECT_TRUE(log.empty());
    o.SetActive(true);
    Frames(1);
    EXPECT_EQ(log, (Log{"o.create", "o.enable", "o.start", "o.update"}));
}

// Between Destroy and the end of the frame an object is in a middle state: handles still report it
// alive, but a lookup by path no longer finds it. After the frame the handles to the parent, to
// its child and to the child's component are all dead, and the component handle yields null
// instead of a stale pointer.
TEST_F(LifecycleTest, DestroyHappensAtTheEndOfTheFrameAndHandlesReportIt) {
    GameObject& parent = engine.CreateObject("p");
    GameObject& child = parent.AddChild("c");
    child.AddComponent<Hooks>(log, "c");
    Ref<GameObject> parentRef = parent.Handle(), childRef = child.Handle();
    Ref<Hooks> hooksRef = child.GetComponent<Hooks>()->Handle<Hooks>();
    engine.Destroy(parent);
    EXPECT_TRUE(childRef.IsAlive());
    EXPECT_EQ(engine.Find("p/c"), nullptr);  // already gone for lookups
    Frames(1);
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(hooksRef.Get(), nullptr);
    EXPECT_EQ(log.back(), "c.destroy");
}

// A handle to a destroyed object must not come alive again when thousands of later objects take
// over recycled tokens. The second half checks the token types directly, without objects.
TEST_F(LifecycleTest, HandlesOfTheDeadStayDeadWhileTheirTokensAreReused) {
    GameObject& doomed = engine.CreateObject("doomed");
    Ref<GameObject> old = doomed.Handle();
    engine.Destroy(doomed);
    // Destruction only happens at the end of a frame, so this one is needed before the loop below
    // can compete for freed tokens.
    Frames(1);
    // Unwatched tokens go back to be reused; the watched one is not among them.
    std::vector<Ref<GameObject>> fresh;
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 3000; ++i) {
            GameObject& o = engine.CreateObject("o");
            fresh.push_back(o.Handle());
            // Odd ones are destroyed. Each round adds 3000 handles, an even number, so an index in
            // fresh has the same parity as its i: entry 3001 is i = 1 of the second round and must
            // be dead, entry 3002 must be alive.
            if (i % 2) engine.Destroy(o);
        }
        Frames(1);
    }
    EXPECT_FALSE(old);
    for (size_t i = 0; i < fresh.size(); ++i) ASSERT_EQ(fresh[i].IsAlive(), i % 2 == 0) << i;

    // A copy of a token keeps it alive; a watcher sees the last copy go.
    AliveToken token = MakeAliveToken();
    WeakAliveToken watcher = token;
    AliveToken copy = token;
    token.reset();
    EXPECT_FALSE(watcher.expired());
    EXPECT_TRUE(watcher.lock() == copy);
    copy.reset();
    EXPECT_TRUE(watcher.expired());
    EXPECT_FALSE(watcher.lock());
}

// A template's build function runs to the end before any OnCreate in the tree, so a hook can rely
// on siblings that were added after its own object.
TEST_F(LifecycleTest, InstantiateBuildsTheWholeTreeBeforeCreation) {
    Log seen;
    // Writes to the test's local log from OnCreate only. The engine is torn down after the test
    // body has returned, so a hook that ran then could not use this log.
    struct Peer : Component {
        Log* seen;
        explicit Peer(Log& s) : seen(&s) {}
        void OnCreate() override {
            // The sibling built after this one already exists.
            seen->push_back(gameObject().parent()->Find("second") ? "sibling there" : "sibling missing");
        }
    };
    Template tmpl{"Thing", [&](GameObject& root) {
                      root.AddChild("first").AddComponent<Peer>(seen);
                      root.AddChild("second").localPosition = {1, 0, 0};
                  }};
    GameObject& parent = engine.CreateObject("parent");
    parent.localPosition = {10, 0, 0};
    GameObject& made = engine.Instantiate(tmpl, &parent, {3, 4, 0});
    EXPECT_EQ(seen, (Log{"sibling there"}));
    // The position passed to Instantiate is in world space, not relative to the parent. With the
    // parent at x = 10, a world x of 3 is stored as a local x of 3 - 10 = -7, and the child offset
    // by 1 ends up at 4.
    EXPECT_EQ(made.Position(), (Vec3{3, 4, 0}));
    EXPECT_EQ(made.localPosition, (Vec3{-7, 4, 0}));
    EXPECT_EQ(engine.Find("parent/Thing/second")->Position(), (Vec3{4, 4, 0}));
}

// Objects made and destroyed by hooks while the engine works through a batch
// (made in OnCreate and OnStart, destroyed in OnDestroy) are taken up by the
// same frame's next batch: every hook runs once, in the same order in every
// round, however often the engine's lists have been worked through before.
TEST_F(LifecycleTest, ObjectsMadeAndDestroyedByHooksJoinTheNextBatch) {
    // Makes one object while being created, another while being started, and asks for the second
    // one's destruction while being destroyed itself. The late object is held by handle, so that
    // OnDestroy gets null and does nothing if it has already died.
    struct Spawner : Hooks {
        using Hooks::Hooks;
        Ref<GameObject> late;
        void OnCreate() override {
            Hooks::OnCreate();
            gameObject().AddChild("partner").AddComponent<Hooks>(*log, name + "/partner");
        }
        void OnStart() override {
            Hooks::OnStart();
            late = engine().CreateObject("late").AddComponent<Hooks>(*log, name + "/late").gameObject().Handle();
        }
        void OnDestroy() override {
            Hooks::OnDestroy();
            if (GameObject* o = late.Get()) engine().Destroy(*o);
        }
    };
    Template tmpl{"Twins", [&](GameObject& root) {
                      root.AddComponent<Spawner>(log, "t1");
                      root.AddChild("second").AddComponent<Spawner>(log, "t2");
                  }};
    // Keeps the create, start and destroy lines of names beginning with the prefix and cuts the
    // prefix off: with "t", the line "t1/partner.start" becomes "1/partner.start". Enable, disable
    // and update lines are left out.
    auto lifeOnly = [](const Log& all, const std::string& prefix) {
        Log kept;
        for (const std::string& line : all) {
            bool life = line.ends_with(".create") || line.ends_with(".start") || line.ends_with(".destroy");
            if (life && line.starts_with(prefix)) kept.push_back(line.substr(prefix.size()));
        }
        return kept;
    };
    std::vector<Log> rounds;
    for (int round = 0; round < 4; ++round) {
        log.clear();
        GameObject& lone = engine.CreateObject("lone");
        lone.AddComponent<Spawner>(log, "s");
        GameObject& twins = engine.Instantiate(tmpl, nullptr, {});
        Frames(1);
        // The late objects are not destroyed here. Their spawners ask for it during this frame's
        // teardown, and the lookup after the frame requires them to be gone by then as well.
        engine.Destroy(lone);
        engine.Destroy(twins);
        Frames(1);
        EXPECT_EQ(engine.Find("late"), nullptr) << round;
        rounds.push_back(log);
    }
    // A partner starts ahead of the spawner that made it, and the late object, made during start,
    // is still created and started within the first frame.
    EXPECT_EQ(lifeOnly(rounds[0], "s"),
              (Log{".create", "/partner.create", "/partner.start", ".start", "/late.create", "/late.start",
                   ".destroy", "/partner.destroy", "/late.destroy"}));
    // The batches show here: both twins have started before either late object starts, because the
    // late ones were made while the first batch was being worked through. In the same way both
    // late objects are destroyed after everything else.
    EXPECT_EQ(lifeOnly(rounds[0], "t"),
              (Log{"1.create", "1/partner.create", "2.create", "2/partner.create", "1/partner.start", "1.start",
                   "1/late.create", "2/partner.start", "2.start", "2/late.create", "1/late.start", "2/late.start",
                   "1.destroy", "2.destroy", "2/partner.destroy", "1/partner.destroy", "1/late.destroy",
                   "2/late.destroy"}));
    // Whole logs are compared, updates and enables included, so a leftover from an earlier round
    // would show up even in lines the filter drops.
    for (int round = 1; round < 4; ++round) EXPECT_EQ(rounds[round], rounds[0]) << round;
}

// A local point is scaled, then turned, then moved by the parent. Here {1, 0, 0} becomes {2, 0, 0}
// by the scale of 2, {0, 2, 0} by the quarter turn, and {1, 4, 0} after adding {1, 2, 0}.
// SetPosition goes the other way and takes a world position.
TEST_F(LifecycleTest, WorldTransformFollowsTheParentChain) {
    GameObject& a = engine.CreateObject("a");
    a.localPosition = {1, 2, 0};
    a.localScale = {2, 2, 1};
    a.localEuler = {0, 0, 90};
    GameObject& b = a.AddChild("b");
    b.localPosition = {1, 0, 0};
    Vec3 p = b.Position();
    EXPECT_NEAR(p.x, 1, 1e-5);
    EXPECT_NEAR(p.y, 4, 1e-5);
    EXPECT_EQ(b.LossyScale(), (Vec3{2, 2, 1}));
    b.SetPosition({5, 5, 0});
    EXPECT_NEAR(b.Position().x, 5, 1e-5);
    EXPECT_NEAR(b.Position().y, 5, 1e-5);
}

TEST_F(LifecycleTest, WorldPointsRoundTripThroughDeepChains) {
    // Around the depth where the way back into local space changes method.
    for (int depth : {1, 15, 16, 17, 18, 40}) {
        SCOPED_TRACE(depth);
        // Two chains of equal depth: one made of plain unit offsets, whose result is known
        // exactly, and one with turns and scales, which is checked by going there and back.
        GameObject* at = &engine.CreateObject("root");
        at->localPosition = {1, 0, 0};
        GameObject* turned = &engine.CreateObject("turned");
        turned->localPosition = {1, 0, 0};
        for (int i = 1; i < depth; ++i) {
            at = &at->AddChild("level");
            at->localPosition = {1, 0, 0};
            turned = &turned->AddChild("level");
            turned->localPosition = {0.5f, -0.25f, 0};
            // Doubling and halving alternate, so the combined scale stays at 1 or 2 however deep
            // the chain is. With a steady factor, 40 levels would swamp the tolerance below.
            turned->localScale = i % 2 ? Vec3{2, 2, 1} : Vec3{0.5f, 0.5f, 1};
            turned->localEuler = {0, 0, i % 3 ? 30.f : -45.f};
        }
        // Plain offsets: every level counts once.
        EXPECT_EQ(at->InverseTransformPoint({0, 0, 0}), (Vec3{-float(depth), 0, 0}));
        EXPECT_EQ(at->Position(), (Vec3{float(depth), 0, 0}));
        Vec3 world{3, -2, 0};
        // Rounding builds up over the levels, hence a tolerance here, while the plain chain above
        // deals in small whole numbers that floats hold exactly.
        Vec3 back = turned->TransformPoint(turned->InverseTransformPoint(world));
        EXPECT_NEAR(back.x, world.x, 1e-3);
        EXPECT_NEAR(back.y, world.y, 1e-3);
        turned->SetPosition(world);
        EXPECT_NEAR(turned->Position().x, world.x, 1e-3);
        EXPECT_NEAR(turned->Position().y, world.y, 1e-3);
    }
}

// Many at once, past one batch and at mixed depths: each is what Position()
// gives, to the bit.
TEST_F(LifecycleTest, PositionsOfManyAtOnceAreEachOnesPosition) {
    std::vector<const GameObject*> objects;
    GameObject* last = nullptr;
    for (int i = 0; i < 70; ++i) {
        // Chains of one to five, some levels turned, scaled or both.
        GameObject& o = last && i % 5 ? last->AddChild("o") : engine.CreateObject("o");
        o.localPosition = {0.37f * float(i), -1.3f + 0.11f * float(i), 0.5f};
        o.localScale = {1 + 0.1f * float(i % 4), i % 3 ? 0.7f : 1.f, 1};
        // Every third object is turned, and far beyond a full circle: i = 67 gives 1139 degrees.
        o.localEuler = {0, 0, i % 3 == 1 ? 17.f * float(i) : 0.f};
        objects.push_back(last = &o);
    }
    std::vector<Vec3> out(objects.size());
    // Results are written through a bare pointer, so out must already hold one element per object.
    GameObject::Positions(objects.data(), objects.size(), out.data());
    for (size_t i = 0; i < objects.size(); ++i) EXPECT_EQ(out[i], objects[i]->Position()) << i;
}

// Both pointer events are queued before a single frame, which delivers them ahead of the update. A
// release over the same box gives an up and then a click.
TEST_F(LifecycleTest, ColliderPressAndReleaseAsButton) {
    GameObject& o = engine.CreateObject("o");
    o.AddComponent<Hooks>(log, "o");
    o.AddComponent<Collider>().size = {2, 2};
    Frames(1);
    log.clear();
    Vec2 centre = engine.WorldToScreen({0, 0});
    engine.input().PushPointer(Input::Kind::Down, centre);
    engine.input().PushPointer(Input::Kind::Up, centre);
    Frames(1);
    EXPECT_EQ(log, (Log{"o.down", "o.up", "o.click", "o.update"}));
    log.clear();
    // Released elsewhere: no click.
    engine.input().PushPointer(Input::Kind::Down, centre);
    // The up still goes to the object that was pressed, although the pointer is now outside its
    // box; only the click is withheld.
    engine.input().PushPointer(Input::Kind::Up, {0, 0});
    Frames(1);
    EXPECT_EQ(log, (Log{"o.down", "o.up", "o.update"}));
}

TEST_F(LifecycleTest, ATapHitsTheTopmostLiveBoxInSceneOrderNotCreationOrder) {
    // Gives an object a box of 2 by 2. All four sit at the origin, so they overlap at the centre
    // and only the ordering rules decide the hit.
    auto box = [](GameObject& o) -> GameObject& {
        o.AddComponent<Collider>().size = {2, 2};
        return o;
    };
    GameObject& kept = box(engine.CreateObject("kept"));
    engine.DontDestroyOnLoad(kept);
    GameObject& a = box(engine.CreateObject("a"));
    GameObject& b = box(engine.CreateObject("b"));
    GameObject& child = box(a.AddChild("child"));  // made last, walked before b
    Frames(1);
    Vec2 centre = engine.WorldToScreen({0, 0});
    // Of equal orders the last one walked wins: the scene, then the kept root.
    EXPECT_EQ(engine.HitCollider(centre), &kept);
    // Switching off the current winner reveals the next one: after kept comes b, then child, which
    // was created after b but is walked before it.
    kept.SetActive(false);
    EXPECT_EQ(engine.HitCollider(centre), &b);
    b.SetActive(false);
    EXPECT_EQ(engine.HitCollider(centre), &child);
    // A higher sorting order beats the walk order, and it applies to a alone: its child is not
    // lifted along with it.
    a.AddComponent<SpriteRenderer>().sortingOrder = 5;
    EXPECT_EQ(engine.HitCollider(centre), &a);
    EXPECT_EQ(engine.HitCollider(engine.WorldToScreen({3, 0})), nullptr);
    // Several points at once: each gets what a tap there alone would.
    child.localPosition = {1.5f, 0, 0};
    // The child's box now spans x from 0.5 to 2.5, so 2.2 hits only the child, 3 hits nothing and
    // the centre falls to a. The centre is given twice to show that repeated points are answered
    // separately.
    const Vec2 points[] = {centre, engine.WorldToScreen({3, 0}), engine.WorldToScreen({2.2f, 0}), centre};
    GameObject* hits[4] = {};
    engine.HitColliders(points, hits);
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(hits[i], engine.HitCollider(points[i])) << i;
    EXPECT_EQ(hits[2], &child);
    child.localPosition = {};
    engine.Destroy(a);  // and its child with it
    Frames(1);
    // Nothing is left to hit: a and its child are destroyed, while b and kept are still inactive.
    EXPECT_EQ(engine.HitCollider(centre), nullptr);
    b.SetActive(true);
    EXPECT_EQ(engine.HitCollider(centre), &b);
}

TEST_F(LifecycleTest, SceneLoadReplacesObjectsButKeepsTheKeptOnes) {
    // The second part of a scene, left empty here, is the step that binds services.
    engine.RegisterScene("One", {[&](Engine& e, GameObject& root) {
                                     e.CreateObject("one", &root).AddComponent<Hooks>(log, "one");
                                     e.CreateObject("kept", &root).AddComponent<Hooks>(log, "kept");
                                 },
                                 {}});
    engine.RegisterScene("Two", {[&](Engine& e, GameObject& root) {
                                     e.CreateObject("two", &root).AddComponent<Hooks>(log, "two");
                                 },
                                 {}});
    engine.LoadScene("One");
    // A load requested outside a frame has taken effect by the time the call returns, so the
    // object can be looked up straight away.
    engine.DontDestroyOnLoad(*engine.Find("kept"));
    Frames(1);
    log.clear();
    // Requests the load in the middle of an update. The new scene must be in place once that frame
    // is over.
    struct Loader : Component {
        void OnUpdate(float) override { engine().LoadScene("Two"); }
    };
    engine.CreateObject("loader").AddComponent<Loader>();
    Frames(1);
    EXPECT_EQ(engine.sceneName(), "Two");
    EXPECT_EQ(engine.Find("one"), nullptr);
    EXPECT_NE(engine.Find("kept"), nullptr);
    EXPECT_NE(engine.Find("two"), nullptr);
    EXPECT_THROW(engine.LoadScene("Nowhere"), StartError);
}

// Value includes both 0 and 1, while Range leaves out its upper bound, so Range(3, 6) gives 3, 4
// or 5. Of 200000 even draws about 20 fall within 1e-4 of either end, enough to expect both flags
// to be set, and the fixed seed makes every run the same.
TEST(RandomTest, UniformValuesCoverBothEndsAndRangesExcludeTheTop) {
    Random r(7);
    bool sawLow = false, sawHigh = false;
    for (int i = 0; i < 200000; ++i) {
        int v = r.Range(3, 6);
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 6);
        float f = r.Value();
        ASSERT_GE(f, 0.f);
        ASSERT_LE(f, 1.f);
        sawLow |= f < 1e-4f;
        sawHigh |= f > 1 - 1e-4f;
    }
    EXPECT_TRUE(sawLow && sawHigh);
    // An empty range returns its lower bound.
    EXPECT_EQ(r.Range(5, 5), 5);
    Random a(42), b(42);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(a.Value(), b.Value());
}

// The fake clock moves only when told to. Half a second plus a jump of 60 makes 60.5 seconds,
// written as 605 tenths to stay in whole ticks. Local time differs from UTC by the offset given,
// 3600 seconds.
TEST(ClockTest, FakeDateTimeMovesWithFramesAndJumps) {
    FakeDateTime clock({DateTime::kUnixEpochTicks, DateTimeKind::Utc}, 3600);
    EXPECT_EQ(clock.Now().ticks - clock.UtcNow().ticks, 3600 * DateTime::kTicksPerSecond);
    EXPECT_EQ(clock.Now().kind, DateTimeKind::Local);
    clock.Advance(0.5);
    clock.Jump(60);
    EXPECT_EQ(clock.UtcNow().ticks, DateTime::kUnixEpochTicks + 605 * DateTime::kTicksPerSecond / 10);
    SystemDateTime system;
    EXPECT_GT(system.UtcNow().ticks, DateTime::kUnixEpochTicks);
}

}  // namespace
}  // namespace slime
