// The storage in the running game: transporters made up to the record's
// count, their trips on taps, the gold they bring, and the bound that keeps
// the elevator house and every delivery at 0 or above.

#include <gtest/gtest.h>

#include "engine/drawables.h"
#include "engine/game_object.h"
#include "game/elevator/elevator_controller.h"
#include "game/game_fixture.h"
#include "game/storage/storage_character.h"
#include "game/storage/storage_character_rainbow.h"
#include "game/storage/storage_controller.h"

namespace slime {
namespace {

using testing::GameFixture;

// Runs the storage inside a whole game and follows its transporters from outside. A trip goes
// through the phases "to house", "loading", "to storage" and "unloading" and ends at "waiting"
// with the gold raised; a tap starts it, or an assigned manager does so without one. The tests
// change game.save first, then call Start(), and use the component accessors only after that. Most
// wait half a second before the first tap, because the first transporter is made 0.2 s after the
// start.
class StorageGame : public ::testing::Test {
protected:
    GameFixture game;

    // Values set in game.save beforehand stay, apart from the trolley count, which is overwritten
    // here.
    void Start(int trolleys = 1) {
        game.save.farmSaveDatas.push_back(GetSaveData::GetDefaultFarmSaveData());
        game.save.storage.countTrolleys = trolleys;
        game.Start();
    }
    StorageController& Controller() { return *game.engine->FindComponent<StorageController>(); }
    ElevatorController& Elevator() { return *game.engine->FindComponent<ElevatorController>(); }
    // The elevator's call takes its argument away from the stock, so the difference to the wanted
    // count is passed. With 0 in the house and 5000 wanted it gets -5000, which adds 5000.
    void SetHouse(const BigInteger& count) {
        ElevatorController& elevator = Elevator();
        elevator.UpdateAllCountCargoToFarmElevator(elevator.GetAllCountCargoToFarmElevator() - count);
    }
    std::string House() { return Elevator().GetAllCountCargoToFarmElevator().ToString(); }
    std::string Gold() { return game.State()["gold"]; }
    std::string Phase(int i) { return game.State()["transporters"][i]["phase"]; }
    std::string Cargo(int i) { return game.State()["transporters"][i]["cargo"]; }
    // Transporters are counted from 0 in the state but from 1 in their object names.
    std::string Path(int i) { return "Storage/Transporter " + std::to_string(i + 1); }
    // Steps frame by frame, counting 1/60 s for each, and returns the time waited, which is 0 when
    // the phase is already there. Reaching the limit is no failure in itself; the expectations
    // after the call have to notice it.
    double WaitForPhase(int i, const char* phase, double limit = 30) {
        double waited = 0;
        while (Phase(i) != phase && waited < limit) {
            game.Frames(1);
            waited += 1.0 / 60;
        }
        return waited;
    }
    // Announces a change of the record. Tests that edit game.Live() call it afterwards so that the
    // storage takes up the new values.
    void CommitRecord() { game.engine->FindComponent<SaveDirector>()->ChangeUpdateSaveData(); }
};

TEST_F(StorageGame, ATransporterStoppedMidLoadingLeavesNoBarOrStreamOn) {
    Start();
    SetHouse(1000);
    game.Wait(0.5);
    game.Tap(Path(0));
    WaitForPhase(0, "loading");
    // Ten frames are well inside the two seconds of loading, so the bar and the stream are both
    // showing when the component is switched off.
    game.Frames(10);
    auto* transporter = game.engine->Find(Path(0))->GetComponent<StorageCharacter>();
    GameObject* bar = transporter->_bgProgress.Get();
    ASSERT_NE(bar, nullptr);
    GameObject& stream = transporter->_storageCharacterRainbow.Get()->gameObject();
    ASSERT_TRUE(bar->activeSelf());
    ASSERT_TRUE(stream.activeSelf());
    transporter->SetEnabled(false);
    EXPECT_FALSE(bar->activeSelf());
    EXPECT_FALSE(stream.activeSelf());
}

TEST_F(StorageGame, OneTransporterComesAFifthOfASecondAfterTheStart) {
    // The fixture's own Start() is passed over here because it leaves no trolley count from the
    // record itself: the default count is what makes the one transporter.
    game.save.farmSaveDatas.push_back(GetSaveData::GetDefaultFarmSaveData());
    game.Start();
    // Start() has run the main scene's first frame; the creation routine waited one frame, then 0.2 s.
    EXPECT_EQ(game.State()["transporters"].size(), 0u);
    game.Wait(0.2);
    ASSERT_EQ(game.State()["transporters"].size(), 1u);
    EXPECT_NE(game.engine->Find("Storage/Transporter 1"), nullptr);
}

TEST_F(StorageGame, OneTripCarriesUpToTheTrolleyCargoAndTurnsItIntoGold) {
    Start();
    game.Wait(0.5);
    SetHouse(5000);
    BigInteger goldBefore = game.Live().allGold;
    game.Tap(Path(0));
    EXPECT_NEAR(WaitForPhase(0, "loading"), 7.5, 0.5);
    double loading = WaitForPhase(0, "to storage");
    // The loading time is held to a much tighter bound than the way to the house, which is given
    // half a second either way.
    EXPECT_NEAR(loading, 2.0, 0.05);
    EXPECT_EQ(Cargo(0), "1000");
    EXPECT_EQ(House(), "4000");
    EXPECT_EQ(Elevator()._textCount->text, "4k");
    WaitForPhase(0, "waiting");
    EXPECT_EQ(game.Live().allGold, goldBefore + 1000);
    // The delivery also commits, so the file on disk already holds the new gold.
    EXPECT_EQ(game.OnDisk()->allGold, goldBefore + 1000);
    EXPECT_EQ(Cargo(0), "0");
}

// One row of the table: the stock in the house, the cargo expected from it and whether loading is
// seen. 5000 is cut to the trolley's 1000; 700 is loaded but held to 700; 200 is taken at once
// without a loading phase; 0 brings nothing.
struct LoadCase {
    const char* name;
    int house;
    const char* cargo;
    bool loads;  // goes through the two-second loading
};

class StorageLoadTable : public StorageGame, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(StorageLoadTable, CargoIsBoundByTheHouseAndTheTrolley) {
    const LoadCase& c = GetParam();
    Start();
    game.Wait(0.5);
    SetHouse(c.house);
    BigInteger goldBefore = game.Live().allGold;
    game.Tap(Path(0));
    WaitForPhase(0, "to house");
    bool sawLoading = false;
    // Looks at the phase after each frame, since a plain wait for "to storage" could not tell
    // whether loading came in between.
    while (Phase(0) != "to storage") {
        game.Frames(1);
        sawLoading = sawLoading || Phase(0) == "loading";
    }
    EXPECT_EQ(sawLoading, c.loads);
    EXPECT_EQ(Cargo(0), c.cargo);
    WaitForPhase(0, "waiting");
    EXPECT_EQ(game.Live().allGold - goldBefore, *BigInteger::Parse(c.cargo));
}

INSTANTIATE_TEST_SUITE_P(Houses, StorageLoadTable,
                         ::testing::Values(LoadCase{"Plenty", 5000, "1000", true},
                                           LoadCase{"BelowTheRateTakenAtOnce", 200, "200", false},
                                           LoadCase{"LessThanTheLoadingSum", 700, "700", true},
                                           LoadCase{"Empty", 0, "0", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StorageGame, AnEmptyTripStillCommits) {
    Start();
    game.Wait(0.5);
    int commits = 0;
    auto counter = game.engine->FindComponent<SaveDirector>()->onChangeUpdateSaveData.Connect([&] { ++commits; });
    game.Tap(Path(0));
    // Waits for "unloading" first: straight after the tap the phase may still be "waiting", and
    // the second wait would then return before the trip had begun.
    WaitForPhase(0, "unloading");
    WaitForPhase(0, "waiting");
    EXPECT_EQ(commits, 1);
}

TEST_F(StorageGame, TransportersLoadingTogetherNeverTakeMoreThanTheHouseHolds) {
    Start(3);
    game.Wait(1);
    ASSERT_EQ(game.State()["transporters"].size(), 3u);
    // Three trolleys of 1000 could take 3000 between them, twice what is there. How the 1500 is
    // shared is left open; only the sum and the signs are checked.
    SetHouse(1500);
    BigInteger goldBefore = game.Live().allGold;
    for (int i = 0; i < 3; ++i) game.Tap(Path(i));
    for (int i = 0; i < 3; ++i) WaitForPhase(i, "to storage");
    EXPECT_EQ(House(), "0");
    BigInteger carried;
    for (int i = 0; i < 3; ++i) {
        BigInteger cargo = *BigInteger::Parse(Cargo(i));
        EXPECT_GE(cargo.Sign(), 0) << i;
        carried += cargo;
    }
    EXPECT_EQ(carried, 1500);
    for (int i = 0; i < 3; ++i) WaitForPhase(i, "waiting");
    EXPECT_EQ(game.Live().allGold, goldBefore + 1500);

    // The next round finds an empty house and brings nothing, never less.
    for (int i = 0; i < 3; ++i) game.Tap(Path(i));
    // Seeing "to storage" first makes sure the second round is under way before its end is waited
    // for.
    for (int i = 0; i < 3; ++i) WaitForPhase(i, "to storage");
    for (int i = 0; i < 3; ++i) WaitForPhase(i, "waiting");
    EXPECT_EQ(House(), "0");
    EXPECT_EQ(game.Live().allGold, goldBefore + 1500);
}

TEST_F(StorageGame, MoreTrolleysAfterACommitAreMadeAFifthOfASecondApartWithTheNewSettings) {
    Start(1);
    game.Wait(0.5);
    SaveData& live = game.Live();
    live.storage.countTrolleys = 3;
    live.storage.trolleyCargo = 5000;
    live.storage.speedMoveTrolley = 5;
    CommitRecord();
    game.Frames(1);
    // The two missing transporters come one after the other: two in all after the first 0.2 s,
    // three after the next.
    game.Wait(0.2);
    EXPECT_EQ(Controller().storageCharacters().size(), 2u);
    game.Wait(0.2);
    ASSERT_EQ(Controller().storageCharacters().size(), 3u);
    // One more frame before the settings are read. The loop then covers the old transporter too,
    // so a commit has to reach those already made.
    game.Frames(1);
    for (const Ref<StorageCharacter>& character : Controller().storageCharacters())
        EXPECT_FLOAT_EQ(character->timeMove(), 3.f);
}

TEST_F(StorageGame, TenQuickCommitsMakeNoTransporterBeyondTheCount) {
    Start(2);
    // The commits come before the first transporter exists, while creation is still under way, so
    // each of them finds fewer than the count.
    for (int i = 0; i < 10; ++i) CommitRecord();
    game.Wait(3);
    EXPECT_EQ(Controller().storageCharacters().size(), 2u);
}

TEST_F(StorageGame, AnAssignedManagerSendsEveryTransporterOnItsOwn) {
    Manager manager;
    // The manager has to be in the record before Start(); no tap follows in this test.
    manager.isSelectManager = true;
    game.save.managerStorage.managers.push_back(manager);
    Start(2);
    game.Wait(0.3);
    SetHouse(600);
    game.Wait(25);
    EXPECT_EQ(House(), "0");
    // The gold is measured against the default save, from which the game started.
    EXPECT_EQ(game.Live().allGold - GetSaveData::ResetToDefault().allGold, 600);
}

TEST_F(StorageGame, LevelSignShowsTheStorageLevelAfterAnUpgrade) {
    game.save.storage.levelStorage = 4;
    Start();
    GameObject& sign = *game.engine->Find("Storage/Level");
    EXPECT_EQ(sign.GetComponent<TextLabel>()->text, "4");
    game.Live().storage.levelStorage = 5;
    CommitRecord();
    EXPECT_EQ(sign.GetComponent<TextLabel>()->text, "5");
    // The resting scale is kept because the tap shrinks the sign for a moment, and it has to come
    // back to exactly this value.
    Vec3 rest = sign.localScale;
    game.Tap("Storage/Level");
    EXPECT_LT(sign.localScale.x, rest.x);
    game.Wait(0.3);
    EXPECT_EQ(sign.localScale, rest);
}

}  // namespace
}  // namespace slime
