/*
 * Checks the script runner, the command line parser and the window's frame rate rule. The script
 * tests start a game on a fresh folder with a fake clock, run short scripts at 60 frames a second
 * and look at the exit code, the printed JSON and the engine itself. The launch option tests need
 * no engine: they call the parsing and rate functions directly and compare results with tables of
 * cases.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include <nlohmann/json.hpp>

#include "driver/launch.h"
#include "driver/script.h"
#include "engine/drawables.h"
#include "engine/ui.h"

namespace slime {
namespace {

struct ScriptTest : ::testing::Test {
    // The test's name is part of the path, so tests of this fixture that run side by side do not
    // share a folder.
    std::filesystem::path dataDir =
        std::filesystem::temp_directory_path() /
        ("slimemine-script-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::unique_ptr<Engine> engine;
    void SetUp() override {
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        engine = CreateGame({}, SLIMEMINE_SOURCE_DIR "/assets", dataDir.string(), std::make_unique<FakeDateTime>());
    }
    void TearDown() override {
        engine.reset();
        std::filesystem::remove_all(dataDir);
    }
    // Each call makes a new runner on the same engine: line numbers start again at 1, while the
    // scene, the clock and the frame count carry on from the call before. out and err are
    // replaced, not appended to.
    int Run(const std::string& script, std::string& out, std::string& err) {
        std::istringstream in(script);
        std::ostringstream o, e;
        ScriptRunner runner(*engine, 60);
        int code = runner.Run(in, o, e);
        out = o.str();
        err = e.str();
        return code;
    }
};

TEST_F(ScriptTest, TheLoadingSceneHandsOverAfterAQuarterSecondOfRealTime) {
    std::string out, err;
    engine->SetTimeScale(0.1f);  // real time: the hand-over does not slow down
    // At 60 frames a second, 14 frames are 0.233 s and 16 are 0.267 s, on either side of the
    // quarter second. In scaled time the 16 frames would be only 0.027 s, and the scene would
    // still be Loading.
    ASSERT_EQ(Run("frames 14\nstate\nframes 2\nstate\n", out, err), 0) << err;
    std::istringstream lines(out);
    std::string first, second;
    std::getline(lines, first);
    std::getline(lines, second);
    EXPECT_EQ(nlohmann::json::parse(first)["scene"], "Loading");
    EXPECT_EQ(nlohmann::json::parse(second)["scene"], "Main");
}

TEST_F(ScriptTest, ABadLineStopsTheRunNamingIt) {
    struct Case {
        const char* script;
        const char* error;
    } cases[] = {
        {"jump 3\n", "line 1: unknown command \"jump\"\n"},
        {"wait 1\nwait soon\n", "line 2: wait: expected a number, got \"soon\"\n"},
        {"# comment\n\ntap Nowhere/At all\n", "line 3: no object at Nowhere/At all\n"},
        {"frames 1.5\n", "line 1: frames: expected a whole number\n"},
        {"key Q\n", "line 1: key: unknown key \"Q\" (R, Escape, Space)\n"},
        {"clock 5\n", "line 1: expected: clock +SECONDS\n"},
        {"screenshot a.png\n", "line 1: screenshot: this build has no renderer\n"},
        {"drag 1 2 3\n", "line 1: expected: drag X1 Y1 X2 Y2 SECONDS\n"},
        {"texts all\n", "line 1: expected: texts\n"},
    };
    for (const auto& c : cases) {
        std::string out, err;
        EXPECT_EQ(Run(c.script, out, err), 2) << c.script;
        EXPECT_EQ(err, c.error);
    }
}

TEST_F(ScriptTest, WaitRunsWholeFramesOfGameTimeAndQuitStops) {
    std::string out, err;
    ASSERT_EQ(Run("wait 1\nstate\nquit\nwait 100\n", out, err), 0);
    auto state = nlohmann::json::parse(out);
    // One second at 60 frames a second is exactly 60 frames; the time beside it is a sum of
    // fractions, so it gets a small tolerance.
    EXPECT_EQ(state["frame"], 60);
    EXPECT_NEAR(state["time"].get<double>(), 1.0, 1e-4);
}

TEST_F(ScriptTest, ClockJumpsMoveTheLocalDateAndTime) {
    std::string out, err;
    int64_t before = engine->dateTime().Now().ticks;
    ASSERT_EQ(Run("clock +3600\n", out, err), 0);
    // The comparison is exact, so the command may move the clock by the seconds given and nothing
    // more.
    EXPECT_EQ(engine->dateTime().Now().ticks - before, 3600 * DateTime::kTicksPerSecond);
}

TEST_F(ScriptTest, ManyLargeClockJumpsStopAtTheLastDateASaveCanHold) {
    std::string script, out, err;
    // The jumps add up to 4 x 10^11 seconds, so the clock has to stop at its limit instead of
    // overflowing the tick count.
    for (int i = 0; i < 40; ++i) script += "clock +10000000000\n";  // 40 x 317 years
    ASSERT_EQ(Run(script, out, err), 0) << err;
    EXPECT_EQ(engine->dateTime().Now().ticks, DateTime::kMaxTicks);
    EXPECT_LE(engine->dateTime().UtcNow().ticks, DateTime::kMaxTicks);
    // Local time sits exactly on the limit, while UTC may differ from it by the zone's offset;
    // hence UTC is only held to within a day below the limit.
    EXPECT_GT(engine->dateTime().UtcNow().ticks, DateTime::kMaxTicks - 86400 * DateTime::kTicksPerSecond);
}

// What a player reads: labels of active objects, screen and world, by path;
// a hidden branch or a switched-off label drops out.
TEST_F(ScriptTest, TextsListsTheLabelsThePlayerCanSee) {
    std::string out, err;
    ASSERT_EQ(Run("wait 1\ntexts\n", out, err), 0) << err;
    auto texts = nlohmann::json::parse(out);
    // Returns a pointer into the list it was given, or null. The gold pointer below is therefore
    // good only until texts is assigned again.
    auto find = [](const nlohmann::json& list, const std::string& path) -> const nlohmann::json* {
        for (auto& t : list)
            if (t["path"] == path) return &t;
        return nullptr;
    };
    const nlohmann::json* gold = find(texts, "UI/SafeArea/Wallet/Gold/Text");
    ASSERT_TRUE(gold) << out;
    EXPECT_EQ((*gold)["text"], engine->Find("UI/SafeArea/Wallet/Gold/Text")->GetComponent<UIText>()->text);
    bool world = false;
    // Screen labels are UIText and world labels TextLabel; one TextLabel is enough to show that
    // both kinds are listed. Every listed path must also lead back to an object, as the result of
    // Find is used unchecked.
    for (auto& t : texts) world = world || engine->Find(t["path"].get<std::string>())->GetComponent<TextLabel>();
    EXPECT_TRUE(world) << "no world label in " << out;

    engine->Find("UI/SafeArea/Wallet")->SetActive(false);
    // Two separate switches are thrown: the whole Wallet branch, and this one label. When the
    // branch comes back below, only the label must stay away.
    engine->Find("UI/SafeArea/Wallet/Shop/Label")->GetComponent<UIText>()->SetEnabled(false);
    ASSERT_EQ(Run("texts\n", out, err), 0) << err;
    texts = nlohmann::json::parse(out);
    // rfind with position 0 can match only at the start, so this says that no path begins with the
    // hidden branch.
    for (auto& t : texts) EXPECT_NE(t["path"].get<std::string>().rfind("UI/SafeArea/Wallet", 0), 0u) << t;
    engine->Find("UI/SafeArea/Wallet")->SetActive(true);
    ASSERT_EQ(Run("texts\n", out, err), 0) << err;
    texts = nlohmann::json::parse(out);
    EXPECT_TRUE(find(texts, "UI/SafeArea/Wallet/Gold/Text"));
    EXPECT_FALSE(find(texts, "UI/SafeArea/Wallet/Shop/Label"));
}

TEST(LaunchOptionsTest, ParsesTheCommandLineAndNamesABadArgument) {
    std::string error;
    auto o = ParseLaunchOptions({"--headless", "--seed", "7", "--fps", "30", "--seconds", "2.5", "--safe-area",
                                 "0,88,0,34", "--size", "1080x2400"},
                                error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(o->seed, 7u);
    EXPECT_EQ(o->fps, 30);
    EXPECT_EQ(*o->seconds, 2.5);
    // Insets are left, top, right, bottom: the area starts at y 88 and is 2400 - 88 - 34 = 2278
    // high, with the full width kept.
    EXPECT_EQ(SafeAreaFromInsets(1080, 2400, o->safeAreaInsets), (Rect{0, 88, 1080, 2278}));
    EXPECT_FALSE(o->batterySaver || o->unfocused);
    o = ParseLaunchOptions({"--battery-saver", "--unfocused"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->batterySaver && o->unfocused);

    struct Case {
        std::vector<std::string_view> args;
        const char* error;
    } cases[] = {
        {{"--fps", "0"}, "--fps: expected a whole number from 1 to 1000"},
        {{"--seconds"}, "--seconds: a value must follow"},
        {{"--seconds", "-1"}, "--seconds: expected seconds (a number from 0)"},
        {{"--safe-area", "1,2,3"}, "--safe-area: expected L,T,R,B insets in pixels"},
        {{"--safe-area", "1,2,3,4,5"}, "--safe-area: expected L,T,R,B insets in pixels"},
        {{"--size", "10x10"}, "--size: expected WIDTHxHEIGHT in pixels, 64 to 8192 each"},
        {{"--wat"}, "unknown argument \"--wat\""},
    };
    // The same error string serves every case, so each failed parse has to overwrite the message
    // of the one before.
    for (const auto& c : cases) {
        EXPECT_FALSE(ParseLaunchOptions(c.args, error));
        EXPECT_EQ(error, c.error);
    }
}

// The window's rate: the game's own, at most 30 with the battery saver, 10 in
// the background (unfocused or minimised), whichever is lowest.
TEST(LaunchOptionsTest, WindowFrameRateFollowsTheSaverAndTheFocus) {
    struct Case {
        int game;
        bool saver, focused, minimised;
        int fps;
    } cases[] = {
        {60, false, true, false, 60}, {60, true, true, false, 30},  {60, false, false, false, 10},
        {60, true, false, false, 10}, {60, false, true, true, 10},  {20, true, true, false, 20},
        {5, false, false, false, 5},  {-1, false, true, false, 60}, {-1, true, true, false, 30},
    };
    // The lowest limit wins, and a limit never raises a slower game: 20 stays 20 with the saver,
    // and 5 stays 5 in the background. A game rate of -1 counts as 60, which the saver then cuts
    // to 30.
    for (const auto& c : cases)
        EXPECT_EQ(WindowFrameRate(c.game, c.saver, c.focused, c.minimised), c.fps)
            << c.game << " saver " << c.saver << " focused " << c.focused << " minimised " << c.minimised;
}

}  // namespace
}  // namespace slime
