/*
 * Moves saves between running games through the clipboard and checks both the disk and the scene.
 * One test exports a prepared tree, hands the text to a second game with its own data folder, and
 * compares the new file, the copy kept aside, the live tree and the reported state. The other
 * feeds one game texts it must refuse and requires that its files and balance stay as they were.
 * Both start the game first, because the controller is looked up in the running engine.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "game/save/save_director.h"
#include "game/save/save_file.h"
#include "game/save/save_json.h"
#include "game/save/save_text.h"
#include "game/save/save_transfer_controller.h"
#include "game/save/nrbf_writer.h"
#include "game/game_fixture.h"

namespace slime {
namespace {

namespace fs = std::filesystem;

// Looked up anew at every call rather than held, since an import rebuilds the scene and a kept
// reference could outlive its component.
SaveTransferController& Transfer(testing::GameFixture& game) {
    return *game.engine->FindComponent<SaveTransferController>();
}

// Directory iteration has no fixed order; sorting lets two listings be compared with ==.
std::vector<fs::path> Files(const fs::path& dir) {
    std::vector<fs::path> files;
    for (auto& e : fs::directory_iterator(dir)) files.push_back(e.path().filename());
    std::sort(files.begin(), files.end());
    return files;
}

// A game copied out through the clipboard and pasted into a game in another
// data folder arrives field for field, and the game there is rebuilt from it.
TEST(SaveTransferTest, AnExportImportsToTheSameTreeInAnotherDataFolder) {
    testing::GameFixture from;
    for (int i = 0; i < 3; ++i) from.save.farmSaveDatas.push_back(GetSaveData::GetDefaultFarmSaveData());
    from.save.farmSaveDatas[2].levelFarm = 12;
    from.save.allGold = 123456;
    from.save.superCash = 42;
    from.save.tutorData = {true, 9};
    from.Start();
    ASSERT_TRUE(Transfer(from).ExportToClipboard());
    std::string text = from.engine->clipboard().GetText();
    SaveData exported = from.Live();

    testing::GameFixture to;
    to.Start();
    // Has to be read before the import puts another file in its place; the copy kept aside is
    // compared with it.
    SaveData before = *to.OnDisk();
    to.engine->clipboard().SetText(text);
    ASSERT_TRUE(Transfer(to).ImportFromClipboard()) << Transfer(to).message();
    // The file right after the import, before the rebuilt scene commits anything.
    EXPECT_EQ(SaveDataToJson(*LoadSaveFile(SaveFilePath(to.dataDir.string()))), SaveDataToJson(exported));
    std::optional<SaveData> aside;
    for (const auto& f : Files(to.dataDir))
        if (f.string().starts_with("SaveData.dat.bad-")) aside = LoadSaveFile(to.dataDir / f);
    ASSERT_TRUE(aside) << "the save before the import is kept aside";
    EXPECT_EQ(SaveDataToJson(*aside), SaveDataToJson(before));

    to.Frames(2);
    EXPECT_EQ(to.State()["gold"], "123456");
    EXPECT_EQ(to.State()["farms"].size(), exported.farmSaveDatas.size());
    EXPECT_EQ(to.Live().farmSaveDatas.size(), exported.farmSaveDatas.size());
}

TEST(SaveTransferTest, AHostileTextChangesNothingAndLeavesOneMessage) {
    testing::GameFixture game;
    game.save.allGold = 777;
    game.Start();
    std::string good = Transfer(game).ExportText();
    SaveData other = GetSaveData::ResetToDefault();
    other.version = 3;

    game.OnDisk();  // every commit of the start on the disk
    auto files = Files(game.dataDir);
    auto bytes = ReadWholeFile(SaveFilePath(game.dataDir.string()));
    // In order: half the text, all but its last character, one character replaced at index 20,
    // JSON that is no export, and a well-formed export of a version 3 tree, which must be refused
    // for its version although it can be read.
    for (const std::string& text : {good.substr(0, good.size() / 2), good.substr(0, good.size() - 1),
                                    good.substr(0, 20) + "A" + good.substr(21), std::string("{\"gold\":\"1e99\"}"),
                                    ExportSaveText(WriteSaveData(other))}) {
        game.engine->clipboard().SetText(text);
        EXPECT_FALSE(Transfer(game).ImportFromClipboard());
        EXPECT_EQ(game.State()["saveMessage"].get<std::string>().find('\n'), std::string::npos);
        EXPECT_NE(game.State()["saveMessage"], "");
        EXPECT_EQ(game.Live().allGold, 777);
        EXPECT_EQ(Files(game.dataDir), files);
        EXPECT_EQ(ReadWholeFile(SaveFilePath(game.dataDir.string())), bytes);
    }
    // Gives a rebuild that was put off to a later frame the chance to show itself.
    game.Frames(2);
    EXPECT_EQ(game.State()["gold"], "777") << "the scene was not rebuilt";
}

}  // namespace
}  // namespace slime
