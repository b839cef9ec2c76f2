/*
 * Sends game events through BaseAnalyticsService to local versions of Firebase, Tenjin and
 * AppMetrica, and checks the JSON lines they leave in a file. The three share one
 * AnalyticsCallLog, which holds lines in memory until a batch is full or a flush comes, so a test
 * must flush before it reads. The last test runs a whole game and shows that a pause brings the
 * lines to disk.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "game/analytics/analytics_providers.h"
#include "game/analytics/base_analytics_service.h"
#include "game/analytics/game_events.h"
#include "game/game_fixture.h"
#include "game/services_log.h"
#include "services/local_analytics_sdks.h"

namespace slime {
namespace {

namespace fs = std::filesystem;
using testing::CallsOf;
using testing::ParameterOf;
using testing::ReadJsonLines;

// Installs the three services for each test and reads back their calls. The process id in the file
// name keeps test processes running side by side apart. Members are destroyed in reverse order, so
// installed goes before none puts the earlier providers back.
struct ProvidersTest : ::testing::Test {
    fs::path file = fs::temp_directory_path() / ("slimemine-analytics-" + std::to_string(::getpid()) + ".log");
    std::shared_ptr<AnalyticsCallLog> log;
    ScopedAnalyticsProviders none{{}};  // only the three below
    Subscription installed;

    void SetUp() override {
        // A leftover file would break the check that a single event writes no file.
        fs::remove(file);
        log = std::make_shared<AnalyticsCallLog>(AnalyticsCallLog::Settings{{file.string()}, 64});
        auto tenjin = std::make_shared<LocalTenjin>(log);
        // Must come before any event, since an unconnected Tenjin drops what it gets. It also
        // writes a line of its own, which counts towards the batch.
        tenjin->Connect("key");
        installed = InstallGameAnalyticsProviders(std::make_shared<LocalFirebaseAnalytics>(log), tenjin,
                                                  std::make_shared<LocalAppMetrica>(log));
    }
    void TearDown() override { fs::remove(file); }
    std::vector<nlohmann::json> Calls() {
        log->Flush();
        return ReadJsonLines(file);
    }
};

TEST_F(ProvidersTest, ATutorEventReachesEachServiceInItsOwnForm) {
    BaseAnalyticsService().GameInterfaceLogEvents(Tutor(EventName::kTutorialStep, 3));
    auto calls = Calls();
    std::vector<std::string> sdks;
    // The Connect line comes from SetUp, not from the event. What remains follows the argument
    // order of InstallGameAnalyticsProviders.
    for (auto& c : calls)
        if (c["call"] != "Connect") sdks.push_back(c["sdk"]);
    EXPECT_EQ(sdks, (std::vector<std::string>{"firebase", "tenjin", "appmetrica"}));

    auto firebase = CallsOf(calls, "firebase", "tutorial_step").at(0);
    // The type field carries the check, because nlohmann::json treats 3 and 3.0 as equal. The same
    // step goes to Firebase as a double and to AppMetrica as an int32, while Tenjin gets the event
    // name alone.
    EXPECT_EQ(ParameterOf(firebase, "step"), (nlohmann::json{{"name", "step"}, {"type", "double"}, {"value", 3.0}}));
    EXPECT_EQ(ParameterOf(firebase, "_name_event")["value"], "tutorial_step");
    EXPECT_EQ(ParameterOf(firebase, "_name_event")["type"], "string");
    auto metrica = CallsOf(calls, "appmetrica", "tutorial_step").at(0);
    EXPECT_EQ(ParameterOf(metrica, "step"), (nlohmann::json{{"name", "step"}, {"type", "int32"}, {"value", 3}}));
    auto tenjin = CallsOf(calls, "tenjin", "tutorial_step").at(0);
    EXPECT_FALSE(tenjin.contains("parameters"));
}

TEST_F(ProvidersTest, AnAmountTravelsAsTwoStrings) {
    BaseAnalyticsService().GameInterfaceLogEvents(
        CashEventController(EventName::kEarnVirtualCurrency, "1.5", "k"));
    // auto makes a copy here, which matters because the list returned by Calls() is gone after
    // this statement.
    auto firebase = CallsOf(Calls(), "firebase", "earn_virtual_currency").at(0);
    for (auto& p : firebase["parameters"]) EXPECT_EQ(p["type"], "string") << p;
    EXPECT_EQ(ParameterOf(firebase, "cost_in_cash")["value"], "1.5");
    EXPECT_EQ(ParameterOf(firebase, "cost_suffix")["value"], "k");
}

TEST_F(ProvidersTest, LinesWaitForABatchOrAFlush) {
    BaseAnalyticsService().GameInterfaceLogEvents(TutorialBase(EventName::kTutorialBegin));
    EXPECT_FALSE(fs::exists(file)) << "one event writes no file";
    EXPECT_EQ(log->waiting(), 4u);  // the connect line and three calls
    // Twenty events at three calls each add 60 lines to the 4 waiting, which makes exactly the
    // batch size of 64. The file is read directly below, since Calls() would flush and hide
    // whether the batch was written by itself.
    for (int i = 0; i < 20; ++i) BaseAnalyticsService().GameInterfaceLogEvents(TutorialBase(EventName::kTutorialBegin));
    EXPECT_EQ(log->batchesWritten(), 1u);
    EXPECT_EQ(ReadJsonLines(file).size(), 64u);
}

class ThrowingFirebase : public FirebaseAnalyticsSdk {
public:
    void LogEvent(const std::string&, const std::vector<FirebaseParameter>&) override {
        throw std::runtime_error("offline");
    }
};

TEST_F(ProvidersTest, AThrowingServiceKeepsTheEventFromNoneAfterItNorFromTheGame) {
    // Takes out the providers from SetUp first. The right side of the assignment below runs before
    // the old subscription is replaced, so without this both sets would be installed for a moment.
    installed.Reset();
    auto tenjin = std::make_shared<LocalTenjin>(log);
    // Being connected belongs to the object and not to the log, so this new Tenjin needs its own
    // call.
    tenjin->Connect("key");
    installed = InstallGameAnalyticsProviders(std::make_shared<ThrowingFirebase>(), tenjin,
                                              std::make_shared<LocalAppMetrica>(log));
    EXPECT_NO_THROW(BaseAnalyticsService().GameInterfaceLogEvents(Tutor(EventName::kTutorialStep, 1)));
    auto calls = Calls();
    EXPECT_EQ(CallsOf(calls, "tenjin", "tutorial_step").size(), 1u);
    EXPECT_EQ(CallsOf(calls, "appmetrica", "tutorial_step").size(), 1u);
}

TEST_F(ProvidersTest, TenjinDropsEventsUntilItIsConnected) {
    installed.Reset();
    installed = InstallGameAnalyticsProviders(std::make_shared<LocalFirebaseAnalytics>(log),
                                              std::make_shared<LocalTenjin>(log), std::make_shared<LocalAppMetrica>(log));
    // Firebase gets the event, which shows that it was sent and that Tenjin alone let it go.
    BaseAnalyticsService().GameInterfaceLogEvents(Tutor(EventName::kTutorialStep, 1));
    auto calls = Calls();
    EXPECT_EQ(CallsOf(calls, "tenjin", "tutorial_step").size(), 0u);
    EXPECT_EQ(CallsOf(calls, "firebase", "tutorial_step").size(), 1u);
}

TEST(GameAnalytics, TheGameWritesItsCallsAtPauseToTheDataFolderAndTheExtraFile) {
    testing::GameFixture game;
    fs::path extra = game.dataDir / "copy.log";
    // The save has to be on disk before CreateGame is called with this folder.
    game.save.allGold = 100;
    // Started the way the command line starts it, with a second log file.
    ASSERT_TRUE(WriteFileAtomically(SaveFilePath(game.dataDir.string()), WriteSaveData(game.save)));
    LaunchOptions options;
    options.headless = true;
    options.analyticsLog = extra.string();
    game.engine = CreateGame(options, SLIMEMINE_SOURCE_DIR "/assets", game.dataDir.string(),
                             std::make_unique<FakeDateTime>());
    // The engine was made by hand here, so the runner that drives it has to be made by hand as
    // well.
    game.runner = std::make_unique<ScriptRunner>(*game.engine, 60);
    game.Wait(1);
    game.Live().allGold += 5;
    game.engine->FindComponent<SaveDirector>()->ChangeUpdateSaveData();
    // Read before the pause, so that the calls found afterwards can only have been written by
    // then.
    EXPECT_TRUE(CallsOf(ReadJsonLines(game.dataDir / "analytics.log"), "firebase", "earn_virtual_currency").empty());
    game.Do("pause");
    for (const fs::path& file : {game.dataDir / "analytics.log", extra}) {
        auto calls = ReadJsonLines(file);
        EXPECT_EQ(CallsOf(calls, "firebase", "earn_virtual_currency").size(), 1u) << file;
        EXPECT_EQ(CallsOf(calls, "tenjin", "earn_virtual_currency").size(), 1u) << file;
        EXPECT_EQ(CallsOf(calls, "appmetrica", "earn_virtual_currency").size(), 1u) << file;
    }
}

}  // namespace
}  // namespace slime
