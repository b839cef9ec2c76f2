/*
 * Writes small JSON files into a temporary directory and reads them back through Resources,
 * checking both the converted values and the exact wording of failures. Error messages name a file
 * as assets/ plus its name, whatever directory it was really read from.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/resources.h"

namespace slime {
namespace {

struct ResourcesTest : ::testing::Test {
    // The test's name is part of the path, so two tests of this fixture do not share a directory.
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("slimemine-res-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    void SetUp() override { std::filesystem::create_directories(dir); }
    void TearDown() override { std::filesystem::remove_all(dir); }
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // anything reads it.
    void Write(const std::string& name, const std::string& text) { std::ofstream(dir / (name + ".json")) << text; }
    // Runs f on a fresh Resources and returns the DataError text, or "ok" if there was none.
    std::string Error(std::function<void(Resources&)> f) {
        Resources r(dir.string());
        try {
            f(r);
        } catch (const DataError& e) {
            return e.what();
        }
        return "ok";
    }
};

TEST_F(ResourcesTest, ReadsValuesAndNamesTheFileAndPathOfABadOne) {
    Write("config", R"({"mine": {"walk": 1.5, "count": 3, "points": [[1, 2], [3, 4, 5]], "tint": "#ff000080",
                        "name": "x", "list": [1, "two"]}})");
    Resources r(dir.string());
    DataNode mine = r.Load("config")["mine"];
    EXPECT_FLOAT_EQ(mine["walk"].Float(), 1.5f);
    EXPECT_EQ(mine["count"].Int(), 3);
    EXPECT_EQ(mine["points"].At(1).Vector(), (Vec3{3, 4, 5}));
    // The last two hex digits are alpha: 80 is 128 of 255.
    EXPECT_NEAR(mine["tint"].Colour().a, 128 / 255.f, 1e-6);
    EXPECT_FLOAT_EQ(mine.Float("absent", 0.45f), 0.45f);

    // A default stands in for an absent value only: Int("name", 0) still fails because the value
    // exists with the wrong type.
    struct Case {
        std::function<void(Resources&)> read;
        std::string message;
    } cases[] = {
        {[](Resources& r) { r.Load("config")["mine"]["speed"].Float(); }, "assets/config.json: /mine/speed: missing"},
        {[](Resources& r) { r.Load("config")["mine"]["name"].Float(); },
         "assets/config.json: /mine/name: expected a number"},
        {[](Resources& r) { r.Load("config")["mine"]["list"].At(1).Int(); },
         "assets/config.json: /mine/list/1: expected an integer"},
        {[](Resources& r) { r.Load("config")["mine"].Int("name", 0); },
         "assets/config.json: /mine/name: expected an integer"},
        {[](Resources& r) { r.Load("nowhere"); }, "assets/nowhere.json: cannot be read"},
    };
    for (auto& c : cases) EXPECT_EQ(Error(c.read), c.message);
}

TEST_F(ResourcesTest, MalformedJsonNamesTheFile) {
    Write("broken", R"({"a": [1, 2,)");
    // Only the beginning is compared, leaving the byte position open.
    EXPECT_EQ(Error([](Resources& r) { r.Load("broken"); }).rfind("assets/broken.json: not valid JSON at byte", 0), 0u);
}

}  // namespace
}  // namespace slime
