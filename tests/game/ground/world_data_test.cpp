#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/game_fixture.h"

namespace slime {
namespace {

// A wrong value in one of the world's data files stops the start with one
// message naming the file and the value.
TEST(WorldDataTest, AWrongValueStopsTheStartNamingFileAndKey) {
    struct Case {
        const char* file;
        const char* json;
        const char* expected;
    };
    const Case cases[] = {
        {"barrier.json", R"({"_countFarmToBarrier": 7})", "barrier.json: /_countFarmToBarrier"},
        {"barrier.json", R"({"_countFarmToBarrier": 0})", "barrier.json: /_countFarmToBarrier"},
        {"barrier.json", R"({"_countFarmToBarrier": "five"})", "barrier.json: /_countFarmToBarrier"},
        {"creator_farm.json", R"({"buttonGold": {"size": [0, 1]}})", "creator_farm.json: /buttonGold/size"},
        {"camera.json", R"({"_flingDecay": -1})", "camera.json: /_flingDecay"},
        {"wallet.json", R"({"background": "pink"})", "wallet.json: /background"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file + std::string(" ") + c.json);
        const std::string message = testing::StartMessageWithDataFile(c.file, c.json);
        EXPECT_NE(message.find(c.expected), std::string::npos) << message;
    }
}

}  // namespace
}  // namespace slime
