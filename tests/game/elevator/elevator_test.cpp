// The elevator in the running game: the shaft's compartments, the car's legs
// on taps, its loading and the house count, on the fake clock.

#include <gtest/gtest.h>

#include "engine/drawables.h"
#include "engine/game_object.h"
#include "game/elevator/compartment.h"
#include "game/elevator/elevator.h"
#include "game/elevator/elevator_controller.h"
#include "game/farm/farm.h"
#include "game/farm/farm_controller.h"
#include "game/game_fixture.h"

namespace slime {
namespace {

using testing::GameFixture;

constexpr const char* kCar = "Elevator/Car";

class ElevatorGame : public ::testing::Test {
protected:
    // gtest makes a new fixture object for each test, so saves and scenes do not carry over.
    GameFixture game;

    // Other save fields, such as the load or the managers, have to be set before this call,
    // because it starts the game.
    void StartWithFarms(int count) {
        for (int i = 0; i < count; ++i) game.save.farmSaveDatas.push_back(GetSaveData::GetDefaultFarmSaveData());
        game.Start();
    }
    ElevatorController& Controller() { return *game.engine->FindComponent<ElevatorController>(); }
    Elevator& Car() { return *game.engine->FindComponent<Elevator>(); }
    Farm& FarmAt(int i) { return *game.engine->FindComponent<FarmController>()->farms().at(i).Get(); }
    void SetStock(int farm, const BigInteger& stock) { FarmAt(farm).SetCountFarm(stock, false); }
    std::string Stock(int farm) { return FarmAt(farm).GetCountFarm().ToString(); }
    nlohmann::json Elev() { return game.State()["elevator"]; }
    // Runs frame by frame until the car is in `phase`; returns the seconds that took.
    double WaitForPhase(const char* phase, double limit = 30) {
        // Returns 0 without running a frame if the car is already in the phase. Reaching the limit
        // is no failure in itself: the result is then about the limit, and the caller's own checks
        // have to catch it.
        double waited = 0;
        while (Elev()["phase"] != phase && waited < limit) {
            game.Frames(1);
            waited += 1.0 / 60;
        }
        return waited;
    }
};

TEST_F(ElevatorGame, ThreeFarmsLayOutThreeNumberedCompartmentsAboveTheEndPiece) {
    StartWithFarms(3);
    ElevatorController& controller = Controller();
    const auto& compartments = controller.compartments();
    // Three farm compartments plus the end piece, which is not counted as a stop.
    ASSERT_EQ(compartments.size(), 4u);
    float step = controller._distanceCompartment;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(compartments[i]->indexFarm(), i + 1);
        EXPECT_EQ(compartments[i]->_textIndexFarm->text, std::to_string(i + 1));
        EXPECT_FLOAT_EQ(compartments[i]->gameObject().localPosition.y, step * float(i + 1));
        EXPECT_EQ(compartments[i]->gameObject().name(), "Compartment " + std::to_string(i + 1));
    }
    EXPECT_NE(dynamic_cast<CompartmentLast*>(compartments[3].Get()), nullptr);
    EXPECT_FLOAT_EQ(compartments[3]->gameObject().localPosition.y, step * 4);
    EXPECT_EQ(Car().stopCount(), 3);
}

TEST_F(ElevatorGame, FewerCompartmentsAskedForChangeNothingAndMoreAreAddedAboveTheEnd) {
    StartWithFarms(3);
    ElevatorController& controller = Controller();
    // Asking for fewer than exist removes nothing.
    controller.CalculateCompartments(2);
    EXPECT_EQ(controller.compartments().size(), 4u);
    EXPECT_EQ(Car().stopCount(), 3);

    SetStock(0, 100);
    game.Tap(kCar);
    // Waiting for "down" first matters: the car is still "waiting" right after the tap, so waiting
    // for that phase alone would return at once.
    WaitForPhase("down");
    WaitForPhase("waiting");
    ASSERT_EQ(Car().indexMove(), 1);

    // The shaft grows while the car stands at stop 1. The end piece moves from four steps to five
    // to make room, and the car keeps its place.
    controller.CalculateCompartments(4);
    const auto& compartments = controller.compartments();
    ASSERT_EQ(compartments.size(), 5u);
    EXPECT_EQ(compartments[3]->_textIndexFarm->text, "4");
    EXPECT_FLOAT_EQ(compartments[4]->gameObject().localPosition.y, controller._distanceCompartment * 5);
    EXPECT_EQ(Car().stopCount(), 4);
    EXPECT_EQ(Car().indexMove(), 1);
}

TEST_F(ElevatorGame, OneTapOneLegAndTheRideUpFollowsTheLastLeg) {
    StartWithFarms(3);
    for (int i = 0; i < 3; ++i) SetStock(i, 100);
    EXPECT_EQ(Elev()["phase"], "waiting");
    game.Wait(5);
    EXPECT_EQ(Elev()["stop"], 0) << "no manager: the car waits for a tap";

    for (int leg = 0; leg < 3; ++leg) {
        game.Tap(kCar);
        WaitForPhase("down");  // the car sees the tap at its next look, within 0.45 s
        // After the last farm the car does not wait for another tap but goes straight up.
        double legAndLoading = WaitForPhase(leg < 2 ? "waiting" : "up");
        // A leg takes 1.875 s. Loading 100 into a car that holds 600 would need about 0.17 s, so
        // the minimum of 0.5 s applies.
        EXPECT_NEAR(legAndLoading, 1.875 + 0.5, 0.05) << "leg " << leg;
        if (leg < 2) {
            EXPECT_EQ(Elev()["phase"], "waiting") << "leg " << leg;
            EXPECT_EQ(Elev()["stop"], leg + 1);
            EXPECT_EQ(Elev()["cargo"], std::to_string(100 * (leg + 1)));
            EXPECT_EQ(Stock(leg), "0");
        }
    }
    EXPECT_EQ(Elev()["phase"], "up");
    double up = WaitForPhase("unloading");
    EXPECT_NEAR(up, 3.0, 0.05) << "the ride up lasts one second per stop";
    // The house is credited at the end of the unloading, not on arrival.
    EXPECT_EQ(Elev()["house"], "0");
    WaitForPhase("waiting");
    EXPECT_EQ(Elev()["house"], "300");
    EXPECT_EQ(Elev()["cargo"], "0");
    EXPECT_EQ(Elev()["stop"], 0);
    EXPECT_EQ(Controller()._textCount->text, "300");
}

// The first farm's 1000 fills the load of 600, so the second farm is never visited. The ride up
// still takes 5 s, as it depends on the number of farms and not on how deep the car went.
TEST_F(ElevatorGame, AFullCarRidesUpAtOnceForAsManySecondsAsThereAreFarms) {
    StartWithFarms(5);
    SetStock(0, 1000);
    SetStock(1, 1000);
    game.Tap(kCar);
    WaitForPhase("loading");
    // While loading, cargo and stock overlap: 600 is already in the car and the farm still shows
    // 1000. The stock drops to 400 only when the phase ends.
    EXPECT_EQ(Elev()["cargo"], "600") << "the cargo counts at once";
    EXPECT_EQ(Stock(0), "1000") << "the farm's stock falls after the loading";
    double loading = WaitForPhase("up");
    EXPECT_NEAR(loading, 1.0, 0.05);
    EXPECT_EQ(Stock(0), "400");
    EXPECT_EQ(Stock(1), "1000");
    double up = WaitForPhase("unloading");
    EXPECT_NEAR(up, 5.0, 0.05);
    WaitForPhase("waiting");
    EXPECT_EQ(Elev()["house"], "600");
    EXPECT_EQ(Car()._textCountElevatorCargo->text, "0");
}

TEST_F(ElevatorGame, AnEmptyFarmFiresTheLoadingTriggerAndTakesNothing) {
    StartWithFarms(2);
    Animator& operatorFigure = *Car()._animatorElevatorOperator.Get();
    game.Tap(kCar);
    WaitForPhase("down");
    WaitForPhase("waiting");
    // The trigger is still pending because nothing has consumed it yet; this call takes it.
    EXPECT_TRUE(operatorFigure.ConsumeTrigger("Loading"));
    EXPECT_EQ(Elev()["cargo"], "0");
    EXPECT_EQ(Elev()["stop"], 1);
    EXPECT_EQ(Elev()["phase"], "waiting");
}

TEST_F(ElevatorGame, ATinyStockIsTakenWithoutALoadingPhase) {
    // One unit is so small a share of 20000 that the take is immediate, with no filling time.
    game.save.elevatorSaveDate.load = 20000;
    StartWithFarms(2);
    SetStock(0, 1);
    game.Tap(kCar);
    bool sawLoading = false;
    // 180 frames are 3 s, enough for the look at the tap (up to 0.45 s) and the leg of 1.875 s.
    // Looking after each frame catches even a short loading phase.
    for (int i = 0; i < 180; ++i) {
        game.Frames(1);
        sawLoading = sawLoading || Elev()["phase"] == "loading";
    }
    EXPECT_FALSE(sawLoading);
    EXPECT_EQ(Elev()["cargo"], "1");
    EXPECT_EQ(Stock(0), "0");
}

TEST_F(ElevatorGame, ASpeedUpgradeActsOnTheLegUnderWay) {
    StartWithFarms(2);
    game.Tap(kCar);
    WaitForPhase("down");
    game.Wait(0.5);
    game.Live().elevatorSaveDate.speedMoveElevator = 15;  // 1 s a leg from now on
    // The commit passes the edited record on to the car; the new leg time is read right after it,
    // with no frame between.
    game.engine->FindComponent<SaveDirector>()->ChangeUpdateSaveData();
    EXPECT_FLOAT_EQ(Car().timeMove(), 1.f);
    // About 1.1 s into the leg: past the new 1 s but well short of the old 1.875 s, so arrival
    // shows that the running leg took the new time.
    game.Wait(0.6);
    EXPECT_EQ(Elev()["stop"], 1) << "the leg ended once its timer passed the new, shorter time";
}

TEST_F(ElevatorGame, ACarStoppedMidLoadingLeavesNoBarOn) {
    StartWithFarms(1);
    SetStock(0, 1000);
    game.Tap(kCar);
    WaitForPhase("loading");
    // Ten frames are about 0.17 s of a 1 s loading, so the bar is surely still on.
    game.Frames(10);
    GameObject* bar = Car()._bgProgress.Get();
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(bar->activeSelf());
    // The bar must go off within this call, since no frame runs before the check.
    Car().SetEnabled(false);
    EXPECT_FALSE(bar->activeSelf());
}

TEST_F(ElevatorGame, AnAssignedManagerLetsTheCarCycleOnItsOwn) {
    Manager manager;
    // Being in the list is not enough; this flag is what makes the manager count as assigned.
    manager.isSelectManager = true;
    game.save.managerElevator.managers.push_back(manager);
    StartWithFarms(2);
    EXPECT_TRUE(Controller().IsMoveCharacterToElevatorManager());
    SetStock(0, 100);
    SetStock(1, 50);
    // Two legs with loading take 4.75 s and the ride up 2 s, which leaves about 3 s for the pauses
    // and the unloading. Further rounds add nothing, as both stocks are empty by then.
    game.Wait(10);
    EXPECT_EQ(Elev()["house"], "150");
}

TEST_F(ElevatorGame, HiredButUnassignedManagersLeaveTheCarWaiting) {
    game.save.managerElevator.managers.push_back(Manager{});
    StartWithFarms(1);
    EXPECT_FALSE(Controller().IsMoveCharacterToElevatorManager());
    // Longer than the 0.45 s between the car's looks, so it has had several chances to leave.
    game.Wait(3);
    EXPECT_EQ(Elev()["phase"], "waiting");
}

TEST_F(ElevatorGame, LevelSignShowsTheLevelAndPlaysItsPressOnATap) {
    game.save.elevatorSaveDate.levelElevator = 7;
    StartWithFarms(1);
    GameObject& sign = *game.engine->Find("Elevator/Level");
    EXPECT_EQ(sign.GetComponent<TextLabel>()->text, "7");
    Vec3 rest = sign.localScale;
    game.Tap("Elevator/Level");
    EXPECT_LT(sign.localScale.x, rest.x);
    game.Wait(0.3);
    // Exact equality: the press must restore the scale and not merely come close, or repeated taps
    // would drift.
    EXPECT_EQ(sign.localScale, rest);
    game.Live().elevatorSaveDate.levelElevator = 8;
    // The label follows the commit at once, without a frame in between.
    game.engine->FindComponent<SaveDirector>()->ChangeUpdateSaveData();
    EXPECT_EQ(sign.GetComponent<TextLabel>()->text, "8");
}

}  // namespace
}  // namespace slime
