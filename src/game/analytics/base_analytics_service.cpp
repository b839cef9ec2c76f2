#include "game/analytics/base_analytics_service.h"

#include <exception>
#include <iostream>
#include <utility>

namespace slime {

namespace {

std::vector<AnalyticsFacadeFactory>& InstalledFactories() {
    static std::vector<AnalyticsFacadeFactory> factories;
    return factories;
}

std::vector<std::unique_ptr<AnalyticsFacade>> MakeInstalledProviders() {
    std::vector<std::unique_ptr<AnalyticsFacade>> providers;
    for (const auto& factory : InstalledFactories()) {
        if (auto provider = factory ? factory() : nullptr) providers.push_back(std::move(provider));
    }
    return providers;
}

}  // namespace

BaseAnalyticsService::BaseAnalyticsService() : _analyticsFacades(MakeInstalledProviders()) {}

BaseAnalyticsService::BaseAnalyticsService(std::vector<std::unique_ptr<AnalyticsFacade>> analyticsFacades)
    : _analyticsFacades(std::move(analyticsFacades)) {}

void BaseAnalyticsService::GameInterfaceLogEvents(const BaseEvent& iBaseEvent) const {
    for (const auto& facade : _analyticsFacades) {
        if (!facade) continue;
        // Reporting is a side channel: one provider's failure must neither stop
        // the others nor unwind into the game code that reported the event.
        try {
            facade->TrackEvent(iBaseEvent);
        } catch (const std::exception& error) {
            std::cerr << "analytics: a provider failed on \"" << iBaseEvent._nameEvent() << "\": " << error.what() << '\n';
        } catch (...) {
            std::cerr << "analytics: a provider failed on \"" << iBaseEvent._nameEvent() << "\"\n";
        }
    }
}

void BaseAnalyticsService::InstallProviderFactories(std::vector<AnalyticsFacadeFactory> factories) {
    InstalledFactories() = std::move(factories);
}

const std::vector<AnalyticsFacadeFactory>& BaseAnalyticsService::ProviderFactories() { return InstalledFactories(); }

ScopedAnalyticsProviders::ScopedAnalyticsProviders(std::vector<AnalyticsFacadeFactory> factories)
    : previous_(BaseAnalyticsService::ProviderFactories()) {
    BaseAnalyticsService::InstallProviderFactories(std::move(factories));
}

ScopedAnalyticsProviders::~ScopedAnalyticsProviders() {
    BaseAnalyticsService::InstallProviderFactories(std::move(previous_));
}

}  // namespace slime
