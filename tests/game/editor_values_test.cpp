/*
 * Checks that numbers in the shipped JSON files reach the live components of a started game. Each
 * row of a table pairs a file and a JSON pointer with two readers, one for the component in the
 * scene and one for a freshly constructed component. The shared helper starts a game with one
 * default farm, then compares the live value with the file, after making sure that the file
 * differs from the constructed default. The table is split in two because some components are
 * looked up in a game with the tutorial on.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <stdexcept>
#include <typeinfo>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/elevator/elevator.h"
#include "game/elevator/elevator_controller.h"
#include "game/farm/farm_character.h"
#include "game/farm/farm_character_controller.h"
#include "game/game_fixture.h"
#include "game/manager/manager_icon_indicator.h"
#include "game/tutor/farm_tutorial_director.h"
#include "game/tutor/manager_tutorial_controller.h"

namespace slime {
namespace {

// The value at `pointer` in the shipped assets/`file`.
float Shipped(const char* file, const char* pointer) {
    // A missing key or a value that is no number throws here, so a renamed entry fails the test
    // instead of comparing as zero.
    nlohmann::json json = nlohmann::json::parse(std::ifstream(SLIMEMINE_SOURCE_DIR "/assets/" + std::string(file)));
    return json.at(nlohmann::json::json_pointer(pointer)).get<float>();
}

// A value the shipped data sets apart from the component's declared default,
// so that only a value read from the data passes.
struct Case {
    const char* file;
    const char* pointer;
    // Called only after the game has started, since it looks the component up in the scene.
    std::function<float(Engine&)> live;
    // Builds a new component outside any scene, so it yields the value in force before data is
    // applied.
    std::function<float()> declared;
};

template <class T>
T& Find(Engine& engine) {
    // A gtest ASSERT cannot be used in a function that returns a value, so a missing component
    // throws; gtest reports that as a failure of the test.
    T* found = engine.FindComponent<T>();
    if (!found) throw std::runtime_error(std::string("no ") + typeid(T).name() + " in the scene");
    return *found;
}

void ExpectShippedValues(bool tutorial, const std::vector<Case>& cases) {
    testing::GameFixture game;
    // The tutorial flag and the farm record must be in place before Start, which builds the game
    // from them.
    game.tutorial = tutorial;
    game.save.farmSaveDatas.push_back(GetSaveData::GetDefaultFarmSaveData());
    game.Start();
    game.Wait(1);  // the workers are made in the first frames
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + c.pointer);
        // If the file held the same number as the default, the next check would pass even with the
        // data never read. Changing a shipped value to its default therefore fails here and ends
        // the remaining rows of this call.
        ASSERT_NE(c.declared(), Shipped(c.file, c.pointer));
        EXPECT_FLOAT_EQ(c.live(*game.engine), Shipped(c.file, c.pointer));
    }
}

// Each component gets its editor values from its node of the shipped data,
// also the copies a template makes (workers, tutorial steps on every farm).
TEST(EditorValuesTest, TheShippedDataReachesTheComponentsAndTheirCopies) {
    ExpectShippedValues(false, {
        {"elevator.json", "/_distanceCompartment", [](Engine& e) { return Find<ElevatorController>(e)._distanceCompartment; },
         [] { return ElevatorController{}._distanceCompartment; }},
        {"elevator.json", "/car/_timeUnload", [](Engine& e) { return Find<Elevator>(e)._timeUnload; },
         [] { return Elevator{}._timeUnload; }},
        {"farm.json", "/worker/_timeAttackCharacterPortal",
         [](Engine& e) { return Find<FarmCharacter>(e)._timeAttackCharacterPortal; },
         [] { return FarmCharacter{}._timeAttackCharacterPortal; }},
        {"farm.json", "/worker/_timeAttackCharacterPaddock",
         [](Engine& e) { return Find<FarmCharacter>(e)._timeAttackCharacterPaddock; },
         [] { return FarmCharacter{}._timeAttackCharacterPaddock; }},
        {"farm.json", "/shaft/_standStep/0", [](Engine& e) { return Find<FarmCharacterController>(e)._standStep.x; },
         [] { return FarmCharacterController{}._standStep.x; }},
        {"manager.json", "/seat/icon/_localPositionActivate/1",
         [](Engine& e) { return Find<ManagerIconIndicator>(e)._localPositionActivate.y; },
         [] { return ManagerIconIndicator{}._localPositionActivate.y; }},
    });
    // A second game, this time with the tutorial on. The step values are cast to float because the
    // table's readers all return float.
    ExpectShippedValues(true, {
        {"tutor.json", "/farm/_stepCompleteCurrentTutorDirector",
         [](Engine& e) { return float(Find<FarmTutorialDirector>(e)._stepCompleteCurrentTutorDirector); },
         [] { return float(FarmTutorialDirector{}._stepCompleteCurrentTutorDirector); }},
        {"tutor.json", "/managerSeat/_stepCompleteCurrentTutorDirector",
         [](Engine& e) { return float(Find<ManagerTutorialController>(e)._stepCompleteCurrentTutorDirector); },
         [] { return float(ManagerTutorialController{}._stepCompleteCurrentTutorDirector); }},
    });
}

}  // namespace
}  // namespace slime
