// The mixer hears the game: on SDL's dummy audio driver (no speaker needed)
// a tap, a strike, a delivery and a purchase reach the mixer as effects, the
// music loops, and the player's mute switches stop either at once.

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "game/game_fixture.h"
#include "game/settings/settings_director.h"
#include "render/audio.h"

namespace slime {
namespace {

bool Heard(const Audio& audio, const char* name) {
    return std::find(audio.played().begin(), audio.played().end(), std::string(name)) != audio.played().end();
}

TEST(AudioTest, TheMixerReceivesTheGamesEffectsAndTheMuteSwitchesHold) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_Init(0), 0);
    testing::GameFixture game;
    FarmSaveData farm = GetSaveData::GetDefaultFarmSaveData();
    farm.countFarmCharacter = 1;
    game.save.farmSaveDatas.push_back(farm);
    game.save.buyFarm.countBuyFarm = 1;
    game.save.allGold = 10000000;
    game.save.tutorData.isCompleteTutor = true;
    game.Start();
    game.Wait(3);
    {
        Audio audio(*game.engine);
        ASSERT_TRUE(audio.ok()) << audio.error();
        EXPECT_TRUE(audio.musicPlaying());

        game.Tap("Ground/Tile 1/Mine Shaft 1/Worker 1");
        game.Wait(4.5);
        game.Tap("Elevator/Car");
        game.Wait(6);
        game.Tap("Ground/Tile 2/Buy Farm/Gold");
        game.Frames(2);
        for (const char* name : {"tap", "strike", "delivery", "purchase"}) EXPECT_TRUE(Heard(audio, name)) << name;

        SettingsDirector* settings = SettingsDirector::Find(*game.engine);
        GameSettings s = settings->Get();
        s.music = false;
        settings->Change(s);
        EXPECT_FALSE(audio.musicPlaying());
        s.sound = false;
        settings->Change(s);
        size_t before = audio.played().size();
        game.Tap("Elevator/Car");
        game.Frames(2);
        EXPECT_EQ(audio.played().size(), before);  // muted: nothing more reaches the mixer
        s.sound = s.music = true;
        settings->Change(s);
        EXPECT_TRUE(audio.musicPlaying());
        game.Tap("Elevator/Car");
        EXPECT_GT(audio.played().size(), before);
    }
    // Remembered across starts: the settings file says the last word.
    EXPECT_TRUE(ReadSettingsFile(game.dataDir / kSettingsFileName).sound);
}

}  // namespace
}  // namespace slime
