#pragma once
// An analytics event: a small object whose class fixes its parameters. Every
// property of an event (its own and the ones it inherits, the name included)
// travels as one named parameter; Properties() lists them with the property
// names as declared, and ParametersAsSent() gives the names the providers send
// ("costInCash" goes out as "cost_in_cash").

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace slime {

// What one property holds. std::monostate stands for a null value, which the
// providers that type their values leave out.
using PropertyValue = std::variant<std::monostate, std::string, int32_t>;

struct EventProperty {
    std::string name;
    PropertyValue value;
    friend bool operator==(const EventProperty&, const EventProperty&) = default;
};

class BaseEvent {
public:
    explicit BaseEvent(std::string nameEvent);
    virtual ~BaseEvent() = default;

    const std::string& _nameEvent() const { return nameEvent_; }

    // The name in invariant lower case.
    virtual std::string GetNameLogEvent() const;

    // Every property, inherited ones first.
    virtual std::vector<EventProperty> Properties() const;

protected:
    BaseEvent(const BaseEvent&) = default;
    BaseEvent& operator=(const BaseEvent&) = default;

private:
    std::string nameEvent_;
};

// The event name and parameters in the form every provider sends them.
std::string EventNameAsSent(const BaseEvent& event);
std::vector<EventProperty> ParametersAsSent(const BaseEvent& event);

}  // namespace slime
