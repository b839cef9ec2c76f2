#include "game/analytics/base_analytics_service.h"

#include <exception>
#include <iostream>
#include <utility>

namespace slime {

namespace {

// Installed factories carry group 0; each AddProviderFactories call a group of its own.
struct InstalledFactory {
    uint64_t group;
    AnalyticsFacadeFactory make;
};

std::vector<InstalledFactory>& InstalledFactories() {
    // Never torn down: an engine destroyed during exit (one kept in a static)
    // still cuts its providers out of this list after the statics are gone.
    static auto* factories = new std::vector<InstalledFactory>;
    return *factories;
}

std::vector<std::unique_ptr<AnalyticsFacade>> MakeInstalledProviders() {
    std::vector<std::unique_ptr<AnalyticsFacade>> providers;
    for (const auto& [group, factory] : InstalledFactories()) {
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
    auto& installed = InstalledFactories();
    std::erase_if(installed, [](const InstalledFactory& f) { return f.group == 0; });
    std::vector<InstalledFactory> fresh;
    for (auto& factory : factories) fresh.push_back({0, std::move(factory)});
    installed.insert(installed.begin(), std::make_move_iterator(fresh.begin()), std::make_move_iterator(fresh.end()));
}

std::vector<AnalyticsFacadeFactory> BaseAnalyticsService::ProviderFactories() {
    std::vector<AnalyticsFacadeFactory> factories;
    for (const auto& f : InstalledFactories())
        if (f.group == 0) factories.push_back(f.make);
    return factories;
}

Subscription BaseAnalyticsService::AddProviderFactories(std::vector<AnalyticsFacadeFactory> factories) {
    static uint64_t nextGroup = 1;
    uint64_t group = nextGroup++;
    for (auto& factory : factories) InstalledFactories().push_back({group, std::move(factory)});
    return Subscription([group] {
        std::erase_if(InstalledFactories(), [group](const InstalledFactory& f) { return f.group == group; });
    });
}

ScopedAnalyticsProviders::ScopedAnalyticsProviders(std::vector<AnalyticsFacadeFactory> factories)
    : previous_(BaseAnalyticsService::ProviderFactories()) {
    BaseAnalyticsService::InstallProviderFactories(std::move(factories));
}

ScopedAnalyticsProviders::~ScopedAnalyticsProviders() {
    BaseAnalyticsService::InstallProviderFactories(std::move(previous_));
}

}  // namespace slime
