/*
 * Works the save backups panel by taps and compares its texts with the live save. Backups are made
 * by committing gold amounts with the game's clock moved on in between, and the rows then show
 * earlier commits. Restoring a row and importing a pasted text both pass through the same Yes or
 * No question, and the live game stays as it is until Yes. After Yes the scene is rebuilt, so
 * objects are looked up again and not kept across it.
 */
#include <gtest/gtest.h>

#include "engine/ui.h"
#include "game/save/backups.h"
#include "game/save/save_director.h"
#include "game/save/save_text.h"
#include "game/save/nrbf_writer.h"
#include "game/ui/save/ui_save_backups.h"
#include "game/game_fixture.h"

namespace slime {
namespace {

const std::string kPanel = "UI/SafeArea/SaveBackups/Body/";

struct SaveBackupsPanelTest : ::testing::Test {
    testing::GameFixture game;
    // Sets the gold directly, reports the change and then flushes, so that the amount is on disk
    // before the test moves the clock or commits again.
    void CommitGold(int gold) {
        auto& director = *game.engine->FindComponent<SaveDirector>();
        game.Live().allGold = gold;
        director.ChangeUpdateSaveData();
        director.FlushToDisk();
    }
    void Press(const std::string& path) {
        game.Tap(kPanel + path);
        game.Wait(0.3);  // the press animation, then the action
    }
    std::string Text(const std::string& path) { return game.engine->Find(kPanel + path)->GetComponent<UIText>()->text; }
    // A missing object counts as not shown, and so does one that is active itself under a hidden
    // parent.
    bool Shown(const std::string& path) {
        GameObject* o = game.engine->Find(kPanel + path);
        return o && o->activeInHierarchy();
    }
    std::string Message() { return game.State()["backupsPanel"]["message"]; }
};

TEST_F(SaveBackupsPanelTest, TheSettingsPanelOpensItInItsPlace) {
    game.Start();
    game.Tap("UI/SafeArea/Wallet/Settings");
    game.Wait(0.6);
    game.Tap("UI/SafeArea/Settings/Panel/Backups");
    game.Wait(0.6);
    EXPECT_FALSE(game.engine->Find("UI/SafeArea/Settings")->activeSelf());
    EXPECT_TRUE(game.State()["backupsPanel"]["open"]);
    Press("Close");
    EXPECT_FALSE(game.State()["backupsPanel"]["open"]);
}

TEST_F(SaveBackupsPanelTest, ListsTheBackupsAndRestoresOneOnlyAfterYes) {
    game.save.farmSaveDatas.push_back(GetSaveData::GetDefaultFarmSaveData());
    game.Start();
    CommitGold(1500);
    game.Do("clock +700");
    CommitGold(2500);
    game.Do("clock +60");
    CommitGold(3);
    UISaveBackups::Find(*game.engine)->Open();
    game.Wait(0.3);
    EXPECT_FALSE(Shown("Empty"));
    // The newest backup comes first. The 3 gold committed last is the running game and not the top
    // row.
    EXPECT_EQ(Text("List/Row 1/Gold"), "2.5k gold, 1 farm");
    EXPECT_EQ(Text("List/Row 2/Gold"), "1.5k gold, 1 farm");
    EXPECT_FALSE(Shown("Confirm"));

    Press("List/Row 2/Restore");
    ASSERT_TRUE(Shown("Confirm"));
    EXPECT_TRUE(Text("Confirm/Question").starts_with("Go back to the game of "));
    Press("Confirm/No");
    EXPECT_FALSE(Shown("Confirm"));
    // Still the last committed amount: neither Restore nor No has touched the game.
    EXPECT_EQ(game.Live().allGold, 3);

    Press("List/Row 2/Restore");
    Press("Confirm/Yes");
    // The restore is looked at one frame after Yes, when the scene has been rebuilt from the
    // chosen backup.
    game.Frames(1);
    EXPECT_EQ(game.Live().allGold, 1500);
    EXPECT_FALSE(UISaveBackups::Find(*game.engine)->IsOpen()) << "the scene was rebuilt";
}

TEST_F(SaveBackupsPanelTest, ExportCopiesAndImportAsksFirstOrRefusesABadText) {
    game.save.allGold = 4200;
    game.Start();
    UISaveBackups::Find(*game.engine)->Open();
    game.Wait(0.3);
    Press("Export");
    std::string text = game.engine->clipboard().GetText();
    ASSERT_TRUE(ImportSaveText(text));
    EXPECT_TRUE(Message().starts_with("Copied."));

    // Three characters short is enough for the text to be refused, and no question is asked.
    game.engine->clipboard().SetText(text.substr(0, text.size() - 3));
    Press("Import");
    EXPECT_EQ(Message(), "This save text is cut short or damaged; copy all of it again.");
    EXPECT_FALSE(Shown("Confirm"));

    SaveData other = GetSaveData::ResetToDefault();
    other.allGold = 77;
    // Two farms where the running game has another number, so the question and the result can only
    // come from the pasted save.
    for (int i = 0; i < 2; ++i) other.farmSaveDatas.push_back(GetSaveData::GetDefaultFarmSaveData());
    game.engine->clipboard().SetText(ExportSaveText(WriteSaveData(other)));
    Press("Import");
    ASSERT_TRUE(Shown("Confirm"));
    EXPECT_EQ(Text("Confirm/Question"),
              "Load the pasted game (77 gold, 2 farms)? The game as it is now is kept aside.");
    // Asking has loaded nothing yet; the gold is still that of the running game.
    EXPECT_EQ(game.Live().allGold, 4200);
    Press("Confirm/Yes");
    game.Frames(1);
    EXPECT_EQ(game.Live().allGold, 77);
    EXPECT_EQ(game.Live().farmSaveDatas.size(), 2u);
}

}  // namespace
}  // namespace slime
