// The gear opens the settings; each row's button switches its choice, shows
// it and keeps it in the settings file; the choice holds at the next start.

#include <gtest/gtest.h>

#include "engine/ui.h"
#include "game/game_fixture.h"
#include "game/settings/settings_director.h"

namespace slime {
namespace {

std::string Value(testing::GameFixture& game, const std::string& row) {
    return game.engine->Find("UI/SafeArea/Settings/Panel/" + row + "/Label")->GetComponent<UIText>()->text;
}

TEST(SettingsPanelTest, EveryRowSwitchesItsChoiceAndTheFileKeepsIt) {
    GameSettings after;
    std::filesystem::path dir;
    {
        testing::GameFixture game;
        game.Start();
        EXPECT_FALSE(game.State()["settings"]["open"].get<bool>());
        game.Tap("UI/SafeArea/Wallet/Settings");
        game.Wait(0.5);
        ASSERT_TRUE(game.State()["settings"]["open"].get<bool>());
        struct Case {
            const char* row;
            const char* before;
            const char* after;
        } cases[] = {{"Sound", "On", "Off"},          {"Music", "On", "Off"},         {"Reduce motion", "Off", "On"},
                     {"Numbers", "1.5m", "1.5e6"},    {"Battery saver", "Off", "On"}};
        for (const Case& c : cases) {
            EXPECT_EQ(Value(game, c.row), c.before) << c.row;
            game.Tap(std::string("UI/SafeArea/Settings/Panel/") + c.row);
            game.Wait(0.4);
            EXPECT_EQ(Value(game, c.row), c.after) << c.row;
        }
        // A world tap behind the open panel does nothing.
        game.Tap("Elevator/Car");
        game.Wait(2.5);
        EXPECT_EQ(game.State()["elevator"]["phase"], "waiting");
        game.Tap("UI/SafeArea/Settings/Panel/Close");
        game.Wait(0.4);
        EXPECT_FALSE(game.State()["settings"]["open"].get<bool>());
        after = ReadSettingsFile(game.dataDir / kSettingsFileName);
        EXPECT_FALSE(after.sound);
        EXPECT_FALSE(after.music);
        EXPECT_TRUE(after.reduceMotion);
        EXPECT_EQ(after.notation, TypeNotation::Scientific);
        EXPECT_TRUE(after.batterySaver);

        // The next start reads them back.
        game.runner.reset();
        game.engine.reset();
        game.Start(false);
        EXPECT_EQ(SettingsDirector::Find(*game.engine)->Get(), after);
    }
}

}  // namespace
}  // namespace slime
