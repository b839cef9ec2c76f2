/*
 * Checks that the game refuses to start on bad manager assets. For each row of a table, one JSON
 * file is overwritten in a fresh copy of the shipped assets, a new game is stepped towards its
 * main scene, and the text of the exception that stops it is searched for the expected part. The
 * rows do not affect each other, since each start has its own data folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/game_fixture.h"

namespace slime {
namespace {

// A broken manager asset stops the start with one message naming the file and
// the value, and the save stays.
TEST(ManagerDataTest, ABrokenManagerAssetStopsTheStartNamingFileAndKey) {
    struct Case {
        const char* file;
        const char* json;
        const char* expected;
    };
    // The first two rows differ only in the seconds: 0 is reported at the entry's own key, while
    // 60 passes there and the list as a whole is refused.
    const Case cases[] = {
        {"RandomTimeToTypeManagerConfig.json",
         R"({"_randomTimeToTypeManagers": [{"_typeContainerManager": "AllPriceUpgrade", "_seconTime": 0}]})",
         "RandomTimeToTypeManagerConfig.json: /_randomTimeToTypeManagers/0/_seconTime"},
        {"RandomTimeToTypeManagerConfig.json",
         R"({"_randomTimeToTypeManagers": [{"_typeContainerManager": "AllPriceUpgrade", "_seconTime": 60}]})",
         "RandomTimeToTypeManagerConfig.json: /_randomTimeToTypeManagers"},
        {"RandomTimeToTypeManagerConfig.json",
         R"({"_randomTimeToTypeManagers": [{"_typeContainerManager": "Faster", "_seconTime": 60}]})",
         "/_randomTimeToTypeManagers/0/_typeContainerManager"},
        {"ManagerConfig.json",
         R"({"_typeManagerToVisuals": [], "_typeManagerToVisualUis": [], "_getColorTypeManagerToVisuals": [], "_getIconToEffects": []})",
         "ManagerConfig.json: /_typeManagerToVisuals"},
        {"manager.json", R"({"seat": {"size": [0, 1]}})", "manager.json: /seat/size"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file + std::string(" ") + c.json);
        const std::string message = testing::StartMessageWithDataFile(c.file, c.json);
        // A game that starts gives an empty message, so an asset that is wrongly accepted fails
        // here as well.
        EXPECT_NE(message.find(c.expected), std::string::npos) << message;
    }
}

}  // namespace
}  // namespace slime
