/*
 * Runs the shop window and the test store behind it in a whole game, and checks what each purchase
 * leaves in the live save. The fixture adds one farm per mining speed before the start, because
 * the gold packs are sized from them, then runs two frames for the store's answer. Purchases come
 * either from taps on a row, with the shop open, or straight from the store, which also works with
 * it closed. Failures and restores are read from the captured diagnostics. The last test starts
 * its own game and answers the store's confirmation question once each way.
 */
#include <gtest/gtest.h>

#include "engine/ui.h"
#include "game/core/base/game_state.h"
#include "game/game_fixture.h"
#include "game/ui/iap.h"
#include "game/ui/ui_shop.h"
#include "services/diagnostics.h"
#include "services/local_store.h"
#include "services/outside_services.h"

namespace slime {
namespace {

const std::string kShop = "UI/SafeArea/ShopPanel/Body/";

struct ShopTest : ::testing::Test {
    testing::GameFixture game;
    // Must exist before the game starts: the store's "OnInitialized: PASS" is logged during
    // start-up, and a test looks for it here.
    ScopedDiagnostics diagnostics;

    void StartWithSpeeds(std::initializer_list<int> speeds) {
        for (int speed : speeds) {
            FarmSaveData farm = GetSaveData::GetDefaultFarmSaveData();
            farm.miningSpeed = speed;
            game.save.farmSaveDatas.push_back(farm);
        }
        game.Start();
        game.Frames(2);  // the store answers on the main loop
    }
    UIShop& Shop() { return *game.engine->FindComponent<UIShop>(); }
    LocalStore& Store() { return *OutsideServices::Of(*game.engine).localStore; }
    void Open() {
        game.Tap("UI/SafeArea/Wallet/Shop");
        game.Wait(0.3);
    }
    // Reads the button's state without pressing it, so a refused pack can be checked without a
    // purchase.
    bool BuyOffered(const std::string& row) {
        return game.engine->Find(kShop + row + "/Buy")->GetComponent<UIButton>()->interactable;
    }
    void Buy(const std::string& row) {
        game.Tap(kShop + row + "/Buy");
        game.Wait(0.3);
    }
};

TEST_F(ShopTest, GoldPacksAreTenFiftyAndAHundredUnitsOfAMinutesMining) {
    // The two speeds add up to 60, one whole unit, so the packs hold 10, 50 and 100.
    StartWithSpeeds({5, 55});
    Open();
    auto shop = game.State()["shop"];
    EXPECT_EQ(shop["packs"], (nlohmann::json{"10", "50", "100"}));
    EXPECT_EQ(shop["gameState"], "OpenShop");
    EXPECT_EQ(game.engine->Find(kShop + "Gold x50/Amount")->GetComponent<UIText>()->text, "50");
    EXPECT_EQ(game.engine->Find(kShop + "Gold x10/Buy/Price")->GetComponent<UIText>()->text, "€0.99");
    EXPECT_FALSE(game.engine->Find("UI/SafeArea/Wallet/GoldSecond")->activeSelf()) << "the rate hides while open";
    // The pack is measured as a difference, so the gold the game starts with does not matter.
    BigInteger before = game.Live().allGold;
    Buy("Gold x100");
    EXPECT_EQ(game.Live().allGold - before, 100);
    game.Tap(kShop + "Close");
    game.Wait(0.3);
    EXPECT_EQ(game.State()["shop"]["gameState"], "ClosedShop");
    EXPECT_TRUE(game.engine->Find("UI/SafeArea/Wallet/GoldSecond")->activeSelf());
}

TEST_F(ShopTest, AGoldPackWorthNothingCannotBeBought) {
    // One below the 60 of the other tests: the unit comes to 0, not to a fraction, and so does
    // each pack.
    StartWithSpeeds({59});
    Open();
    EXPECT_EQ(game.State()["shop"]["packs"], (nlohmann::json{"0", "0", "0"}));
    for (const char* row : {"Gold x10", "Gold x50", "Gold x100"}) EXPECT_FALSE(BuyOffered(row)) << row;
    EXPECT_TRUE(BuyOffered("Super cash 100"));
}

TEST_F(ShopTest, EachPurchaseIsGrantedOnceWhetherOrNotTheShopIsOpen) {
    StartWithSpeeds({5, 55});
    Open();
    Buy("Super cash 200");
    // The same product bought again is a new transaction and pays again: 200 + 200 = 400. Only a
    // repeated transaction is held back, as a later test shows.
    Buy("Super cash 200");
    EXPECT_EQ(game.Live().superCash, 400);
    // The shop closed: a purchase that completes now is still granted, once.
    Shop().ClosedShop();
    Store().InitiatePurchase("quorvel.kelvadon.addsupercash100");
    game.Frames(3);
    EXPECT_EQ(game.Live().superCash, 500);
    // No ads sets its flag and nothing else.
    BigInteger gold = game.Live().allGold;
    Store().InitiatePurchase("quorvel.kelvadon.notadsnew");
    game.Frames(2);
    EXPECT_TRUE(game.Live().notADS);
    EXPECT_EQ(game.Live().superCash, 500);
    EXPECT_EQ(game.Live().allGold, gold);
}

TEST_F(ShopTest, FailuresAndRestoreAreOnlyLogged) {
    StartWithSpeeds({5, 55});
    EXPECT_TRUE(diagnostics.Contains("OnInitialized: PASS"));
    Open();
    Buy("Super cash 2000");  // the product the test store is set to fail
    game.Frames(2);
    EXPECT_EQ(game.Live().superCash, 0);
    EXPECT_TRUE(diagnostics.Contains(
        "OnPurchaseFailed: FAIL. Product: 'quorvel.kelvadon.addsupercash2000', PurchaseFailureReason: PaymentDeclined"));
    game.Tap(kShop + "Restore");
    game.Wait(0.3);
    EXPECT_TRUE(diagnostics.Contains("RestorePurchases FAIL. Not supported on this platform. Current = LinuxPlayer"));
}

TEST_F(ShopTest, ATransactionOfferedAgainIsNotPaidAgainAndRestoreRunsOnApplePlatforms) {
    StartWithSpeeds({5, 55});
    IAP& iap = *game.engine->FindComponent<IAP>();
    // Both calls carry the same transaction id. The second is still answered with Complete but
    // adds nothing, so the balance is 100 and not 200.
    PurchaseEventArgs args{*Store().FindProduct("quorvel.kelvadon.addsupercash100"), "offered-twice"};
    EXPECT_EQ(iap.ProcessPurchase(args), PurchaseProcessingResult::Complete);
    EXPECT_EQ(iap.ProcessPurchase(args), PurchaseProcessingResult::Complete);
    EXPECT_EQ(game.Live().superCash, 100);

    // Set before the restore, since under the default LinuxPlayer the same request only logs that
    // it is not supported.
    Store().SetPlatform("IPhonePlayer");
    iap.RestorePurchases();
    game.Frames(2);
    EXPECT_TRUE(diagnostics.Contains("RestorePurchases started ..."));
    EXPECT_TRUE(diagnostics.Contains(
        "RestorePurchases continuing: True. If no further messages, no purchases available to restore."));
}

TEST(ShopWindow, APurchaseWaitsForTheTestStoreQuestion) {
    ScopedDiagnostics diagnostics;
    testing::GameFixture game;
    // Starts from zero so that the balances below are exactly what the store granted.
    game.save.superCash = 0;
    game.Start();
    game.Frames(2);
    LocalStore& store = *OutsideServices::Of(*game.engine).localStore;
    // Has to be on before the purchase begins; otherwise there is no question to answer.
    store.SetAskConfirmation(true);
    store.InitiatePurchase("quorvel.kelvadon.addsupercash100");
    game.Frames(1);
    EXPECT_TRUE(game.engine->Find("UI/TestStore")->activeSelf());
    EXPECT_EQ(game.engine->Find("UI/TestStore/Body/Question")->GetComponent<UIText>()->text, "Buy it for €0.99?");
    game.Tap("UI/TestStore/Body/Cancel");
    game.Wait(0.3);
    EXPECT_EQ(game.Live().superCash, 0);
    // Cancel ended the first purchase, so a new one is needed to bring the question back.
    store.InitiatePurchase("quorvel.kelvadon.addsupercash100");
    game.Frames(1);
    game.Tap("UI/TestStore/Body/Buy");
    game.Wait(0.3);
    EXPECT_EQ(game.Live().superCash, 100);
    EXPECT_FALSE(game.engine->Find("UI/TestStore")->activeSelf());
}

}  // namespace
}  // namespace slime
