/*
 * Checks the wallet header: the gold-per-second rate, and the texts that show rate, gold and super
 * cash. Most tests start a game fixture, change its live save or game state and read the result
 * back from the scene by object path. The rate table instead calls the static rate function on
 * save data built by hand, so it needs no running game.
 */
#include <gtest/gtest.h>

#include "engine/ui.h"
#include "game/core/base/game_state.h"
#include "game/game_fixture.h"
#include "game/ui/ui_wallet.h"

namespace slime {
namespace {

// Failed lookups come back as a marker holding the path, so a comparison fails with a readable
// message instead of dereferencing null.
std::string Text(testing::GameFixture& game, const std::string& path) {
    GameObject* object = game.engine->Find(path);
    if (!object) return "<missing " + path + ">";
    auto* text = object->GetComponent<UIText>();
    return text ? text->text : "<no text at " + path + ">";
}

TEST(WalletTest, TheRateIsStorageAndElevatorWithoutAFarmAndGrowsWithEachFarm) {
    testing::GameFixture game;
    game.Start();
    EXPECT_EQ(game.State()["wallet"]["rate"], "92");
    EXPECT_EQ(Text(game, "UI/SafeArea/Wallet/GoldSecond/Text"), "92/s");
    EXPECT_EQ(Text(game, "UI/SafeArea/Wallet/Gold/Text"), "110");
    EXPECT_EQ(Text(game, "UI/SafeArea/Wallet/SuperCash/Text"), "0");
    // Fatal on null, because the next line dereferences the instance.
    ASSERT_NE(UIWallet::Instance.Get(), nullptr);
    EXPECT_EQ(UIWallet::Instance->GetGoldToSecond(), 92);
}

TEST(WalletTest, RateTable) {
    struct Case {
        int farms;
        float storage;
        int elevator;
        float boost;
        int expected;
    };
    const Case cases[] = {
        {0, 55.6f, 37, 1, 92},   // the storage's float is truncated
        {1, 55.6f, 37, 1, 95},   // the default farm adds 3
        {3, 55.6f, 37, 1, 101},
        {1, 55.6f, 37, 5, 475},  // two boosts of 2 and 3
        {1, 55.6f, 37, 2.5f, 190},  // a factor of 2.5 multiplies by 2
        {0, 0.99f, 0, 1, 0},
    };
    for (const Case& c : cases) {
        // Each case starts from fresh defaults, so farms don't add up across cases. With three
        // farms, 55 + 37 + 3 * 3 gives 101.
        SaveData data = GetSaveData::ResetToDefault();
        for (int i = 0; i < c.farms; ++i) data.farmSaveDatas.push_back(GetSaveData::GetDefaultFarmSaveData());
        data.storage.totalTransportation = c.storage;
        data.elevatorSaveDate.totalTransportation = c.elevator;
        EXPECT_EQ(UIWallet::GoldToSecond(data, c.boost), c.expected)
            << c.farms << " farms, boost " << c.boost;
    }
}

TEST(WalletTest, TextsFollowEveryCommit) {
    testing::GameFixture game;
    // Added before Start, so the first rate shown already counts the farm: 92 + 3 = 95.
    game.save.farmSaveDatas.push_back(GetSaveData::GetDefaultFarmSaveData());
    game.Start();
    EXPECT_EQ(game.State()["wallet"]["rate"], "95");
    game.Live().allGold = 1500;
    game.Live().superCash = 1234567;
    game.engine->FindComponent<SaveDirector>()->ChangeUpdateSaveData();
    // Income rolls the gold up: on its way, never past it, there after half a second.
    game.Wait(0.1);
    // After 0.1 s the gold must have left 110 without having reached 1.5k, while super cash
    // already shows its final value.
    std::string rolling = Text(game, "UI/SafeArea/Wallet/Gold/Text");
    EXPECT_NE(rolling, "110");
    EXPECT_NE(rolling, "1.5k");
    EXPECT_EQ(Text(game, "UI/SafeArea/Wallet/SuperCash/Text"), "1.23m");
    game.Wait(0.5);
    EXPECT_EQ(Text(game, "UI/SafeArea/Wallet/Gold/Text"), "1.5k");
    // A purchase shows the lower balance at once.
    game.Live().allGold = 40;
    game.engine->FindComponent<SaveDirector>()->ChangeUpdateSaveData();
    // No Wait comes before this check, so a lowered balance that rolled down would fail it.
    EXPECT_EQ(Text(game, "UI/SafeArea/Wallet/Gold/Text"), "40");
}

TEST(WalletTest, TheShopHidesTheRateOnlyWhileItIsOpen) {
    testing::GameFixture game;
    game.Start();
    auto* director = game.engine->registry().Resolve<GameStateDirector>();
    GameObject* rate = game.engine->Find("UI/SafeArea/Wallet/GoldSecond");
    GameObject* gold = game.engine->Find("UI/SafeArea/Wallet/Gold");
    director->SetGameState(GameState::OpenShop);
    EXPECT_FALSE(rate->activeSelf());
    // Checked through the hierarchy, so hiding the whole wallet instead of just the rate would
    // fail here.
    EXPECT_TRUE(gold->activeInHierarchy());
    director->SetGameState(GameState::ClosedShop);
    EXPECT_TRUE(rate->activeSelf());
}

}  // namespace
}  // namespace slime
