/*
 * Checks how the tutorial's saved step and completion flag move, and what the scene and the
 * analytics show at each stage. A test fills game.save with farms and a step, calls Start(), and
 * then reads progress through Live(), OnDisk() and the recorded analytics calls. The seeding has
 * to come before Start(), because the step is reconciled with the farm count while the game
 * starts. Afterwards the step moves through TutorDirector or through the directors on the
 * elevator, storage, shaft and hire panel, which share that one saved number.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "game/game_fixture.h"
#include "game/save/get_save_data.h"
#include "game/services_log.h"
#include "game/tutor/elevator_tutor_director.h"
#include "game/tutor/farm_tutorial_director.h"
#include "game/tutor/storage_tutor_director.h"
#include "game/tutor/tutor_director.h"
#include "game/tutor/tutorial_arrow.h"
#include "game/tutor/ui_manager_tutorial_director.h"

namespace slime {
namespace {

// Farm indices count from 0, while the scene paths used below count from 1: indexFarm 0 stands on
// "Ground/Tile 1". The farms go into the save that Start() reads, so call this first.
void AddFarms(testing::GameFixture& game, int count) {
    for (int i = 0; i < count; ++i) {
        FarmSaveData farm = GetSaveData::GetDefaultFarmSaveData();
        farm.indexFarm = i;
        game.save.farmSaveDatas.push_back(farm);
    }
}

std::vector<std::string> TutorialEvents(testing::GameFixture& game) {
    std::vector<std::string> names;
    // The same event also goes to firebase, so one SDK is picked to list an event once per
    // occurrence. rfind with position 0 matches only at the start of the name, which makes it a
    // prefix test.
    for (const auto& call : testing::AnalyticsCalls(game))
        if (call.value("sdk", "") == "tenjin" && call.value("name", "").rfind("tutorial", 0) == 0)
            names.push_back(call["name"]);
    return names;
}

TEST(TutorDirectorTest, SavesFromBeforeTheTutorialAreNotSentBackThroughIt) {
    // One farm at step 0 moves to 1, because the purchase that the first step asks for is already
    // made. Two or more farms jump to 9 and complete. One farm at step 4 is left alone: a step
    // already under way is not pulled back.
    struct Case {
        int farms, step;
        int expectedStep;
        bool expectedComplete;
    } cases[] = {{0, 0, 0, false}, {1, 0, 1, false}, {2, 0, 9, true}, {5, 0, 9, true}, {1, 4, 4, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("farms " + std::to_string(c.farms) + " step " + std::to_string(c.step));
        testing::GameFixture game;
    game.tutorial = true;
        AddFarms(game, c.farms);
        game.save.tutorData.stepTutor = c.step;
        game.Start();
        EXPECT_EQ(game.Live().tutorData.stepTutor, c.expectedStep);
        EXPECT_EQ(game.Live().tutorData.isCompleteTutor, c.expectedComplete);
        // The stored save is compared too, so a correction held only in memory would fail here.
        EXPECT_EQ(game.OnDisk()->tutorData.stepTutor, c.expectedStep);
    }
}

TEST(TutorDirectorTest, TheLastAdvanceCompletesInItsOwnCommitAndNothingMovesAfter) {
    testing::GameFixture game;
    game.tutorial = true;
    AddFarms(game, 1);
    // Two advances lie between 7 and the final step 9, so the first is an ordinary step and the
    // second is the completing one.
    game.save.tutorData.stepTutor = 7;
    game.Start();
    TutorDirector* director = TutorDirector::Instance.Get();
    ASSERT_NE(director, nullptr);

    director->SetNextStepTutor();
    // TutorialEvents returns the whole history since the start, so the later lists repeat this
    // entry.
    EXPECT_EQ(TutorialEvents(game), (std::vector<std::string>{"tutorial_step"}));
    EXPECT_FALSE(game.Live().tutorData.isCompleteTutor);

    director->SetNextStepTutor();
    std::optional<SaveData> disk = game.OnDisk();
    ASSERT_TRUE(disk);
    EXPECT_EQ(disk->tutorData.stepTutor, 9);
    EXPECT_TRUE(disk->tutorData.isCompleteTutor);  // the same commit as the step
    EXPECT_EQ(TutorialEvents(game), (std::vector<std::string>{"tutorial_step", "tutorial_complete"}));
    // The second tile's buy spot is looked up only after a frame has run following the completion.
    game.Frames(1);
    EXPECT_NE(game.engine->Find("Ground/Tile 2/Buy Farm"), nullptr);

    // An advance past the end must neither raise the step to 10 nor report a second completion.
    director->SetNextStepTutor();
    EXPECT_EQ(game.Live().tutorData.stepTutor, 9);
    EXPECT_EQ(TutorialEvents(game).size(), 2u);
}

TEST(TutorDirectorTest, TheFirstAdvanceBeginsTheTutorial) {
    testing::GameFixture game;
    game.tutorial = true;
    game.Start(false);
    game.Frames(2);
    // Buying the first farm is what moves step 0 to 1, and that single move reports both the
    // beginning and the step.
    game.Tap("Ground/Tile 1/Buy Farm/Gold");
    EXPECT_EQ(game.Live().tutorData.stepTutor, 1);
    EXPECT_EQ(TutorialEvents(game), (std::vector<std::string>{"tutorial_begin", "tutorial_step"}));
    auto steps = testing::CallsOf(testing::AnalyticsCalls(game), "firebase", "tutorial_step");
    ASSERT_EQ(steps.size(), 1u);
    // Searches the serialised call for the step number, whichever key carries it.
    EXPECT_NE(steps[0].dump().find("1"), std::string::npos);
}

TEST(TutorDirectorTest, TwoFarmsCountAsACompletedTutorialForTheSteps) {
    testing::GameFixture game;
    game.tutorial = true;
    AddFarms(game, 2);
    game.save.tutorData.stepTutor = 3;  // flag not set
    game.Start();
    game.Wait(1);  // the transporters come after the first frame
    auto* farm = game.engine->Find("Ground/Tile 1/Mine Shaft 1")->GetComponent<FarmTutorialDirector>();
    ASSERT_NE(farm, nullptr);
    // The largest int32 lies beyond any last step, so a hook asking whether the step is still
    // within its range gets no for an answer.
    EXPECT_EQ(farm->CurrentStep(), std::numeric_limits<int32_t>::max());
    nlohmann::json tutorial = game.State()["tutorial"];
    EXPECT_TRUE(tutorial["arrows"].empty());
    // With the tutorial counted as finished, these objects must exist and be active. Find is
    // tested before activeSelf(), so a missing object fails with its path instead of being
    // dereferenced.
    for (const char* path : {"Elevator/Car", "Storage/Transporter 1", "Ground/Tile 1/Mine Shaft 1/Level",
                             "Ground/Tile 1/Mine Shaft 1/Manager", "Elevator/Level", "UI/SafeArea/Wallet/Shop"})
        EXPECT_TRUE(game.engine->Find(path) && game.engine->Find(path)->activeSelf()) << path;
}

TEST(TutorDirectorTest, FarmsBuiltPastTheTutorialCarryNoArrows) {
    struct Case {
        int farms;
        size_t arrowsPerFarm;
    } cases[] = {{1, 4}, {3, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE("farms " + std::to_string(c.farms));
        testing::GameFixture game;
        game.tutorial = true;
        AddFarms(game, c.farms);
        // One farm at step 6 is still inside the tutorial and keeps its four arrows. Three farms
        // at step 0 count as past it, so their shafts must have none.
        game.save.tutorData.stepTutor = c.farms == 1 ? 6 : 0;
        game.Start();
        for (int i = 1; i <= c.farms; ++i) {
            std::vector<TutorialArrow*> arrows;
            std::string shaft = "Ground/Tile " + std::to_string(i) + "/Mine Shaft " + std::to_string(i);
            game.engine->Find(shaft)->GetComponentsInChildren(arrows);
            EXPECT_EQ(arrows.size(), c.arrowsPerFarm) << shaft;
        }
        EXPECT_NE(game.engine->Find("Elevator/Car/Tutorial Arrow"), nullptr);  // not a farm's
    }
}

// The calls build on each other: the step goes 3, 3, 4, 4, 5, and each expectation relies on the
// step the previous hook left. The elevator asks for a step below 3 and the storage for one up to
// and including 3, so at step 3 only the storage hook advances.
TEST(TutorStepsTest, HooksAdvanceOnlyWhereTheirStepHolds) {
    testing::GameFixture game;
    game.tutorial = true;
    AddFarms(game, 1);
    game.save.tutorData.stepTutor = 3;
    game.Start();
    auto* elevator = game.engine->Find("Elevator")->GetComponent<ElevatorTutorDirector>();
    auto* storage = game.engine->Find("Storage")->GetComponent<StorageTutorDirector>();
    auto* hire = game.engine->Find("UI/SafeArea/Manager")->GetComponent<UIManagerTutorialDirector>();
    auto* farm = game.engine->Find("Ground/Tile 1/Mine Shaft 1")->GetComponent<FarmTutorialDirector>();
    ASSERT_TRUE(elevator && storage && hire && farm);

    elevator->CompleteGoldToHouseElevator();  // its last step is 3: not below it
    EXPECT_EQ(game.Live().tutorData.stepTutor, 3);
    storage->CompleteMoveCharacterToStorage();  // its last step is 3: still on it
    EXPECT_EQ(game.Live().tutorData.stepTutor, 4);
    farm->CharacterCompleteMoveToPaddockTutor();  // past the worker's step
    EXPECT_EQ(game.Live().tutorData.stepTutor, 4);
    hire->ClickToUpgrade();  // a hire moves on at any step
    EXPECT_EQ(game.Live().tutorData.stepTutor, 5);
}

TEST(TutorialArrowTest, ShowingAndHidingAgainKeepsTheFirstSizeAndPlace) {
    testing::GameFixture game;
    game.tutorial = true;
    game.Start();
    GameObject& object = game.engine->Find("Tutor")->AddChild("Arrow");
    object.localPosition = {1, 2, 0};
    object.localScale = {0.5f, 0.5f, 1};
    auto& arrow = object.AddComponent<TutorialArrow>();
    // The waits stop the animation part way. If showing took the current size and place as the
    // resting ones, an error would build up from round to round, which is why the cycle runs three
    // times and compares exactly.
    for (int round = 0; round < 3; ++round) {
        arrow.SetShown(true);
        game.Wait(0.3);
        arrow.SetShown(true);  // already shown: nothing
        game.Wait(0.4);
        arrow.SetShown(false);
        EXPECT_EQ(object.localScale, (Vec3{0.5f, 0.5f, 1}));
        EXPECT_EQ(object.localPosition, (Vec3{1, 2, 0}));
        EXPECT_FALSE(object.activeSelf());
    }
}

}  // namespace
}  // namespace slime
