// The settings file: written and read back, kept apart from the save, and a
// broken file gives the defaults with one log line, never a failed start.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "game/settings/game_settings.h"
#include "game/settings/settings_director.h"
#include "game/game_fixture.h"

namespace slime {
namespace {

namespace fs = std::filesystem;

// Tests the settings file in two ways: by calling the read, write and parse functions on files in
// a temporary directory, and through the SettingsDirector of a running game. A missing file gives
// the defaults silently, while one that cannot be used gives them with a log line. The process id
// in the directory name keeps test processes that run side by side from writing over each other's
// files.
fs::path TempFile(const std::string& name) {
    fs::path dir = fs::temp_directory_path() / ("slimemine-settings-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    return dir / name;
}

TEST(Settings, RoundTripKeepsEveryField) {
    GameSettings s;
    s.sound = false;
    s.music = false;
    s.reduceMotion = true;
    s.notation = TypeNotation::Scientific;
    s.batterySaver = true;
    fs::path path = TempFile("round.json");
    ASSERT_TRUE(WriteSettingsFile(path, s));
    std::string log;
    EXPECT_EQ(ReadSettingsFile(path, &log), s);
    EXPECT_EQ(log, "");
}

TEST(Settings, MissingFileGivesDefaultsSilently) {
    std::string log;
    EXPECT_EQ(ReadSettingsFile(TempFile("none.json"), &log), GameSettings{});
    EXPECT_EQ(log, "");
}

TEST(Settings, BadFilesGiveDefaultsAndOneLogLine) {
    // "[true]" and "\"sound\"" are valid JSON but no objects. The null bytes need the count
    // constructor, since a literal would end at the first one, and the last case is one byte over
    // the size limit.
    const std::string cases[] = {"", "{", "[true]", "\"sound\"", std::string(3, '\0'),
                                 std::string(kMaxSettingsFileBytes + 1, ' ')};
    for (const std::string& text : cases) {
        fs::path path = TempFile("bad.json");
        // The unnamed stream closes at the end of the statement, so the text is on disk before it
        // is read.
        std::ofstream(path, std::ios::binary) << text;
        std::string log;
        EXPECT_EQ(ReadSettingsFile(path, &log), GameSettings{}) << text.size();
        EXPECT_NE(log.find("settings file"), std::string::npos) << text.size();
        EXPECT_EQ(log.find('\n'), std::string::npos);
    }
}

TEST(Settings, WrongTypedOrUnknownKeysFallBackOneByOne) {
    // The string for sound and the number for notation have the wrong type, so those two keep
    // their defaults, while the good keys beside them still count.
    auto s = ParseSettings(R"({"sound": "no", "music": false, "notation": 7, "batterySaver": true, "extra": 1})");
    ASSERT_TRUE(s);
    EXPECT_TRUE(s->sound);
    EXPECT_FALSE(s->music);
    EXPECT_EQ(s->notation, TypeNotation::Letters);
    EXPECT_TRUE(s->batterySaver);
}

TEST(Settings, TheGameReadsThemAtStartAndWritesChangesApartFromTheSave) {
    testing::GameFixture game;
    {
        // The file has to be there before Start(), which reads it.
        std::ofstream(game.dataDir / kSettingsFileName) << R"({"music": false, "notation": "scientific"})";
    }
    game.Start();
    SettingsDirector* director = SettingsDirector::Find(*game.engine);
    ASSERT_NE(director, nullptr);
    EXPECT_FALSE(director->Get().music);
    EXPECT_EQ(director->Get().notation, TypeNotation::Scientific);

    int heard = 0;
    auto subscription = director->onChangeSettings.Connect([&](const GameSettings&) { ++heard; });
    GameSettings changed = director->Get();
    changed.batterySaver = true;
    director->Change(changed);
    director->Change(changed);  // no change, no write, no notice
    // Two calls with the same values give one notice, since the second finds nothing to change.
    EXPECT_EQ(heard, 1);
    EXPECT_TRUE(ReadSettingsFile(game.dataDir / kSettingsFileName).batterySaver);
    EXPECT_TRUE(game.OnDisk().has_value());
}

}  // namespace
}  // namespace slime
