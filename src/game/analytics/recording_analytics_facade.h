#pragma once
// A provider that writes down every event it is given, in the form the real
// providers send it (converted name, converted parameter names, raw values).
// It stands in until the outside services are wired, and lets tests read what
// game code reported:
//
//     auto log = std::make_shared<AnalyticsLog>();
//     ScopedAnalyticsProviders providers({RecordingAnalyticsFacade::Factory(log)});
//     ... game code reports ...
//     EXPECT_EQ(log->events.at(0).name, "tutorial_step");
//
// The log is shared, so it outlives the short-lived sinks and their providers.

#include <memory>
#include <string>
#include <vector>

#include "game/analytics/analytics_facade.h"
#include "game/analytics/base_analytics_service.h"

namespace slime {

struct TrackedEvent {
    std::string name;
    std::vector<EventProperty> parameters;

    // The value of the named parameter, or nullptr when the event has none.
    const PropertyValue* Find(const std::string& parameterName) const;
};

struct AnalyticsLog {
    std::vector<TrackedEvent> events;
};

class RecordingAnalyticsFacade : public AnalyticsFacade {
public:
    explicit RecordingAnalyticsFacade(std::shared_ptr<AnalyticsLog> log);
    void TrackEvent(const BaseEvent& baseEvent) override;

    static AnalyticsFacadeFactory Factory(std::shared_ptr<AnalyticsLog> log);

private:
    std::shared_ptr<AnalyticsLog> log_;
};

}  // namespace slime
