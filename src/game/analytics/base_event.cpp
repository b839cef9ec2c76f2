/*
 * Turns an event into the name and parameters to send. Both free functions go through virtual
 * calls, so a subclass's overrides are picked up, and they convert copies, leaving the event
 * unchanged.
 */
#include "game/analytics/base_event.h"

#include <utility>

#include "game/analytics/extension_methods.h"

namespace slime {

BaseEvent::BaseEvent(std::string nameEvent) : nameEvent_(std::move(nameEvent)) {}

std::string BaseEvent::GetNameLogEvent() const { return ExtensionMethods::ToLowerInvariant(nameEvent_); }

std::vector<EventProperty> BaseEvent::Properties() const { return {{"_nameEvent", nameEvent_}}; }

// GetNameLogEvent has already lower-cased the name, so no capital is left to gain an underscore:
// "MineUpgrade" becomes "mineupgrade", not "mine_upgrade".
std::string EventNameAsSent(const BaseEvent& event) { return ExtensionMethods::ToUnderscoreCase(event.GetNameLogEvent()); }

std::vector<EventProperty> ParametersAsSent(const BaseEvent& event) {
    std::vector<EventProperty> parameters = event.Properties();
    for (auto& parameter : parameters) parameter.name = ExtensionMethods::ToUnderscoreCase(parameter.name);
    return parameters;
}

}  // namespace slime
