/*
 * Runs whole games to check the manager seats on farms, elevator and storage: who sits there, what
 * the assigned manager does, and how a boost runs, cools down and becomes ready. Each test puts
 * managers into game.save before Start, then drives the game by taps, waits or commits and reads
 * the result from State(). Later edits go to Live() and need ChangeUpdateSaveData before the seats
 * are read again. Timing checks depend on the order of the waits, since each continues from the
 * clock the last one left.
 */
#include <gtest/gtest.h>

#include "engine/event.h"
#include "game/farm/farm.h"
#include "game/farm/farm_controller.h"
#include "game/manager/farm_manager.h"
#include "game/manager/manager_fixture.h"
#include "game/manager/manager_time_controller.h"
#include "game/manager/manager_visual_controller.h"
#include "game/save/save_director.h"

namespace slime {
namespace {

using testing::AddFarms;
using testing::Director;
using testing::GameFixture;
using testing::MakeManager;
using K = TypeContainerManagerEffect;
using G = TypeContainerManager;

const char* kStorageIcon = "Storage/Manager/Icon";

TEST(ManagerSeatTest, AnAssignedFarmManagerMakesOnlyItsFarmWorkWithoutATap) {
    GameFixture game;
    AddFarms(game.save, 2);
    // The last argument is a zero-based farm index, so 1 mans the second farm and leaves farms[0]
    // without a manager as the comparison.
    game.save.managerFarm.managers.push_back(MakeManager(TypeManager::FarmManager, K::FarmBootyCharacter, G::Junior, 60, true, 1));
    game.Start();
    game.Wait(6.0);  // a trip takes 3.8 s
    nlohmann::json state = game.State();
    EXPECT_EQ(state["farms"][0]["stock"], "0");
    EXPECT_NE(state["farms"][1]["stock"], "0");
    EXPECT_TRUE(state["seats"]["farms"][0]["manager"].is_null());
    EXPECT_EQ(state["seats"]["farms"][1]["grade"], "Junior");
    EXPECT_EQ(state["seats"]["farms"][1]["icon"], "idle");
}

TEST(ManagerSeatTest, TheSeatShowsTheFirstAssignedManagerAndFollowsCommitsWithoutRemakingItsFigure) {
    GameFixture game;
    auto& pool = game.save.managerStorage.managers;
    pool.push_back(MakeManager(TypeManager::StorageManager, K::StorageSpeedLoading, G::Senior, 60, true));
    pool.push_back(MakeManager(TypeManager::StorageManager, K::StorageTrolleysCargo, G::Executive, 60, true));
    game.Start();
    EXPECT_EQ(game.State()["seats"]["storage"]["grade"], "Senior");

    auto* visual = game.engine->Find("Storage/Manager")->GetComponent<ManagerVisualController>();
    // Counted before the commits as a baseline: a seat that subscribed again on each commit
    // without letting go of its old handler would raise this number.
    size_t timerHandlers = Director(game).onChangeTimer.Count();
    auto* save = game.engine->FindComponent<SaveDirector>();
    // Nothing in the save changes between these commits, so the seat has the same manager each
    // time and the figure made at the start must still be the only one.
    for (int i = 0; i < 5; ++i) save->ChangeUpdateSaveData();
    EXPECT_EQ(visual->FiguresMade(), 1);
    EXPECT_EQ(Director(game).onChangeTimer.Count(), timerHandlers);

    // Unassigning the first shows the second; unassigning both empties the seat.
    game.Live().managerStorage.managers[0].isSelectManager = false;
    // The edit above writes straight into the live save; this commit is what makes the seat choose
    // its manager again.
    save->ChangeUpdateSaveData();
    EXPECT_EQ(game.State()["seats"]["storage"]["grade"], "Executive");
    game.Live().managerStorage.managers[1].isSelectManager = false;
    save->ChangeUpdateSaveData();
    EXPECT_TRUE(game.State()["seats"]["storage"]["manager"].is_null());
    EXPECT_EQ(visual->Figure(), nullptr);
}

// Farm seats likewise, with the pool hired in no farm order and two managers
// on one farm: each seat shows the first in the pool that is assigned to it.
TEST(ManagerSeatTest, EachFarmSeatShowsTheFirstManagerOfThePoolAssignedToItsFarm) {
    GameFixture game;
    AddFarms(game.save, 3);
    auto& pool = game.save.managerFarm.managers;
    pool.push_back(MakeManager(TypeManager::FarmManager, K::FarmBootyCharacter, G::Senior, 60, true, 2));
    pool.push_back(MakeManager(TypeManager::FarmManager, K::FarmBootyCharacter, G::Junior, 60, true, 0));
    pool.push_back(MakeManager(TypeManager::FarmManager, K::FarmBootyCharacter, G::Executive, 60, true, 2));
    // Placed on farm 1 but not assigned, so that seat starts empty: a matching indexFarm alone
    // does not fill a seat.
    pool.push_back(MakeManager(TypeManager::FarmManager, K::FarmBootyCharacter, G::Super, 60, false, 1));
    game.Start();
    // Takes a fresh State() on every call, so it can be used again after a commit. A seat with no
    // grade entry reads as an empty string.
    auto grade = [&](int farm) { return game.State()["seats"]["farms"][farm].value("grade", std::string()); };
    EXPECT_EQ(grade(0), "Junior");
    EXPECT_EQ(grade(1), "");
    EXPECT_EQ(grade(2), "Senior");

    auto* save = game.engine->FindComponent<SaveDirector>();
    // With the first record out, farm 2 falls to the next one assigned to it, the Executive at
    // index 2. Assigning index 3 fills farm 1 with the Super, and farm 0 keeps its Junior.
    game.Live().managerFarm.managers[0].isSelectManager = false;
    game.Live().managerFarm.managers[3].isSelectManager = true;
    save->ChangeUpdateSaveData();
    EXPECT_EQ(grade(0), "Junior");
    EXPECT_EQ(grade(1), "Super");
    EXPECT_EQ(grade(2), "Executive");
}

TEST(ManagerSeatTest, TheBoostIconStartsTheEffectAfterItsPressAndRefusesTapsUntilReadyAgain) {
    GameFixture game;
    game.save.managerStorage.managers.push_back(
        MakeManager(TypeManager::StorageManager, K::StorageSpeedLoading, G::Junior, 30, true));
    game.Start();
    game.Tap(kStorageIcon);
    game.Tap(kStorageIcon);  // a second tap during the press buys nothing more
    // Still idle straight after the taps, because the effect starts only once the press has played
    // out; the wait below covers that.
    EXPECT_EQ(game.State()["seats"]["storage"]["icon"], "idle");
    game.Wait(0.3);
    nlohmann::json seat = game.State()["seats"]["storage"];
    EXPECT_EQ(seat["icon"], "running");
    EXPECT_EQ(seat["countdown"], "0m 30s");
    EXPECT_TRUE(seat["boost"]);
    EXPECT_EQ(Director(game).GetFactorEffectManager(K::StorageSpeedLoading), 3);
    // Taken while the effect runs, so that the tap below can be shown to add no second countdown
    // for the same manager.
    size_t countdowns = game.engine->FindComponent<ManagerTimeController>()->CountdownCount();
    game.Tap(kStorageIcon);
    game.Wait(0.3);
    EXPECT_EQ(game.engine->FindComponent<ManagerTimeController>()->CountdownCount(), countdowns);

    game.Wait(31.0);  // ends on the 31st step, then cools down for 300 s
    seat = game.State()["seats"]["storage"];
    EXPECT_EQ(seat["icon"], "idle");
    EXPECT_FALSE(seat["boost"]);
    EXPECT_EQ(seat["state"], "cooling");
    game.Tap(kStorageIcon);  // refused while it cools down
    game.Wait(0.3);
    EXPECT_EQ(game.State()["seats"]["storage"]["icon"], "idle");
    game.Wait(300.0);
    EXPECT_EQ(game.State()["seats"]["storage"]["state"], "ready");
    game.Tap(kStorageIcon);
    game.Wait(0.3);
    EXPECT_EQ(game.State()["seats"]["storage"]["icon"], "running");
}

// The restart rule, for an assigned elevator manager that was working or
// cooling down when the game was closed (a 60 s effect, a 600 s cool-down).
TEST(ManagerSeatTest, ARestartResumesOrEndsPeriodsByTheTimeSinceTheirStart) {
    struct Case {
        const char* name;
        bool working;
        double secondsAgo;
        const char* state;
        int secondsLeft;
    };
    // Time left is the period's length minus the time since the effect began, kept between zero
    // and the full length. Working counts against 60 s: 60 - 10 = 50. Cooling counts against 600
    // s, also from the effect's start and not its end: 600 - 100 = 500. A start 100 s in the
    // future would give 160, but is held to 60.
    const Case cases[] = {
        {"10 s into a 60 s effect", true, 10, "working", 50},
        {"61 s into a 60 s effect: ready, the cool-down not served", true, 61, "ready", 0},
        {"a clock set back gives no extra time", true, -100, "working", 60},
        {"cooling, 100 s after the effect began", false, 100, "cooling", 500},
        {"cooling, more than the cool-down after the effect began", false, 601, "ready", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameFixture game;
        Manager m = MakeManager(TypeManager::ElevatorManager, K::ElevatorSpeedMoveElevator, G::Junior, 60, true);
        m.isWorking = c.working;
        m.isRepeatWorking = !c.working;
        // Cleared in every case, also those expected to come out ready, so that "ready" must
        // follow from the times and not from a flag saved that way.
        m.isNotRepeatNotWorking = false;
        // Counted back from a new fake clock's first moment, which is where the started game's
        // clock begins too. A negative secondsAgo puts the start in the future.
        m.dateTimeStartActivateEffect = FakeDateTime().Now().AddSeconds(-c.secondsAgo);
        game.save.managerElevator.managers.push_back(m);
        game.Start();
        nlohmann::json entry = game.State()["managers"]["elevator"]["managers"][0];
        EXPECT_EQ(entry["state"], c.state);
        EXPECT_EQ(entry["secondsLeft"], c.secondsLeft);
        // Both parts are needed: the 61 s case was saved as working but has 0 s left, so its icon
        // must be idle.
        EXPECT_EQ(game.State()["seats"]["elevator"]["icon"], c.working && c.secondsLeft ? "running" : "idle");
        if (std::string(c.state) == "cooling") {
            // Tracked from the seat: ready again at its time without opening the panel.
            game.Wait(c.secondsLeft + 1.5);
            EXPECT_EQ(game.State()["managers"]["elevator"]["managers"][0]["state"], "ready");
        }
    }
}

// "Load Expansion" acts: the car's load and the transporters' cap grow by the
// whole part of the factor while it runs.
TEST(ManagerSeatTest, LoadExpansionWidensTheCarWhileItRuns) {
    GameFixture game;
    AddFarms(game.save, 1);
    game.save.managerElevator.managers.push_back(
        MakeManager(TypeManager::ElevatorManager, K::ElevatorCargoElevator, G::Junior, 120, true));
    game.Start();
    BigInteger load = game.Live().elevatorSaveDate.load;
    // Ten loads are enough to fill the widened car three times, so a short stock does not limit
    // the first trips. No manager works this farm to add more.
    game.engine->FindComponent<FarmController>()->farms()[0]->SetCountFarm(load * 10, false);
    game.Tap("Elevator/Manager/Icon");
    game.Wait(0.3);
    game.Wait(8.0);  // the manager drives the car: a few legs, each loading three loads
    nlohmann::json elevator = game.State()["elevator"];
    EXPECT_EQ(*BigInteger::Parse(elevator["cargo"].get<std::string>()), load * 3) << elevator.dump();
    BigInteger house = *BigInteger::Parse(elevator["house"].get<std::string>());
    EXPECT_GT(house, BigInteger(0));
    // BigInteger division drops the remainder, so this holds only when the house has a whole
    // number of triple loads. With a load of 10, 60 / 30 * 30 gives 60 back, but 70 would also
    // give 60 and fail.
    EXPECT_EQ(house / (load * 3) * (load * 3), house) << elevator.dump();
}

}  // namespace
}  // namespace slime
