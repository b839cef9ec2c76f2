/*
 * Copies each reported event into a shared log, so its entries stay readable after the event
 * object is gone.
 */
#include "game/analytics/recording_analytics_facade.h"

#include <utility>

namespace slime {

// Compares with the converted name: "cost_in_cash" is found, "costInCash" is not. The pointer
// leads into parameters and is valid only while that vector is unchanged.
const PropertyValue* TrackedEvent::Find(const std::string& parameterName) const {
    for (const auto& parameter : parameters) {
        if (parameter.name == parameterName) return &parameter.value;
    }
    return nullptr;
}

RecordingAnalyticsFacade::RecordingAnalyticsFacade(std::shared_ptr<AnalyticsLog> log) : log_(std::move(log)) {}

void RecordingAnalyticsFacade::TrackEvent(const BaseEvent& baseEvent) {
    if (log_) log_->events.push_back({EventNameAsSent(baseEvent), ParametersAsSent(baseEvent)});
}

AnalyticsFacadeFactory RecordingAnalyticsFacade::Factory(std::shared_ptr<AnalyticsLog> log) {
    return [log = std::move(log)] { return std::make_unique<RecordingAnalyticsFacade>(log); };
}

}  // namespace slime
