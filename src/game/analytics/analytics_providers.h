#pragma once
// The three providers behind the analytics sink, in the order the game
// installs them: Firebase, Tenjin, AppMetrica. Each turns an event into the
// one call its SDK takes:
//   Firebase    the name, and one parameter per property with a usable value:
//               text as text, numbers as doubles; nulls left out
//   Tenjin      the bare name, and nothing while its SDK is not connected
//   AppMetrica  the name, and every property as it is (nulls included)
// The SDKs are shared with the game's OutsideServices, which owns them.
//
// InstallGameAnalyticsProviders adds the three to the sink's providers for as
// long as the returned subscription lives.

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/event.h"
#include "game/analytics/analytics_facade.h"
#include "game/analytics/either.h"
#include "services/analytics_sdks.h"

namespace slime {

struct FirebaseLogEventCalculateToGame {
    std::string nameEvent;
    // In the order the properties come.
    std::vector<std::pair<std::string, Either<std::string, double>>> parameters;
};

class FirebaseAnalyticsProvider : public AnalyticsFacade {
public:
    explicit FirebaseAnalyticsProvider(std::shared_ptr<FirebaseAnalyticsSdk> sdk) : sdk_(std::move(sdk)) {}
    void TrackEvent(const BaseEvent& baseEvent) override;
    static FirebaseLogEventCalculateToGame Calculate(const BaseEvent& baseEvent);

private:
    std::shared_ptr<FirebaseAnalyticsSdk> sdk_;
};

class TenjinAnalyticsProvider : public AnalyticsFacade {
public:
    explicit TenjinAnalyticsProvider(std::shared_ptr<TenjinSdk> sdk) : sdk_(std::move(sdk)) {}
    void TrackEvent(const BaseEvent& baseEvent) override;

private:
    std::shared_ptr<TenjinSdk> sdk_;
};

class AppMetricaAnalyticsProvider : public AnalyticsFacade {
public:
    explicit AppMetricaAnalyticsProvider(std::shared_ptr<AppMetricaSdk> sdk) : sdk_(std::move(sdk)) {}
    void TrackEvent(const BaseEvent& baseEvent) override;

private:
    std::shared_ptr<AppMetricaSdk> sdk_;
};

[[nodiscard]] Subscription InstallGameAnalyticsProviders(std::shared_ptr<FirebaseAnalyticsSdk> firebase,
                                                         std::shared_ptr<TenjinSdk> tenjin,
                                                         std::shared_ptr<AppMetricaSdk> appMetrica);

}  // namespace slime
