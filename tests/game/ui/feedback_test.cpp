// Every tap answered in its frame, and every income shown where it arrives.

#include <gtest/gtest.h>

#include "engine/drawables.h"
#include "game/camera/tap_response.h"
#include "game/game_fixture.h"
#include "game/ground/affordable_pulse.h"
#include "game/settings/settings_director.h"
#include "game/ui/income_feedback.h"

namespace slime {
namespace {

// A running game with one farm, one worker and the tutorial finished. The constructor fills the
// save before Start() and then lets three seconds pass, so a test that needs other values changes
// them through Live().
struct FeedbackGame : testing::GameFixture {
    FeedbackGame() {
        FarmSaveData farm = GetSaveData::GetDefaultFarmSaveData();
        farm.countFarmCharacter = 1;
        save.farmSaveDatas.push_back(farm);
        // Kept in step with the single farm added above.
        save.buyFarm.countBuyFarm = 1;
        save.tutorData.isCompleteTutor = true;
        Start();
        Wait(3);  // the worker and the transporter are there
    }
    // Dereferences the lookup directly, so the feedback component must already exist, as it does
    // once the constructor has started the game.
    IncomeFeedback& Feedback() { return *IncomeFeedback::Of(*engine); }
    // Returns the drawn size from the sprite on the object itself or, failing that, on its
    // "Visual" child. One of the two must be there, because the result is not checked for null.
    Vec2 Size(const std::string& path) {
        GameObject* o = engine->Find(path);
        auto* s = o->GetComponent<SpriteRenderer>();
        if (!s) s = o->Find("Visual")->GetComponent<SpriteRenderer>();
        return s->size;
    }
};

TEST(FeedbackTest, ATappedActorSquashesInTheFrameOfThePressAndSpringsBack) {
    FeedbackGame game;
    for (const char* path : {"Ground/Tile 1/Mine Shaft 1/Worker 1", "Elevator/Car", "Storage/Transporter 1"}) {
        Vec2 rest = game.Size(path);
        GameObject* o = game.engine->Find(path);
        Vec2 at = game.engine->WorldToScreen(o->Position().xy());
        // Only the press is queued before the single step, so the squash has to come from the
        // press itself and not from the release, which is sent later.
        game.engine->input().PushPointer(Input::Kind::Down, at);
        game.engine->Step(1.f / 60);
        EXPECT_LT(game.Size(path).y, rest.y) << path << " does not answer the press at once";
        EXPECT_TRUE(o->GetComponent<TapResponse>()->playing()) << path;
        game.engine->input().PushPointer(Input::Kind::Up, at);
        game.Wait(0.5);
        // Exact equality, because the spring must put back the resting size and not merely come
        // close to it.
        EXPECT_EQ(game.Size(path).x, rest.x) << path;
        EXPECT_EQ(game.Size(path).y, rest.y) << path;
    }
}

TEST(FeedbackTest, EachArrivalPopsUpItsAmountAndADeliveryFliesCoins) {
    FeedbackGame game;
    game.Tap("Ground/Tile 1/Mine Shaft 1/Worker 1");
    game.Wait(4.5);
    EXPECT_EQ(game.Feedback().shownCount(IncomeFeedback::Kind::Stock), 1);
    game.Tap("Elevator/Car");
    game.Wait(6);
    EXPECT_GE(game.Feedback().shownCount(IncomeFeedback::Kind::Cargo), 2);  // loaded, then unloaded at the house
    game.Tap("Storage/Transporter 1");
    // Runs frame by frame for at most 60 * 20 = 1200 frames and stops at the first gold pop-up, so
    // that the coins are still in the air when they are counted below.
    for (int i = 0; i < 60 * 20 && game.Feedback().shownCount(IncomeFeedback::Kind::Gold) == 0; ++i) game.Frames(1);
    EXPECT_EQ(game.Feedback().shownCount(IncomeFeedback::Kind::Gold), 1);
    EXPECT_GT(game.Feedback().coinsFlying(), 0);
    game.Wait(2);
    EXPECT_EQ(game.Feedback().popupsShown(), 0);  // every pop-up faded
    EXPECT_EQ(game.Feedback().coinsFlying(), 0);
}

// A pop-up rises from where its income arrived, straight up, wherever the
// object holding the pop-ups stands.
TEST(FeedbackTest, APopUpRisesFromWhereItsIncomeArrivedWhereverItsHolderStands) {
    FeedbackGame game;
    GameObject& holder = game.Feedback().gameObject();
    // Returns the world position of the first active child with a text label, 20 frames after the
    // pop-up was shown. If there is none, the far-off -1000 point makes the height checks fail. An
    // older pop-up still on show could be found first, so it must have faded before the next call.
    auto risen = [&](Vec2 from) {
        game.Feedback().ShowIncome(from, BigInteger(5), IncomeFeedback::Kind::Gold);
        game.Frames(20);
        for (auto& child : holder.children())
            if (child->activeSelf() && child->GetComponent<TextLabel>()) return child->Position();
        return Vec3{-1000, -1000, -1000};
    };
    const Vec2 from = game.engine->camera().position + Vec2{0.5f, -1};
    Vec3 at = risen(from);
    EXPECT_EQ(at.x, from.x);
    EXPECT_GT(at.y, from.y);
    EXPECT_LT(at.y, from.y + 0.56f);
    game.Frames(60);  // the first one fades

    // Moves and doubles the holder. A pop-up placed by local coordinates alone would drift: local
    // (1, 1) would land at (3 + 2 * 1, -2 + 2 * 1) = (5, 0). The x check below allows a tiny
    // tolerance for the rounding of that conversion.
    holder.localPosition = {3, -2, 0};
    holder.localScale = {2, 2, 1};
    at = risen(from);
    EXPECT_NEAR(at.x, from.x, 1e-5);
    EXPECT_GT(at.y, from.y);
    EXPECT_LT(at.y, from.y + 0.56f);
}

TEST(FeedbackTest, ReducedMotionKeepsTheCoinsHomeAndTheSpotStill) {
    FeedbackGame game;
    game.Live().allGold = 1000000;
    // No frame runs between this commit and the check, so the pulse has to start on the commit
    // itself.
    game.engine->FindComponent<SaveDirector>()->ChangeUpdateSaveData();
    auto* pulse = game.engine->Find("Ground/Tile 2/Buy Farm/Gold")->GetComponent<AffordablePulse>();
    ASSERT_NE(pulse, nullptr);
    EXPECT_TRUE(pulse->pulsing());

    GameSettings s = SettingsDirector::Find(*game.engine)->Get();
    s.reduceMotion = true;
    SettingsDirector::Find(*game.engine)->Change(s);
    game.engine->FindComponent<SaveDirector>()->ChangeUpdateSaveData();
    EXPECT_FALSE(pulse->pulsing());
    // Stopping must also restore the scale to exactly 1, not freeze the spot at whatever size the
    // pulse had reached.
    EXPECT_EQ(game.engine->Find("Ground/Tile 2/Buy Farm/Gold")->localScale.x, 1);
    game.Feedback().FlyCoins(game.engine->Find("Storage/Building")->Position().xy(), 4);
    EXPECT_EQ(game.Feedback().coinsFlying(), 0);
}

}  // namespace
}  // namespace slime
