// The simulator plays the real game: a replay of its script through the
// headless driver reaches the same milestones at the same times.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "driver/launch.h"
#include "driver/script.h"
#include "engine/engine.h"
#include "game/save/save_director.h"
#include "sim/milestones.h"
#include "sim/overrides.h"
#include "sim/report.h"
#include "sim/simulation.h"

namespace slime::sim {
namespace {

namespace fs = std::filesystem;

const std::string kAssets = SLIMEMINE_SOURCE_DIR "/assets";

// The helpers return values, and gtest's ASSERT macros work only in functions returning void. So a
// bad text is reported with EXPECT and the test goes on with an empty override.
Override Parse(const std::string& text) {
    std::string error;
    auto o = ParseOverride(text, error);
    EXPECT_TRUE(o) << error;
    return o.value_or(Override{});
}

RunResult MustSimulate(RunSettings settings) {
    RunResult result;
    std::string error;
    EXPECT_TRUE(Simulate(settings, kAssets, result, error)) << error;
    return result;
}

// Replays a script line by line on a fresh game, watching the record after
// each line as the simulator does after each look and tap.
std::vector<Milestone> Replay(const RunResult& run, BigInteger& finalGold) {
    // The process id keeps test processes running at the same time out of each other's folders.
    fs::path dir = fs::temp_directory_path() / ("slimemine-sim-replay-" + std::to_string(::getpid()));
    // Clears what an earlier process with the same id may have left, so the replay cannot start
    // from an old save.
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    LaunchOptions options;
    options.seed = run.settings.seed;
    options.seedGiven = true;
    MilestoneTracker tracker;
    {
        // The simulator plays with the tutorial off; so does its replay.
        std::string patchError;
        // This block bounds the engine's life: it is destroyed before its folder is removed, while
        // the tracker outside the block keeps the milestones.
        const std::string assets = (dir / "assets").string();
        EXPECT_TRUE(WritePatchedAssets(kAssets, {Parse("tutor.enabled=false")}, assets, patchError)) << patchError;
        auto engine = CreateGame(options, assets, (dir / "data").string(), std::make_unique<FakeDateTime>());
        ScriptRunner runner(*engine, 60);
        std::istringstream script(run.script);
        std::ostringstream out;
        int number = 0;
        for (std::string line; std::getline(script, line);) {
            ++number;
            std::string error;
            bool quit = false;
            EXPECT_TRUE(runner.RunLine(line, out, error, quit)) << "line " << number << ": " << error;
            // The first look sets the tracker's baseline, so milestones are reported only from the
            // second on.
            if (auto* director = engine->FindComponent<SaveDirector>())
                tracker.Check(director->GetSaveDate(), engine->clock().time);
        }
        auto* director = engine->FindComponent<SaveDirector>();
        EXPECT_NE(director, nullptr);
        // The gold is taken from the live record while the engine still exists, for comparison
        // with the run's last sample.
        if (director) finalGold = director->GetSaveDate().allGold, director->FlushToDisk();
    }
    fs::remove_all(dir);
    return tracker.milestones();
}

TEST(SimulationTest, AReplayOfTheBotsTapsReachesTheSameMilestonesAtTheSameTimes) {
    // The tapper plays the actors; greedy also the upgrade and manager panels.
    for (const char* bot : {"tapper", "greedy"}) {
        // Adds the bot's name to any failure inside the loop, which would otherwise not tell which
        // bot it came from.
        SCOPED_TRACE(bot);
        RunSettings settings;
        settings.bot = bot;
        // The setting is in hours; this is four minutes.
        settings.hours = 4.0 / 60;
        settings.seed = 7;
        RunResult run = MustSimulate(settings);
        ASSERT_GE(TimeTo(run, "farm 2"), 0) << "four minutes of play buy the second farm";
        EXPECT_GT(run.taps, 50);
        EXPECT_EQ(run.missedTaps, 0) << run.firstMiss;
        if (std::string(bot) == "greedy") {
            EXPECT_GE(TimeTo(run, "first manager"), 0) << "greedy hires at once";
        }

        BigInteger gold;
        std::vector<Milestone> replayed = Replay(run, gold);
        // Fatal on a mismatch, because the loop below indexes both lists with the same i.
        ASSERT_EQ(replayed.size(), run.milestones.size());
        for (size_t i = 0; i < replayed.size(); ++i) {
            EXPECT_EQ(replayed[i].name, run.milestones[i].name);
            // Names must match in order as well as time, so two milestones swapped within one look
            // also fail.
            EXPECT_NEAR(replayed[i].time, run.milestones[i].time, 1e-9) << replayed[i].name;
        }
        // Milestones alone could agree while small amounts drift; the final gold catches that.
        EXPECT_EQ(gold, run.samples.back().gold);
    }
}

TEST(SimulationTest, OverridesReachTheGameThroughTheSaveAndTheDataFiles) {
    RunSettings rich;
    rich.hours = 1.0 / 60;
    // The number is given bare although the save tree holds amounts as strings; ApplyOverride
    // turns it into "30000".
    rich.overrides = {Parse("save.allGold=30000")};
    RunResult fast = MustSimulate(rich);
    // Needed beside the next check: a farm never reached gives -1, which would pass as less than
    // 1.
    EXPECT_GE(TimeTo(fast, "farm 3"), 0);
    EXPECT_LT(TimeTo(fast, "farm 3"), 1.0) << "the bot buys what the starting gold affords at once";

    RunSettings plain, quick;
    // Both runs last the same three minutes, so their tap counts can be compared directly.
    plain.hours = quick.hours = 3.0 / 60;
    quick.overrides = {Parse("farm.worker._timeMoveToPoint=0.3")};
    EXPECT_GT(MustSimulate(quick).taps, MustSimulate(plain).taps) << "shorter walks make more trips";
}

// Each text here has a valid shape, so Parse accepts it and the refusal has to come from Simulate.
// The cases cover a missing file, a missing key, a wrong type, an unknown save field and an index
// into a list that is still empty in a new save.
TEST(SimulationTest, AWrongOverrideStopsTheStartWithOneMessageNamingFileAndKey) {
    struct Case {
        std::string text, message;
    };
    const Case cases[] = {
        {"nofile.x=1", "there is no data file nofile.json"},
        {"farm.worker.noSuchKey=1", "farm.json has no key /worker/noSuchKey"},
        {"farm.worker._timeMoveToPoint=fast", "farm.json /worker/_timeMoveToPoint holds a number, not a string"},
        {"save.noSuchField=1", "the save record has no key /noSuchField"},
        {"save.farmSaveDatas.0.levelFarm=2", "the save record has no key /farmSaveDatas/0"},
    };
    for (const Case& c : cases) {
        RunSettings settings;
        settings.hours = 0.01;
        settings.overrides = {Parse(c.text)};
        RunResult result;
        std::string error;
        EXPECT_FALSE(Simulate(settings, kAssets, result, error)) << c.text;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.text << " gave: " << error;
    }
    std::string error;
    // Without a dot there is no key, so the parser itself refuses this one and no game is started.
    EXPECT_FALSE(ParseOverride("farm=1", error));
    EXPECT_NE(error.find("expected FILE.KEY=VALUE"), std::string::npos);
}

// Drives the tracker with hand-made records, one change per look, so that each expected time names
// the look that found it.
TEST(MilestoneTrackerTest, BarriersAreReachedPaidAndOpenedInTurn) {
    SaveData save;
    MilestoneTracker tracker;
    tracker.Check(save, 0);  // the baseline: nothing is reported for it
    FarmSaveData fresh;
    // The same level the tracker assumes for farms it has not seen, so adding farms does not count
    // as upgrading them.
    fresh.levelFarm = 1;
    auto farms = [&](int n) { save.farmSaveDatas.resize(static_cast<size_t>(n), fresh); };
    // Five farms bring barrier 1 within reach, but with neither flag set it is not yet paid.
    farms(5);
    tracker.Check(save, 10);
    save.barrier.isUnlocked = true;
    tracker.Check(save, 20);
    // Completion alone also counts as paid; the payment was already recorded at 20, so only the
    // opening is new.
    save.barrier.isUnlocked = false, save.barrier.isComplete = true;
    tracker.Check(save, 30);
    farms(6);
    // The flags now describe the next barrier; with 6 farms barrier 1 stays passed without them,
    // and nothing is reported twice.
    save.barrier.isComplete = false;
    // Going from 1 to 12 crosses only the milestone at 10 and counts as a single purchase.
    save.farmSaveDatas[0].levelFarm = 12;
    tracker.Check(save, 40);
    farms(10);  // a jump past a whole section: its barrier was passed on the way
    // No look happens between the two calls, so the tracker goes straight from 6 farms to 11 and
    // reports barrier 2 as reached, paid and open in one look, after the farms.
    farms(11);
    tracker.Check(save, 50);

    std::vector<std::string> names;
    for (const Milestone& m : tracker.milestones()) names.push_back(m.name + " @" + std::to_string(int(m.time)));
    EXPECT_EQ(names, (std::vector<std::string>{"farm 1 @10", "farm 2 @10", "farm 3 @10", "farm 4 @10", "farm 5 @10",
                                               "barrier 1 reached @10", "barrier 1 paid @20", "barrier 1 open @30",
                                               "farm 6 @40", "farm 1 level 10 @40", "farm 7 @50", "farm 8 @50",
                                               "farm 9 @50", "farm 10 @50", "farm 11 @50", "barrier 2 reached @50",
                                               "barrier 2 paid @50", "barrier 2 open @50"}));
    // Eleven farms, two barrier payments and one upgrade make 14; reaching or opening a barrier
    // costs nothing and is not counted.
    EXPECT_EQ(tracker.purchases(), 11 + 2 + 1);
}

}  // namespace
}  // namespace slime::sim
