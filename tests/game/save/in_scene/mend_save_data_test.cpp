// Values that no game reaches are mended at load, each named once; the rest stays.

#include <gtest/gtest.h>

#include <iostream>
#include <sstream>

#include "game/ground/creator_farm_controller.h"
#include "game/save/get_save_data.h"
#include "game/save/mend_save_data.h"
#include "game/save/save_file.h"
#include "game/game_fixture.h"

namespace slime {
namespace {

// Puts values below their floor into the save before the start, then checks the live tree, the
// reported state and the log. Gold and superCash, or the two percent and level fields of the farm,
// show that a mend touches just the faulty field.
TEST(MendSaveDataTest, UnreachableValuesAreMendedOnceEachAndTheRestOfTheTreeStays) {
    std::ostringstream log;
    // The log must be captured before the start, since the mends are reported while the save
    // loads. The old buffer goes back before the expectations, as std::cerr must not keep pointing
    // at a local stream.
    std::streambuf* old = std::cerr.rdbuf(log.rdbuf());
    testing::GameFixture game;
    game.save.allGold = -50;
    game.save.superCash = 7;
    FarmSaveData farm = GetSaveData::GetDefaultFarmSaveData();
    farm.levelFarm = -3;
    farm.farmGoldSecond = -2905;
    farm.percentMiningSpeed = -10;  // a growth percent: kept as it stands
    // The sound farm comes first, so the faulty one has index 1 in the tree but is called "farm 2"
    // in the log, which counts from one.
    game.save.farmSaveDatas = {GetSaveData::GetDefaultFarmSaveData(), farm};
    game.save.storage.totalTransportation = -55.6f;
    game.save.elevatorSaveDate.levelElevator = 0;
    game.save.storage.countTrolleys = -2;
    game.save.buyFarm.priceGoldLast = -1000;
    game.save.buyFarm.minimalPriceGold = -39;
    game.Start();
    std::cerr.rdbuf(old);

    const SaveData& live = game.Live();
    EXPECT_EQ(live.allGold, 0);
    EXPECT_EQ(live.superCash, 7);
    EXPECT_EQ(live.farmSaveDatas[1].levelFarm, 1);
    EXPECT_EQ(live.farmSaveDatas[1].farmGoldSecond, 0);
    EXPECT_EQ(live.farmSaveDatas[1].percentMiningSpeed, -10);
    EXPECT_EQ(live.storage.totalTransportation, 0);
    EXPECT_EQ(live.elevatorSaveDate.levelElevator, 1);
    // The floor depends on the field: levels are raised to 1, while counts and amounts go to 0.
    EXPECT_EQ(live.storage.countTrolleys, 0);
    EXPECT_EQ(live.buyFarm.minimalPriceGold, 0);
    EXPECT_EQ(game.State()["farms"][1]["level"], 1);
    // A negative farm income left unmended could surface as a minus sign in the displayed rate.
    EXPECT_EQ(game.State()["wallet"]["rate"].get<std::string>().find('-'), std::string::npos);

    std::string text = log.str();
    size_t lines = 0;
    for (size_t at = text.find("no game reaches"); at != std::string::npos; at = text.find("no game reaches", at + 1))
        ++lines;
    // Eight fields were set out of range: allGold, levelFarm, farmGoldSecond, totalTransportation,
    // levelElevator, countTrolleys, priceGoldLast and minimalPriceGold. The negative
    // percentMiningSpeed is not among them.
    EXPECT_EQ(lines, 8u) << text;
    EXPECT_NE(text.find("farm 2 levelFarm -3 reads as 1"), std::string::npos) << text;
    EXPECT_NE(text.find("allGold -50 reads as 0"), std::string::npos) << text;
    EXPECT_NE(text.find("farm 2 farmGoldSecond -2905 reads as 0"), std::string::npos) << text;
}

TEST(MendSaveDataTest, ATreeThatAGameCanHoldIsLeftAsItIs) {
    SaveData d = GetSaveData::ResetToDefault();
    d.farmSaveDatas.push_back(GetSaveData::GetDefaultFarmSaveData());
    EXPECT_TRUE(MendSaveData(d).empty());
}

// Subtracting a negative price would add to the balance: 500 - (-100000) gives 100500. Both
// purchases must leave the balances alone and add no farm.
TEST(MendSaveDataTest, APurchaseAtAPriceBelowZeroNeverRaisesTheGold) {
    testing::GameFixture game;
    game.save.allGold = 500;
    game.Start();
    game.engine->FindComponent<CreatorFarmController>()->BuyFarmGold(BigInteger(-100000));
    game.engine->FindComponent<CreatorFarmController>()->BuyFarmSuperCash(BigInteger(-100000));
    EXPECT_EQ(game.Live().allGold, 500);
    EXPECT_EQ(game.Live().superCash, 0);
    EXPECT_TRUE(game.Live().farmSaveDatas.empty());
}

// A file is refused for its amounts only when the game could not save them again.
TEST(MendSaveDataTest, AmountsTooLargeToSaveAgainRefuseTheFileInOneLine) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("slimemine-amounts-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // Half the limit in bytes, divided by 4 bytes per word and by 3, gives a sixth of the limit;
    // the + 1 makes up for integer division rounding down.
    const std::vector<uint32_t> words((kMaxSaveFileBytes / 2) / 4 / 3 + 1, 0x12345678u);
    SaveData d = GetSaveData::ResetToDefault();
    d.allGold = BigInteger::FromSignAndWords(1, words);  // a sixth of the limit: loads
    ASSERT_TRUE(WriteFileAtomically(dir / "a.dat", WriteSaveData(d)));
    std::string error;
    auto back = LoadSaveFile(dir / "a.dat", &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->allGold, d.allGold);

    // The same words in seven amounts, as a file whose amounts share one digit
    // array reads: saved again, each stands on its own.
    SaveData big = d;
    // Six more copies join allGold, so seven sixths of the limit are needed once each amount is
    // counted separately.
    big.superCash = big.elevatorSaveDate.load = big.storage.trolleyCargo = big.barrier.priceBarrier =
        big.buyFarm.priceGold = big.buyFarm.priceGoldLast = d.allGold;
    EXPECT_GT(AmountBytes(big), kMaxSaveFileBytes);
    auto why = AmountsTooLargeToSave(big);
    ASSERT_TRUE(why);
    EXPECT_NE(why->find("more than a save file may hold"), std::string::npos) << *why;
    EXPECT_FALSE(AmountsTooLargeToSave(d));
    fs::remove_all(dir);
}

}  // namespace
}  // namespace slime
