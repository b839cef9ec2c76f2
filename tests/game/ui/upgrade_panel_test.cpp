// The upgrade panel in the running game: opened from the level signs, its
// prices and counts, one purchase per press, and what a purchase changes.

#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "game/analytics/recording_analytics_facade.h"
#include "game/core/numbers/math_vuruz_izad.h"
#include "game/elevator/elevator.h"
#include "game/farm/farm.h"
#include "game/farm/farm_controller.h"
#include "game/game_fixture.h"
#include "../manager/manager_fixture.h"
#include "game/ui/upgrade/ui_upgrade.h"
#include "game/ui/upgrade/upgrade_math.h"

namespace slime {
namespace {

using testing::GameFixture;

constexpr const char* kBody = "UI/Upgrade/Panel/Body";

// Starts a game with default farms and works the panel as a player would, by taps on scene paths.
// The panel is read back from the game's state, which is null for it while it is closed, and
// purchases are checked in the live save.
class UpgradePanel : public ::testing::Test {
protected:
    GameFixture game;

    // Farms and gold go into the save before the start. The default 110 gold is too little for the
    // elevator's first price of 1238.
    void StartWithFarms(int count, int gold = 110) {
        for (int i = 0; i < count; ++i) {
            game.save.farmSaveDatas.push_back(GetSaveData::GetDefaultFarmSaveData());
            // The default records are all alike, so each needs its own index set.
            game.save.farmSaveDatas.back().indexFarm = i;
        }
        game.save.allGold = gold;
        game.Start();
    }
    // Looks the record up on every call. A reference kept by a test would dangle once the farm
    // list grows and moves.
    FarmSaveData& FarmRecord(int i = 0) { return game.Live().farmSaveDatas.at(size_t(i)); }
    nlohmann::json Panel() { return game.State()["upgradePanel"]; }
    // Counts farms from 1, as the scene names do, while FarmRecord counts from 0: OpenFarm(2)
    // shows FarmRecord(1).
    void OpenFarm(int k) {
        game.Tap("Ground/Tile " + std::to_string(k) + "/Mine Shaft " + std::to_string(k) + "/Level");
        game.Wait(0.6);  // the sign's press, then the scale-in
    }
    // No wait is needed: the new count and price can be read straight after the tap.
    void Choose(const std::string& caption) {
        game.Tap(std::string(kBody) + "/Count/" + caption);
    }
    void Buy() {
        game.Tap(std::string(kBody) + "/Buy");
        game.Wait(0.35);  // the press animation
    }
    std::string RowIncrease(int row) { return Panel()["rows"][size_t(row)]["increase"]; }
};

TEST_F(UpgradePanel, ElevatorDefaultRecordShowsTheLoadIncreaseForOneAndTenLevelsAndTheDiscountedPrice) {
    StartWithFarms(1);
    game.Tap("Elevator/Level");
    game.Wait(0.6);
    auto panel = Panel();
    ASSERT_TRUE(panel.is_object());
    EXPECT_EQ(panel["area"], "Elevator");
    EXPECT_EQ(panel["title"], "Elevator Level 1");
    EXPECT_EQ(panel["rows"].size(), 4u);
    EXPECT_EQ(panel["rows"][1]["label"], "Load");
    EXPECT_EQ(panel["rows"][1]["current"], "600/s");
    EXPECT_EQ(RowIncrease(1), "+66/s");
    // 1250 less one percent, with no price manager running.
    EXPECT_EQ(panel["price"], "1238");
    EXPECT_EQ(panel["buyable"], false);  // 110 gold
    Choose("x10");
    // Ten levels compound: 600 grows to 1703 at 11 percent a level, an increase of 1103 and not
    // ten times 66. The same formatter as the game's is used, so the test does not fix how the
    // number is shortened.
    EXPECT_EQ(RowIncrease(1), "+" + MathVuruzIzad::ReturnProcessedNumber(BigInteger(1103)) + "/s");
    EXPECT_EQ(Panel()["caption"], "x10");
    EXPECT_EQ(Panel()["count"], 10);
}

TEST_F(UpgradePanel, MaxBuysWhatTheGoldPaysAndTheStoredPriceCompounds) {
    // 500 gold pays for 120 + 144 + 172 = 436; the next level at 207 would bring the total to 643.
    StartWithFarms(1, 500);
    FarmRecord().priceUpgradeFarm = 100;
    FarmRecord().percentPriceUpgradeFarm = 20;
    auto log = std::make_shared<AnalyticsLog>();
    // In place before the purchase, so that its event reaches the log. The log is shared with the
    // recording facade and can still be read here afterwards.
    ScopedAnalyticsProviders providers({RecordingAnalyticsFacade::Factory(log)});
    OpenFarm(1);
    Choose("Max");
    EXPECT_EQ(Panel()["count"], 3);
    EXPECT_EQ(Panel()["price"], "432");  // 120 + 144 + 172 = 436, less one percent
    EXPECT_EQ(Panel()["buyable"], true);
    Buy();
    EXPECT_EQ(game.Live().allGold, 500 - 432);
    EXPECT_EQ(FarmRecord().levelFarm, 4);
    // The stored price is the old one plus the last level's term, 100 + 172 = 272, not the total
    // that was paid.
    EXPECT_EQ(FarmRecord().priceUpgradeFarm, 272);
    auto upgrade = std::find_if(log->events.begin(), log->events.end(),
                                [](const TrackedEvent& e) { return e.name == "mine_upgrade"; });
    ASSERT_NE(upgrade, log->events.end());
    EXPECT_NE(upgrade->Find("new_level"), nullptr);
    // Rebuilt at once on the one-level choice, at the new price.
    auto panel = Panel();
    EXPECT_EQ(panel["title"], "Mine Shaft 1 Level 4");
    EXPECT_EQ(panel["caption"], "x1");
    EXPECT_EQ(panel["count"], 1);
    EXPECT_EQ(panel["price"], "270");  // 272 - 2
}

TEST_F(UpgradePanel, AOneLevelPurchaseRaisesPriceAndFiguresAndTheNextTripCarriesMore) {
    StartWithFarms(1, 1000);
    FarmRecord().priceUpgradeFarm = 100;
    OpenFarm(1);
    Buy();
    // One level adds its term of 120 to the stored price of 100. The purchase itself was charged
    // from the stored price: 100 less one percent is 99.
    EXPECT_EQ(FarmRecord().priceUpgradeFarm, 220);
    EXPECT_EQ(FarmRecord().workerCapacity, 22);  // 20 * 112 / 100
    EXPECT_EQ(game.Live().allGold, 1000 - 99);
    // The test has flushed nothing itself, so the purchase must have written the save.
    EXPECT_EQ(game.OnDisk()->farmSaveDatas.at(0).workerCapacity, 22);  // committed
    game.Tap(std::string(kBody) + "/Close");
    game.Wait(0.35);
    EXPECT_TRUE(Panel().is_null());
    game.Tap("Ground/Tile 1/Mine Shaft 1/Worker 1");
    game.Wait(6);
    // Exactly one full load at the new capacity, which shows that the worker in the world uses the
    // raised figure and not the one it started with.
    EXPECT_EQ(game.State()["farms"][0]["stock"], "22");
}

TEST_F(UpgradePanel, OnePurchasePerPressAndTheGoldIsCheckedAgainWhenItActs) {
    StartWithFarms(1, 1000);
    FarmRecord().priceUpgradeFarm = 100;
    OpenFarm(1);
    // A second tap during the press animation buys nothing more.
    game.Tap(std::string(kBody) + "/Buy");
    game.Tap(std::string(kBody) + "/Buy");
    game.Tap(std::string(kBody) + "/Count/Max");  // the selector waits as well
    game.Wait(0.35);
    EXPECT_EQ(FarmRecord().levelFarm, 2);
    // Only one purchase was charged: 1000 - 99 = 901.
    EXPECT_EQ(game.Live().allGold, 901);
    // Gold spent elsewhere during the press: the purchase does not run, gold stays above 0.
    game.Tap(std::string(kBody) + "/Buy");
    // Taken away between the tap and the end of the press animation. The button was buyable when
    // tapped, so only a second check at the moment of purchase can stop it: 50 does not cover the
    // price, now stored as 220.
    game.Live().allGold = 50;
    game.Wait(0.35);
    EXPECT_EQ(FarmRecord().levelFarm, 2);
    EXPECT_EQ(game.Live().allGold, 50);
    EXPECT_EQ(Panel()["buyable"], false);
}

TEST_F(UpgradePanel, MilestonesAddMinersAndTheBarsCountTowardsThem) {
    StartWithFarms(1, 100000);
    FarmRecord().levelFarm = 9;
    FarmRecord().priceUpgradeFarm = 10;
    OpenFarm(1);
    EXPECT_EQ(RowIncrease(1), "+1");  // Miners
    // A full bar is 400 wide. Nine of the ten levels to the first boost are done, which gives 360.
    EXPECT_FLOAT_EQ(Panel()["barCurrent"].get<float>(), 400.f * 9 / 10);
    EXPECT_EQ(Panel()["nextBoost"], 10);
    Buy();
    EXPECT_EQ(FarmRecord().countFarmCharacter, 2);
    EXPECT_FLOAT_EQ(FarmRecord().speedMoveCharacter, 3.0f);
    EXPECT_EQ(RowIncrease(1), "+0");  // at level 10 the next level adds none
    EXPECT_EQ(Panel()["nextBoost"], 50);

    game.Tap(std::string(kBody) + "/Close");
    // Changed while the panel is closing, so that the next opening reads the new level from the
    // record.
    FarmRecord().levelFarm = 60;
    // With no gold the larger counts can still be chosen and previewed; only buying depends on it.
    game.Live().allGold = 0;
    game.Wait(0.35);
    OpenFarm(1);
    // The bar counts from the last boost, not from zero: level 60 is 10 past the boost at 50, so
    // it is 40 wide.
    EXPECT_FLOAT_EQ(Panel()["barCurrent"].get<float>(), 400.f * 10 / 100);
    Choose("x50");
    // Fifty levels more make 110, which is 60 past the boost at 50: 240 wide.
    EXPECT_FLOAT_EQ(Panel()["barPrediction"].get<float>(), 400.f * 60 / 100);
    // At the last milestone and beyond: both bars full, no caption.
    game.Tap(std::string(kBody) + "/Close");
    FarmRecord().levelFarm = 400;
    game.Wait(0.35);
    OpenFarm(1);
    EXPECT_TRUE(Panel()["nextBoost"].is_null());
    EXPECT_FLOAT_EQ(Panel()["barCurrent"].get<float>(), 400.f);
    EXPECT_FLOAT_EQ(Panel()["barPrediction"].get<float>(), 400.f);
    EXPECT_EQ(game.engine->Find(std::string(kBody) + "/NextBoost")->activeSelf(), false);
}

TEST_F(UpgradePanel, ThePanelKeepsItsFarmByIndexWhileTheFarmListGrows) {
    StartWithFarms(2, 100000);
    OpenFarm(2);
    // The panel remembers the farm's place in the list, which starts at 0, while its title counts
    // from 1.
    EXPECT_EQ(Panel()["farm"], 1);
    EXPECT_EQ(Panel()["title"], "Mine Shaft 2 Level 1");
    // Opening again while open starts from fresh rows.
    game.engine->FindComponent<UIUpgrade>()->OpenUpgrade(TypeUpgrade::Farm);
    EXPECT_EQ(Panel()["rows"].size(), 5u);
    // The scene's own rows are counted after a frame, to show that the second opening has not left
    // the first one's rows beside its own.
    game.Frames(1);
    EXPECT_EQ(game.engine->Find(std::string(kBody) + "/Rows")->children().size(), 5u);
    // A farm bought while the panel is open moves the list; the panel still shows farm 2.
    auto& farms = game.Live().farmSaveDatas;
    farms.shrink_to_fit();  // full, so the next record moves the list
    farms.push_back(GetSaveData::GetDefaultFarmSaveData());
    farms.back().indexFarm = 2;
    Buy();
    // The purchase went to the farm at index 1 in the moved list, and its neighbour stayed as it
    // was.
    EXPECT_EQ(game.Live().farmSaveDatas.at(1).levelFarm, 2);
    EXPECT_EQ(game.Live().farmSaveDatas.at(0).levelFarm, 1);
    // Its record gone: the panel closes at the next commit.
    game.Live().farmSaveDatas.resize(1);
    // The commit alone closes the panel; no frame has to run in between.
    game.engine->FindComponent<SaveDirector>()->ChangeUpdateSaveData();
    EXPECT_TRUE(Panel().is_null());
}

TEST_F(UpgradePanel, ElevatorTenLevelsAndMaxRaiseTheCarsLoadAndSpeedInTheWorld) {
    StartWithFarms(1, 0);
    game.Live().allGold = *BigInteger::Parse("100000000");
    Farm& farm = *game.engine->FindComponent<FarmController>()->farms().at(0).Get();
    // Far more stock than the car can carry, so that its cargo is limited by its load and not by
    // what the farm holds.
    farm.SetCountFarm(*BigInteger::Parse("1000000000000"), false);
    game.Tap("Elevator/Level");
    game.Wait(0.6);
    Choose("x10");
    Buy();
    EXPECT_EQ(game.Live().elevatorSaveDate.load, 1703);
    EXPECT_EQ(game.Live().elevatorSaveDate.levelElevator, 11);
    float speed10 = game.Live().elevatorSaveDate.speedMoveElevator;
    EXPECT_GT(speed10, 8.0f);
    Choose("Max");
    // Read before buying, because a purchase puts the panel back on the one-level choice.
    int max = Panel()["count"];
    EXPECT_GT(max, 10);
    Buy();
    EXPECT_EQ(game.Live().elevatorSaveDate.levelElevator, 11 + max);
    EXPECT_GT(game.Live().elevatorSaveDate.speedMoveElevator, speed10);
    BigInteger load = game.Live().elevatorSaveDate.load;
    game.Tap(std::string(kBody) + "/Close");
    game.Wait(0.35);
    // The car takes a full new load from the farm on its next trip.
    game.Tap("Elevator/Car");
    // Runs frame by frame until the car starts up with its cargo, and gives up after 1,200 frames
    // so that a car that never leaves fails the check below and does not hang the test.
    for (int i = 0; i < 60 * 20 && game.State()["elevator"]["phase"] != "up"; ++i) game.Frames(1);
    EXPECT_EQ(game.State()["elevator"]["cargo"], load.ToString());
}

TEST_F(UpgradePanel, DraggingTheKnobChoosesTheLabelNearestTheFinger) {
    StartWithFarms(1, 1000);
    OpenFarm(1);
    GameObject* knob = game.engine->Find(std::string(kBody) + "/Count/Knob");
    ASSERT_NE(knob, nullptr);
    // Measured anew for each drag, since the knob has moved to its label after the one before.
    auto centre = [&] {
        Rect r = knob->GetComponent<UIRect>()->ScreenRect();  // 720 x 1280: screen pixels are reference pixels
        return Vec2{r.x + r.w / 2, r.y + r.h / 2};
    };
    auto drag = [&](float dx) {
        Vec2 from = centre();
        game.Do("drag " + std::to_string(from.x) + " " + std::to_string(from.y) + " " + std::to_string(from.x + dx) +
                " " + std::to_string(from.y) + " 0.3");
    };
    drag(20);  // not past the half-way point to x10: still one level
    EXPECT_EQ(Panel()["caption"], "x1");
    EXPECT_EQ(Panel()["count"], 1);
    // Labels stand about 140 pixels apart, so 280 goes from x1 past x10 to x50. It also shows that
    // the short drag before let the knob fall back to x1.
    drag(280);  // two labels on
    EXPECT_EQ(Panel()["caption"], "x50");
    EXPECT_EQ(Panel()["count"], 50);
    drag(10);  // pressed where it stands, a small move keeps it there
    EXPECT_EQ(Panel()["caption"], "x50");
    drag(-140);
    EXPECT_EQ(Panel()["caption"], "x10");
    EXPECT_EQ(Panel()["count"], 10);
}

TEST_F(UpgradePanel, ARunningElevatorPriceManagerLowersOnlyTheElevatorsPrice) {
    using K = TypeContainerManagerEffect;
    // The manager is saved before the start but lowers prices only once it is activated in the
    // running game.
    game.save.managerElevator.managers.push_back(
        testing::MakeManager(TypeManager::ElevatorManager, K::AllPriceUpgrade, TypeContainerManager::Senior));
    StartWithFarms(1);
    testing::Activate(game, {TypeManager::ElevatorManager, 0});
    // Read from the live save after activation, so the expected price follows whatever factor this
    // manager carries.
    float factor = game.Live().managerElevator.managers[0].countFactorEffect;
    // Closes the panel again before returning the price, so that the next sign can be tapped.
    auto open = [&](const std::string& sign) {
        game.Tap(sign);
        game.Wait(0.6);
        std::string price = Panel()["price"];
        game.Tap(std::string(kBody) + "/Close");
        game.Wait(0.35);
        return price;
    };
    EXPECT_EQ(open("Elevator/Level"), DiscountedPrice(1250, factor).ToString());
    // Guards the check above: if the factor were 1, the price would be 1238 with or without the
    // manager and would prove nothing.
    EXPECT_NE(open("Elevator/Level"), "1238");
    EXPECT_EQ(open("Storage/Level"), "1238");
    // Storage and farm keep the plain one percent, so the elevator manager's factor must not reach
    // the other areas.
    EXPECT_EQ(open("Ground/Tile 1/Mine Shaft 1/Level"),
              DiscountedPrice(game.Live().farmSaveDatas[0].priceUpgradeFarm, 1).ToString());
}

}  // namespace
}  // namespace slime
