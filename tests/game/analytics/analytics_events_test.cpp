/*
 * Checks the way of a game event from its class to the analytics providers, and the small helpers
 * used along that way. An event yields a name and an ordered list of parameters; a
 * BaseAnalyticsService, mostly built as a temporary for one event, passes it to the providers that
 * a ScopedAnalyticsProviders has set for as long as it lives. The recording facades write into a
 * shared AnalyticsLog, so what was sent can still be read once the service is gone. Maybe and
 * Either are tested by themselves, with attention to null pointers and empty sides.
 */
#include <gtest/gtest.h>

#include <any>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/analytics/base_analytics_service.h"
#include "game/analytics/either.h"
#include "game/analytics/extension_methods.h"
#include "game/analytics/game_events.h"
#include "game/analytics/helpers.h"
#include "game/analytics/maybe.h"
#include "game/analytics/recording_analytics_facade.h"
#include "game/core/numbers/big_integer.h"
#include "game/core/numbers/math_vuruz_izad.h"

namespace slime {
namespace {

// An underscore goes before an upper-case letter that follows a lower-case one, or that closes a
// run of capitals because a lower-case letter comes next. In XYZStep the S has a t after it, which
// gives xyz_step; in costXYZ only the X gets an underscore, since Y and Z follow capitals and no
// lower-case letter comes after them. The first letter gets none, so Step becomes step.
TEST(ExtensionMethodsTest, ToUnderscoreCaseSplitsWordsAndLowerCases) {
    const std::pair<const char*, const char*> cases[] = {
        {"costInCash", "cost_in_cash"},
        {"ManagerGrade", "manager_grade"},
        {"perUpgradeLevel", "per_upgrade_level"},
        {"Step", "step"},
        {"_nameEvent", "_name_event"},
        {"XYZStep", "xyz_step"},
        {"costXYZ", "cost_xyz"},
        {"XY", "xy"},  // the last upper-case letter looks past the end without reading it
        {"X", "x"},
        {"", ""},
        {"tutorial_step", "tutorial_step"},
        {"indexFarm2", "index_farm2"},
        {"a_B", "a_b"},  // an underscore is not a lower-case letter: no second underscore
        {"AB_c", "ab_c"},
    };
    for (const auto& [input, expected] : cases) EXPECT_EQ(ExtensionMethods::ToUnderscoreCase(input), expected) << input;
}

TEST(HelpersTest, IsNumberAcceptsBoxedIntegersAndFloatsOnly) {
    // A std::any matches only the exact type it holds, so each width needs its own entry. 1LL and
    // 1ULL stand beside the 64-bit types because int64_t is long on many platforms, which makes
    // long long a different type there.
    const std::any numbers[] = {int8_t{1}, uint8_t{1}, int16_t{1}, uint16_t{1}, int32_t{1}, uint32_t{1},
                                int64_t{1}, uint64_t{1}, 1LL, 1ULL, 1.5f, 2.5};
    for (const auto& value : numbers) EXPECT_TRUE(Helpers::IsNumber(value)) << value.type().name();
    // char and bool count as arithmetic types in C++, yet a boxed 'x' or true must not pass as a
    // number, and neither may text made of digits. The empty std::any must give false, not a
    // throw.
    const std::any others[] = {std::any{}, std::string("123"), 'x', true, nullptr, std::vector<int>{1}};
    for (const auto& value : others) EXPECT_FALSE(Helpers::IsNumber(value)) << value.type().name();

    EXPECT_TRUE(Helpers::IsNumber(PropertyValue{int32_t{3}}));
    EXPECT_FALSE(Helpers::IsNumber(PropertyValue{std::string("3")}));
    EXPECT_FALSE(Helpers::IsNumber(PropertyValue{}));
}

// The pointer to the base class lets events of different classes share one table.
struct EventCase {
    std::shared_ptr<BaseEvent> event;
    const char* name;
    std::vector<EventProperty> parameters;
};

TEST(GameEventsTest, EachClassCarriesItsOwnAndInheritedParameters) {
    const EventCase cases[] = {
        {std::make_shared<CashEventController>(EventName::kEarnVirtualCurrency, "1.5", "k"),
         "earn_virtual_currency",
         {{"_name_event", "earn_virtual_currency"}, {"cost_in_cash", "1.5"}, {"cost_suffix", "k"}}},
        {std::make_shared<FarmPurchaseData>(EventName::kMinePurchase, "12.3", "m"),
         "mine_purchase",
         {{"_name_event", "mine_purchase"}, {"cost_in_cash", "12.3"}, {"cost_suffix", "m"}}},
        {std::make_shared<ManagerPurchaseParams>(EventName::kManagerPurchase, "999", "", "Senior", "Elevator"),
         "manager_purchase",
         {{"_name_event", "manager_purchase"},
          {"cost_in_cash", "999"},
          {"cost_suffix", ""},
          {"manager_grade", "Senior"},
          {"construction_type", "Elevator"}}},
        {std::make_shared<LevelUpgradeData>(EventName::kWarehouseUpgrade, 9, 10, "Storage"),
         "warehouse_upgrade",
         {{"_name_event", "warehouse_upgrade"}, {"new_level", 9}, {"per_upgrade_level", 10}, {"construction_type", "Storage"}}},
        {std::make_shared<FarmUpgrade>(EventName::kMineUpgrade, 1, 2, "Farm", 4),
         "mine_upgrade",
         {{"_name_event", "mine_upgrade"},
          {"new_level", 1},
          {"per_upgrade_level", 2},
          {"construction_type", "Farm"},
          {"index_farm", 4}}},
        {std::make_shared<Tutor>(EventName::kTutorialStep, 3), "tutorial_step", {{"_name_event", "tutorial_step"}, {"step", 3}}},
        {std::make_shared<TutorialBase>(EventName::kTutorialComplete), "tutorial_complete", {{"_name_event", "tutorial_complete"}}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EventNameAsSent(*c.event), c.name);
        // Vector equality also compares length and order, so a missing, extra or moved parameter
        // fails. _name_event comes first and longer lists grow at the end: FarmUpgrade has the
        // three level parameters and then index_farm.
        EXPECT_EQ(ParametersAsSent(*c.event), c.parameters) << c.name;
    }
}

TEST(GameEventsTest, NameIsLowerCasedForSendingButKeptAsGivenInTheParameter) {
    // The mixed case tells the two forms apart: the name is sent as tutorial_begin, while the
    // parameter keeps Tutorial_Begin.
    const TutorialBase event("Tutorial_Begin");
    EXPECT_EQ(event.GetNameLogEvent(), "tutorial_begin");
    EXPECT_EQ(EventNameAsSent(event), "tutorial_begin");
    EXPECT_EQ(ParametersAsSent(event), (std::vector<EventProperty>{{"_name_event", "Tutorial_Begin"}}));
}

class ThrowingFacade : public AnalyticsFacade {
public:
    void TrackEvent(const BaseEvent&) override { throw std::runtime_error("sdk not ready"); }
};

TEST(BaseAnalyticsServiceTest, GivesEachEventToEveryProviderInOrder) {
    auto first = std::make_shared<AnalyticsLog>();
    auto second = std::make_shared<AnalyticsLog>();
    // Each factory is tied to its own log, so the two logs show separately what each provider was
    // given.
    ScopedAnalyticsProviders providers({RecordingAnalyticsFacade::Factory(first), RecordingAnalyticsFacade::Factory(second)});

    // The way game code reports: a fresh sink per event.
    const BigInteger earned = BigInteger(12345);
    // 12345 is 12.345 thousand, which is reported with one decimal as "12.3" and the suffix "k".
    BaseAnalyticsService().GameInterfaceLogEvents(CashEventController(
        EventName::kEarnVirtualCurrency, MathVuruzIzad::GetInCash(earned), MathVuruzIzad::GetSuffix(earned)));
    BaseAnalyticsService().GameInterfaceLogEvents(Tutor(EventName::kTutorialStep, 3));

    for (const auto& log : {first, second}) {
        // An ASSERT leaves the test here when the count is wrong, so the indexing below can't run
        // past the end.
        ASSERT_EQ(log->events.size(), 2u);
        EXPECT_EQ(log->events[0].name, "earn_virtual_currency");
        ASSERT_NE(log->events[0].Find("cost_in_cash"), nullptr);
        EXPECT_EQ(*log->events[0].Find("cost_in_cash"), PropertyValue("12.3"));
        EXPECT_EQ(*log->events[0].Find("cost_suffix"), PropertyValue("k"));
        EXPECT_EQ(log->events[1].name, "tutorial_step");
        EXPECT_EQ(*log->events[1].Find("step"), PropertyValue(3));
        // Find gives null for a parameter the event lacks; the amount of the first event must not
        // show up in the second.
        EXPECT_EQ(log->events[1].Find("cost_in_cash"), nullptr);
    }
}

TEST(BaseAnalyticsServiceTest, AFailingProviderDoesNotStopTheOthersOrReachTheCaller) {
    auto log = std::make_shared<AnalyticsLog>();
    std::vector<std::unique_ptr<AnalyticsFacade>> facades;
    // The throwing facade goes first: if its exception escaped the loop over the facades, the
    // recording one after it would get nothing and the log would stay empty.
    facades.push_back(std::make_unique<ThrowingFacade>());
    facades.push_back(std::make_unique<RecordingAnalyticsFacade>(log));
    const BaseAnalyticsService sink(std::move(facades));
    EXPECT_NO_THROW(sink.GameInterfaceLogEvents(TutorialBase(EventName::kTutorialBegin)));
    ASSERT_EQ(log->events.size(), 1u);
    EXPECT_EQ(log->events[0].name, "tutorial_begin");
}

TEST(BaseAnalyticsServiceTest, ScopedProvidersPutThePreviousSetBack) {
    auto outer = std::make_shared<AnalyticsLog>();
    auto inner = std::make_shared<AnalyticsLog>();
    ScopedAnalyticsProviders outerScope({RecordingAnalyticsFacade::Factory(outer)});
    {
        // The inner set replaces the outer one and does not add to it: "a" must reach only the
        // inner log. The closing brace ends the scope and brings the outer set back in time for
        // "b".
        ScopedAnalyticsProviders innerScope({RecordingAnalyticsFacade::Factory(inner)});
        BaseAnalyticsService().GameInterfaceLogEvents(TutorialBase("a"));
    }
    BaseAnalyticsService().GameInterfaceLogEvents(TutorialBase("b"));
    ASSERT_EQ(inner->events.size(), 1u);
    ASSERT_EQ(outer->events.size(), 1u);
    EXPECT_EQ(outer->events[0].name, "b");
}

TEST(BaseAnalyticsServiceTest, WithNoProvidersAnEventGoesNowhere) {
    // The scope needs a name, since an unnamed temporary would end with this statement and put the
    // previous providers back before the event is sent.
    ScopedAnalyticsProviders none({});
    EXPECT_NO_THROW(BaseAnalyticsService().GameInterfaceLogEvents(TutorialBase("x")));
}

TEST(MaybeTest, PresenceDefaultsAndNullPointers) {
    const auto present = Maybe<int>::Of(5);
    EXPECT_TRUE(present.IsPresent());
    EXPECT_EQ(present.GetOrThrow(), 5);
    EXPECT_EQ(present.GetOrDefault(9), 5);
    EXPECT_FALSE(Maybe<int>::Empty().IsPresent());
    EXPECT_EQ(Maybe<int>::Empty().GetOrDefault(9), 9);
    // Equal addresses show that Empty() hands out a reference to one shared object per type.
    EXPECT_EQ(&Maybe<int>::Empty(), &Maybe<int>::Empty());

    try {
        (void)Maybe<std::string>::Empty().GetOrThrow();
        // Reached only when nothing was thrown. The try block is used in place of EXPECT_THROW
        // because the parameter name in the error is checked too.
        ADD_FAILURE() << "expected a throw";
    } catch (const ArgumentNullError& error) {
        EXPECT_EQ(error.ParamName(), "value");
    }

    const int target = 1;
    // For raw and smart pointers alike, Of() treats null as absent, so a present pointer can be
    // dereferenced without a further check.
    EXPECT_FALSE(Maybe<const int*>::Of(nullptr).IsPresent());
    EXPECT_TRUE(Maybe<const int*>::Of(&target).IsPresent());
    EXPECT_FALSE(Maybe<std::shared_ptr<int>>::Of(nullptr).IsPresent());
    // A string is a value, never a null pointer, even when empty.
    EXPECT_TRUE(Maybe<std::string>::Of("").IsPresent());
}

TEST(EitherTest, DispatchesOnThePresentSide) {
    using Value = Either<std::string, double>;
    std::string seen;
    Value(std::string("text")).Switch([&](const std::string& s) { seen = "left " + s; },
                                      [&](double) { seen = "right"; });
    EXPECT_EQ(seen, "left text");
    // The cast to int keeps the text short: std::to_string(3.0) would give "3.000000".
    Value(3.0).Switch([&](const std::string&) { seen = "left"; }, [&](double d) { seen = "right " + std::to_string(int(d)); });
    EXPECT_EQ(seen, "right 3");

    const auto kind = [](const Value& v) {
        return v.Map([](const std::string&) { return 's'; }, [](double) { return 'd'; });
    };
    EXPECT_EQ(kind(Value(1.5)), 'd');
    // An empty string is still a present left side, so the choice depends on presence and not on
    // content.
    EXPECT_EQ(kind(Value(std::string())), 's');
    EXPECT_FALSE(Value(1.5).Left().IsPresent());
    // Both present: the left side wins.
    EXPECT_EQ(kind(Value(Maybe<std::string>::Of("a"), Maybe<double>::Of(2.0))), 's');

    try {
        // With both sides empty this constructor throws at once and names its second parameter.
        Value(Maybe<std::string>::Empty(), Maybe<double>::Empty());
        ADD_FAILURE() << "expected a throw";
    } catch (const ArgumentOutOfRangeError& error) {
        EXPECT_EQ(error.ParamName(), "right");
    }

    // A null pointer given to a one-sided constructor leaves both sides empty.
    using Pointers = Either<const int*, double>;
    const Pointers broken(static_cast<const int*>(nullptr));
    // Construction went through, so the error comes only here, when Switch finds no side to call.
    EXPECT_THROW(broken.Switch([](const int*) {}, [](double) {}), std::logic_error);
}

}  // namespace
}  // namespace slime
