#pragma once
// The analytics sink. Game code makes one for each report and calls
// GameInterfaceLogEvents once:
//
//     BaseAnalyticsService().GameInterfaceLogEvents(Tutor(EventName::kTutorialStep, 3));
//
// A sink made this way gets one new provider from each installed factory, in
// the order installed. The factories are process-wide and main-thread only.
// A running game adds its three services' providers for as long as its
// outside services live (InstallGame calls InstallGameAnalyticsProviders,
// which uses AddProviderFactories); tests install recording ones through
// ScopedAnalyticsProviders. With none installed an event goes nowhere.
//
// A provider that throws does not keep the event from the providers after it,
// nor does the failure reach the game code that reported it.

#include <functional>
#include <memory>
#include <vector>

#include "engine/event.h"
#include "game/analytics/analytics_facade.h"
#include "game/analytics/base_event.h"

namespace slime {

using AnalyticsFacadeFactory = std::function<std::unique_ptr<AnalyticsFacade>()>;

class BaseAnalyticsService {
public:
    BaseAnalyticsService();
    explicit BaseAnalyticsService(std::vector<std::unique_ptr<AnalyticsFacade>> analyticsFacades);

    void GameInterfaceLogEvents(const BaseEvent& iBaseEvent) const;

    static void InstallProviderFactories(std::vector<AnalyticsFacadeFactory> factories);
    static std::vector<AnalyticsFacadeFactory> ProviderFactories();
    // Adds factories after the installed ones, for as long as the returned
    // subscription lives (a running game's own providers).
    [[nodiscard]] static Subscription AddProviderFactories(std::vector<AnalyticsFacadeFactory> factories);

private:
    const std::vector<std::unique_ptr<AnalyticsFacade>> _analyticsFacades;
};

// Installs a set of provider factories for its lifetime and puts back the
// previous set afterwards.
class ScopedAnalyticsProviders {
public:
    explicit ScopedAnalyticsProviders(std::vector<AnalyticsFacadeFactory> factories);
    ~ScopedAnalyticsProviders();
    ScopedAnalyticsProviders(const ScopedAnalyticsProviders&) = delete;
    ScopedAnalyticsProviders& operator=(const ScopedAnalyticsProviders&) = delete;

private:
    std::vector<AnalyticsFacadeFactory> previous_;
};

}  // namespace slime
