// The farms and their workers, in the real game on the fake clock.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/drawables.h"
#include "engine/ui.h"
#include "game/farm/farm.h"
#include "game/farm/farm_character.h"
#include "game/farm/farm_character_controller.h"
#include "game/farm/farm_controller.h"
#include "game/farm/farm_select_type.h"
#include "../game_fixture.h"

namespace slime {
namespace {

using testing::GameFixture;

// The data file's trip: walks of 0.9 s, a strike of 1.5 s and a drop of 0.5 s,
// after the tap is seen at the next poll (0.45 s at most).
constexpr double kTripAtLeast = 3.8;
constexpr double kTripAtMost = 3.8 + 0.45 + 0.1;

FarmSaveData Record(int countFarmCharacter = 1, int workerCapacity = 20) {
    FarmSaveData f = GetSaveData::GetDefaultFarmSaveData();
    f.countFarmCharacter = countFarmCharacter;
    f.workerCapacity = workerCapacity;
    return f;
}

std::string ShaftPath(int farm) {
    return "Ground/Tile " + std::to_string(farm) + "/Mine Shaft " + std::to_string(farm);
}
std::string WorkerPath(int farm, int worker) { return ShaftPath(farm) + "/Worker " + std::to_string(worker); }

std::vector<std::string> Stocks(GameFixture& game) {
    std::vector<std::string> stocks;
    nlohmann::json state = game.State();
    for (auto& farm : state["farms"]) stocks.push_back(farm["stock"]);
    return stocks;
}

FarmController& Farms(GameFixture& game) { return *game.engine->FindComponent<FarmController>(); }

void Commit(GameFixture& game) { game.engine->FindComponent<SaveDirector>()->ChangeUpdateSaveData(); }

TEST(FarmTest, ASaveWithThreeRecordsYieldsThreeFarmsTopToBottomWithTheirIndicesRewritten) {
    GameFixture game;
    for (int i = 0; i < 3; ++i) {
        FarmSaveData f = Record();
        f.indexFarm = 7;  // rewritten to the farm's position
        f.levelFarm = 10 + i;
        game.save.farmSaveDatas.push_back(f);
    }
    game.save.farmSaveDatas[1].typeFarm = TypeFarm::Portal_9;
    game.Start();

    auto farms = game.State()["farms"];
    ASSERT_EQ(farms.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(farms[i]["stock"], "0");
        EXPECT_EQ(farms[i]["workers"], 1);
        EXPECT_EQ(farms[i]["level"], 10 + i);
        EXPECT_EQ(game.Live().farmSaveDatas[i].indexFarm, i);
        EXPECT_EQ(Farms(game).farms()[i]->GetIndexFarmSaveData(), i);
        GameObject* shaft = game.engine->Find(ShaftPath(i + 1));
        ASSERT_NE(shaft, nullptr);
        EXPECT_NEAR(shaft->Position().y, -1.526f * (i + 1), 1e-4);
        EXPECT_EQ(game.engine->Find(ShaftPath(i + 1) + "/Level")->GetComponent<TextLabel>()->text,
                  std::to_string(10 + i));
    }
    EXPECT_EQ(game.engine->Find(ShaftPath(2) + "/Portal")->GetComponent<SpriteRenderer>()->sprite, "farm/portal_9");
    EXPECT_EQ(game.engine->Find(ShaftPath(1) + "/Portal")->GetComponent<SpriteRenderer>()->sprite, "farm/portal_1");
    EXPECT_EQ(game.engine->Find(ShaftPath(1) + "/Stock")->GetComponent<TextLabel>()->text, "0");
}

// A long column is built top first over a few frames, so the start never
// stalls; the buying spot waits for the last farm and goes below it, and the
// car's shaft has a stop for every farm.
TEST(FarmTest, ALongColumnIsBuiltOverAFewFramesAndTheSpotWaitsBelowItsLastFarm) {
    GameFixture game;
    const int count = FarmController::kFarmsFirstFrame + FarmController::kFarmsPerFrame + 2;  // not a barrier's multiple
    for (int i = 0; i < count; ++i) game.save.farmSaveDatas.push_back(Record());
    game.Start();
    EXPECT_EQ(game.State()["farms"].size(), size_t(FarmController::kFarmsFirstFrame));
    EXPECT_FALSE(Farms(game).AllFarmsBuilt());
    EXPECT_EQ(game.engine->Find("Ground/Tile " + std::to_string(FarmController::kFarmsFirstFrame + 1) + "/Buy Farm"),
              nullptr);
    game.Frames(3);
    ASSERT_TRUE(Farms(game).AllFarmsBuilt());
    ASSERT_EQ(game.State()["farms"].size(), size_t(count));
    for (int farm : {1, FarmController::kFarmsFirstFrame + 1, count}) {
        GameObject* shaft = game.engine->Find(ShaftPath(farm));
        ASSERT_NE(shaft, nullptr) << farm;
        EXPECT_NEAR(shaft->Position().y, -1.526f * farm, 1e-2) << farm;
        EXPECT_EQ(game.Live().farmSaveDatas[size_t(farm - 1)].indexFarm, farm - 1);
    }
    EXPECT_NE(game.engine->Find("Ground/Tile " + std::to_string(count + 1) + "/Buy Farm"), nullptr);
    EXPECT_EQ(game.State()["elevator"]["stops"], count);
}

TEST(FarmTest, WithoutAManagerAWorkerWaitsForATapAndOneTapBuysExactlyOneTrip) {
    GameFixture game;
    game.save.farmSaveDatas = {Record(), Record(1, 20), Record()};
    game.Start();
    GameObject* worker = game.engine->Find(WorkerPath(2, 1));
    ASSERT_NE(worker, nullptr);
    Vec3 idle = worker->localPosition;

    game.Wait(10);
    EXPECT_EQ(worker->localPosition, idle);
    EXPECT_EQ(Stocks(game), (std::vector<std::string>{"0", "0", "0"}));

    game.Tap(WorkerPath(2, 1));
    game.Wait(1);
    EXPECT_NE(worker->localPosition, idle);
    game.Tap(WorkerPath(2, 1));  // during the trip: dropped when the next one begins
    game.Wait(kTripAtLeast - 1 - 0.1);
    EXPECT_EQ(Stocks(game)[1], "0");
    game.Wait(kTripAtMost - kTripAtLeast + 0.2);
    EXPECT_EQ(Stocks(game), (std::vector<std::string>{"0", "20", "0"}));
    EXPECT_NEAR(worker->localPosition.x, idle.x, 1e-4);
    game.Wait(10);
    EXPECT_EQ(Stocks(game)[1], "20");

    game.Tap(WorkerPath(2, 1));
    game.Wait(kTripAtMost + 0.1);
    EXPECT_EQ(Stocks(game), (std::vector<std::string>{"0", "40", "0"}));
    EXPECT_EQ(game.engine->Find(ShaftPath(2) + "/Stock")->GetComponent<TextLabel>()->text, "40");
}

TEST(FarmTest, TheProgressBarShowsDuringTheStrikeAndTheDropOnly) {
    GameFixture game;
    game.save.farmSaveDatas = {Record()};
    game.Start();
    GameObject* bar = game.engine->Find(WorkerPath(1, 1) + "/Progress");
    GameObject* fill = game.engine->Find(WorkerPath(1, 1) + "/Progress/Fill");
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->activeSelf());
    game.Tap(WorkerPath(1, 1));
    game.Wait(0.45 + 0.9 + 0.75);  // mid-strike, whenever the poll saw the tap
    EXPECT_TRUE(bar->activeSelf());
    EXPECT_GT(fill->localScale.x, 0.f);
    EXPECT_LT(fill->localScale.x, 1.f);
    game.Wait(kTripAtMost);
    EXPECT_FALSE(bar->activeSelf());
}

TEST(FarmTest, AWorkerStoppedMidStrikeLeavesNoBarParticlesOrStrikePoseOn) {
    struct Case {
        const char* how;
        void (*stop)(GameFixture&, bool);  // false: stop it; true: let it go on
    };
    const Case cases[] = {
        {"worker disabled",
         [](GameFixture& g, bool on) { g.engine->Find(WorkerPath(1, 1))->GetComponent<FarmCharacter>()->SetEnabled(on); }},
        {"worker hidden", [](GameFixture& g, bool on) { g.engine->Find(WorkerPath(1, 1))->SetActive(on); }},
        {"shaft hidden", [](GameFixture& g, bool on) { g.engine->Find(ShaftPath(1))->SetActive(on); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        GameFixture game;
        game.save.farmSaveDatas = {Record()};
        game.Start();
        GameObject* worker = game.engine->Find(WorkerPath(1, 1));
        ASSERT_NE(worker, nullptr);
        GameObject* bar = worker->Child("Progress");
        auto* particles = worker->Child("Particles")->GetComponent<ParticleEmitter>();
        auto* pose = worker->GetComponent<Animator>();
        game.Tap(WorkerPath(1, 1));
        game.Wait(0.45 + 0.9 + 0.75);  // mid-strike, whenever the poll saw the tap
        ASSERT_TRUE(bar->activeSelf());
        ASSERT_TRUE(particles->isPlaying());
        ASSERT_TRUE(pose->GetBool(FarmCharacter::StartAttack));

        c.stop(game, false);
        EXPECT_FALSE(bar->activeSelf());
        EXPECT_FALSE(particles->isPlaying());
        EXPECT_FALSE(pose->GetBool(FarmCharacter::StartAttack));
        c.stop(game, true);
        game.Wait(3);
        EXPECT_FALSE(bar->activeSelf());  // nothing came back on by itself
        EXPECT_EQ(Stocks(game), (std::vector<std::string>{"0"}));
    }
}

// A worker's walk and bar are worked out between the frames its routine is
// resumed in; whenever the scene is settled they must stand exactly where
// stepping every frame puts them, frame times changing on the way included.
TEST(FarmTest, AWalkAndABarSettleExactlyWhereFrameByFrameSteppingPutsThem) {
    GameFixture stepped, settled;
    for (GameFixture* game : {&stepped, &settled}) {
        game->save.farmSaveDatas = {Record()};
        game->Start();
        game->Tap(WorkerPath(1, 1));
    }
    GameObject* a = stepped.engine->Find(WorkerPath(1, 1));
    GameObject* b = settled.engine->Find(WorkerPath(1, 1));
    GameObject* aFill = stepped.engine->Find(WorkerPath(1, 1) + "/Progress/Fill");
    GameObject* bFill = settled.engine->Find(WorkerPath(1, 1) + "/Progress/Fill");
    ASSERT_TRUE(a && b && aFill && bFill);
    auto* walker = a->GetComponent<FarmCharacter>();
    Vec3 idle = a->localPosition;
    int moving = 0, filling = 0;
    for (int frame = 0; frame < 420; ++frame) {
        // A change of the walking factors' reading ends the walk's wait: this
        // one takes every step of its walks in the frame it belongs to.
        walker->ChangeManagerEffect();
        float dt = frame % 23 == 22 ? 1.f / 30 : frame % 41 == 40 ? 1.f / 45 : 1.f / 60;
        stepped.engine->Step(dt);
        settled.engine->Step(dt);
        stepped.engine->Settle();
        if (frame % 5 != 4) continue;  // the other is looked at now and then only
        settled.engine->Settle();
        ASSERT_EQ(b->localPosition, a->localPosition) << "frame " << frame;
        ASSERT_EQ(bFill->localScale, aFill->localScale) << "frame " << frame;
        ASSERT_EQ(bFill->localPosition, aFill->localPosition) << "frame " << frame;
        moving += a->localPosition != idle;
        filling += aFill->localScale.x > 0 && aFill->localScale.x < 1;
    }
    EXPECT_GT(moving, 20);
    EXPECT_GT(filling, 10);
    EXPECT_EQ(Stocks(stepped), Stocks(settled));
    EXPECT_EQ(Stocks(settled)[0], "20");
}

TEST(FarmTest, EachBarLastsTheFramesItsStepsSumTo) {
    // Trip after trip at uneven frame times: a bar is shown for exactly the
    // frames whose times, added one by one, first reach its length.
    GameFixture game;
    game.save.farmSaveDatas = {Record()};
    game.Start();
    game.engine->FindComponent<FarmCharacterController>()->SetManagerPermissionForced(true);
    GameObject* bar = game.engine->Find(WorkerPath(1, 1) + "/Progress");
    ASSERT_NE(bar, nullptr);
    const auto* worker = game.engine->Find(WorkerPath(1, 1))->GetComponent<FarmCharacter>();
    const float lengths[] = {worker->_timeAttackCharacterPortal, worker->_timeAttackCharacterPaddock};
    // Stretches at 30 frames a second, and single odd frames.
    auto frameTime = [](int frame) { return frame % 500 >= 300 ? 1.f / 30 : frame % 7 == 0 ? 1.f / 45 : 1.f / 60; };
    std::vector<int> shown, expected;
    float sum = 0;
    int run = 0;
    for (int frame = 0; frame < 3000; ++frame) {
        float dt = frameTime(frame);
        game.engine->Step(dt);
        game.engine->Settle();
        if (bar->activeSelf()) {
            if (run == 0) sum = 0;
            ++run;
            if (sum < lengths[shown.size() % 2]) sum += dt;
            if (sum >= lengths[shown.size() % 2] && expected.size() == shown.size()) expected.push_back(run);
        } else if (run > 0) {
            shown.push_back(run);
            run = 0;
        }
    }
    ASSERT_GE(shown.size(), 12u);
    expected.resize(shown.size());
    EXPECT_EQ(shown, expected);
}

TEST(FarmTest, MissingWorkersAppearOneAtATimeAndCommitsNeverAddMoreThanTheRecordAsks) {
    GameFixture game;
    game.save.farmSaveDatas = {Record(3)};
    game.Start();
    auto workers = [&] { return game.State()["farms"][0]["workers"].get<int>(); };
    EXPECT_EQ(workers(), 1);
    std::vector<int> seen;
    for (int second = 1; second <= 8; ++second) {
        game.Wait(1);
        Commit(game);  // re-applies the record each time
        seen.push_back(workers());
    }
    // Workers at 0 s, 2.5 s and 5 s.
    EXPECT_EQ(seen, (std::vector<int>{1, 1, 2, 2, 3, 3, 3, 3}));

    game.Live().farmSaveDatas[0].countFarmCharacter = 4;
    Commit(game);
    EXPECT_EQ(workers(), 4);
    EXPECT_NE(game.engine->Find(WorkerPath(1, 4)), nullptr);
}

TEST(FarmTest, IdleWorkersStandApartSoEachCanBeTapped) {
    GameFixture game;
    game.save.farmSaveDatas = {Record(3)};
    game.Start();
    game.Wait(5.1);
    Vec3 idle[3];
    for (int i = 0; i < 3; ++i) idle[i] = game.engine->Find(WorkerPath(1, i + 1))->localPosition;
    EXPECT_NE(idle[0], idle[1]);
    EXPECT_NE(idle[1], idle[2]);
    auto idleWorkers = [&] { return game.State()["farms"][0]["idle"].get<std::vector<int>>(); };
    EXPECT_EQ(idleWorkers(), (std::vector<int>{1, 2, 3}));
    game.Tap(WorkerPath(1, 1));
    game.Wait(1);
    EXPECT_EQ(idleWorkers(), (std::vector<int>{2, 3})) << "the state names the workers that wait for a tap";
    // Only the tapped worker has left its place.
    EXPECT_NE(game.engine->Find(WorkerPath(1, 1))->localPosition, idle[0]);
    EXPECT_EQ(game.engine->Find(WorkerPath(1, 2))->localPosition, idle[1]);
    EXPECT_EQ(game.engine->Find(WorkerPath(1, 3))->localPosition, idle[2]);
    game.Wait(kTripAtMost);
    EXPECT_EQ(Stocks(game)[0], "20");
    EXPECT_EQ(idleWorkers(), (std::vector<int>{1, 2, 3}));
    game.Tap(WorkerPath(1, 3));
    game.Tap(WorkerPath(1, 2));
    game.Wait(kTripAtMost);
    EXPECT_EQ(Stocks(game)[0], "60");
}

TEST(FarmTest, ACommitRefreshesTheLevelLabelAndLeavesTheStockAlone) {
    GameFixture game;
    game.save.farmSaveDatas = {Record(), Record(), Record()};
    game.save.farmSaveDatas[2].levelFarm = 4;
    game.Start();
    Farms(game).farms()[2]->SetCountFarm(1500, false);
    game.Live().farmSaveDatas[2].levelFarm = 5;
    Commit(game);
    EXPECT_EQ(game.engine->Find(ShaftPath(3) + "/Level")->GetComponent<TextLabel>()->text, "5");
    EXPECT_EQ(game.State()["farms"][2]["level"], 5);
    EXPECT_EQ(Stocks(game)[2], "1500");
    EXPECT_EQ(game.engine->Find(ShaftPath(3) + "/Stock")->GetComponent<TextLabel>()->text, "1.5k");
}

// The art is given again only when the kind changes; a kind shown before
// (a farm going back to it) is given to every slime again.
TEST(FarmTest, ACommitGivesTheKindsArtToThePortalAndEverySlimeOfTheFarm) {
    GameFixture game;
    game.save.farmSaveDatas = {Record(), Record()};
    game.Start();
    auto slimeSprites = [&](const std::string& holder) {
        std::vector<std::string> sprites;
        for (const auto& child : game.engine->Find(ShaftPath(2) + "/" + holder)->children())
            if (child->name() == "Slime") sprites.push_back(child->GetComponent<SpriteRenderer>()->sprite);
        return sprites;
    };
    const TypeFarm kinds[] = {TypeFarm::Portal_1, TypeFarm::Portal_5, TypeFarm::Portal_5, TypeFarm::Portal_1,
                              TypeFarm::Portal_9};
    for (TypeFarm kind : kinds) {
        const std::string n = std::to_string(static_cast<int>(kind) + 1);
        SCOPED_TRACE("Portal_" + n);
        game.Live().farmSaveDatas[1].typeFarm = kind;
        Commit(game);
        EXPECT_EQ(game.engine->Find(ShaftPath(2) + "/Portal")->GetComponent<SpriteRenderer>()->sprite,
                  "farm/portal_" + n);
        for (const char* holder : {"Portal", "Paddock"}) {
            auto sprites = slimeSprites(holder);
            EXPECT_FALSE(sprites.empty()) << holder;
            EXPECT_EQ(sprites, std::vector<std::string>(sprites.size(), "farm/slime_" + n)) << holder;
        }
        EXPECT_EQ(Farms(game).farms()[1]->_farmSelectType.Get()->GetSpriteSlime(), "farm/slime_" + n);
        EXPECT_EQ(game.engine->Find(ShaftPath(1) + "/Portal")->GetComponent<SpriteRenderer>()->sprite,
                  "farm/portal_1");
    }
}

// A commit finds each farm's record by its index wherever the record stands
// in the list, the first of an index winning, and a farm whose index no
// record holds keeps what it shows.
TEST(FarmTest, ACommitFindsEachFarmsRecordByIndexWhereverItStands) {
    GameFixture game;
    game.save.farmSaveDatas = {Record(), Record(), Record()};
    game.Start();
    auto level = [&](int farm) { return game.engine->Find(ShaftPath(farm) + "/Level")->GetComponent<TextLabel>()->text; };
    auto& live = game.Live().farmSaveDatas;
    for (int i = 0; i < 3; ++i) live[size_t(i)].levelFarm = 10 + i;
    Commit(game);  // in their order
    EXPECT_EQ(level(1), "10");
    EXPECT_EQ(level(3), "12");

    std::swap(live[0], live[2]);  // indices 2, 1, 0
    FarmSaveData second = live[2];
    second.levelFarm = 99;
    live.push_back(second);  // a second record of index 0, after the first
    for (FarmSaveData& f : live) f.levelFarm += f.levelFarm == 99 ? 0 : 10;
    Commit(game);
    EXPECT_EQ(level(1), "20");
    EXPECT_EQ(level(2), "21");
    EXPECT_EQ(level(3), "22");

    live.erase(live.begin());  // index 2 has no record now
    Commit(game);
    EXPECT_EQ(level(3), "22");
    EXPECT_EQ(level(1), "20");
}

TEST(FarmTest, ElevatorPickupsLowerTheStockAndNeverBelowZero) {
    struct Case {
        int stock;
        int taken;
        int farm;
        const char* left;
    };
    const Case cases[] = {
        {100, 100, 1, "0"},     // less than a full load (600): the paddock empties
        {1000, 600, 1, "400"},  // a full load taken
        {50, 80, 1, "0"},       // more than the stock never leaves it negative
        {300, 0, 1, "300"},
        {300, 100, 7, "300"},   // no such farm: nothing happens
        {300, 100, -1, "300"},
    };
    GameFixture game;
    game.save.farmSaveDatas = {Record(), Record()};
    game.Start();
    FarmController& farms = Farms(game);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.stock) + " - " + std::to_string(c.taken) + " at " + std::to_string(c.farm));
        farms.farms()[1]->SetCountFarm(c.stock, false);
        farms.CalculateDifferenceElevatorToFarm(c.farm, c.taken);
        EXPECT_EQ(Stocks(game)[1], c.left);
        EXPECT_EQ(Stocks(game)[0], "0");
    }
    EXPECT_EQ(farms.GetCountToFarmIndex(1), BigInteger(300));
    EXPECT_EQ(farms.GetCountToFarmIndex(2), BigInteger(0));
    EXPECT_EQ(farms.GetCountToFarmIndex(-1), BigInteger(0));
}

TEST(FarmTest, TheLevelSignPlaysItsPressUnlessAScreenControlLiesUnderThePointer) {
    GameFixture game;
    game.save.farmSaveDatas = {Record()};
    game.Start();
    GameObject* sign = game.engine->Find(ShaftPath(1) + "/Level");
    ASSERT_NE(sign, nullptr);
    game.Tap(ShaftPath(1) + "/Level");
    EXPECT_LT(sign->localScale.x, 0.95f);
    game.Wait(0.3);
    EXPECT_EQ(sign->localScale, (Vec3{1, 1, 1}));

    GameObject& cover = game.engine->Find("UI")->AddChild("Cover");
    cover.layer = "UI";
    cover.AddComponent<UIRect>().SetStretch();
    cover.AddComponent<UIImage>();
    game.Frames(1);
    game.Tap(ShaftPath(1) + "/Level");
    EXPECT_EQ(sign->localScale, (Vec3{1, 1, 1}));
    // The worker's tap is guarded the same way.
    game.Tap(WorkerPath(1, 1));
    game.Wait(kTripAtMost);
    EXPECT_EQ(Stocks(game)[0], "0");
}

TEST(FarmTest, ValuesThatOnlyADamagedSaveHoldsNeitherStopTheGameNorLowerAStock) {
    GameFixture game;
    game.save.farmSaveDatas = {Record(), Record(1, -5), Record(-3)};
    game.save.farmSaveDatas[0].typeFarm = static_cast<TypeFarm>(42);
    game.Start();
    EXPECT_EQ(game.engine->Find(ShaftPath(1) + "/Portal")->GetComponent<SpriteRenderer>()->sprite, "farm/portal_1");
    EXPECT_EQ(game.State()["farms"][2]["workers"], 0);
    game.Tap(WorkerPath(2, 1));
    game.Wait(kTripAtMost);
    EXPECT_EQ(Stocks(game), (std::vector<std::string>{"0", "0", "0"}));
}

// A data file that cannot work stops the start with one message naming the file and the value.
TEST(FarmTest, ABrokenFarmDataFileStopsTheStartNamingFileAndValue) {
    struct Case {
        const char* key;
        nlohmann::json value;
        const char* message;
    };
    const Case cases[] = {
        {"/worker/_timeMoveToPoint", 0, "farm.json: /worker/_timeMoveToPoint: expected a number of seconds above 0"},
        {"/worker/_timeAttackCharacterPortal", "slow", "farm.json: /worker/_timeAttackCharacterPortal"},
        {"/_typeToSprites/3/_typeFarm", "Portal_10", "farm.json: /_typeToSprites/3/_typeFarm: expected a farm kind"},
        {"/_typeToSprites/3/_typeFarm", "Portal_1", "farm.json: /_typeToSprites: expected a row for every farm kind; Portal_4"},
        {"/shaft/_standSlots", 0, "farm.json: /shaft/_standSlots"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        GameFixture game;
        std::filesystem::path assets = game.dataDir / "assets";
        std::filesystem::copy(SLIMEMINE_SOURCE_DIR "/assets", assets, std::filesystem::copy_options::recursive);
        nlohmann::json farm = nlohmann::json::parse(std::ifstream(assets / "farm.json"));
        farm[nlohmann::json::json_pointer(c.key)] = c.value;
        std::ofstream(assets / "farm.json") << farm.dump(2);

        LaunchOptions options;
        std::unique_ptr<Engine> engine;
        std::string message;
        try {
            engine = CreateGame(options, assets.string(), game.dataDir.string(), std::make_unique<FakeDateTime>());
            for (int i = 0; i < 120 && engine->sceneName() != "Main"; ++i) engine->Step(1.f / 60);
        } catch (const DataError& e) {
            message = e.what();
        }
        EXPECT_NE(message.find(c.message), std::string::npos) << message;
    }
}

}  // namespace
}  // namespace slime
