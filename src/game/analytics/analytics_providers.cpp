/*
 * Translates each game event into a call on one of three outside SDKs. All three providers take
 * the name from EventNameAsSent, and the two that send properties take them from ParametersAsSent,
 * so they differ only in how values are converted. The install function at the end registers
 * factories, not providers, with the sink.
 */
#include "game/analytics/analytics_providers.h"

#include "game/analytics/base_analytics_service.h"

namespace slime {

// Kept apart from sending and static, so the conversion can be had without an SDK.
FirebaseLogEventCalculateToGame FirebaseAnalyticsProvider::Calculate(const BaseEvent& baseEvent) {
    FirebaseLogEventCalculateToGame calculated{EventNameAsSent(baseEvent), {}};
    for (EventProperty& property : ParametersAsSent(baseEvent)) {
        if (auto* text = std::get_if<std::string>(&property.value))
            calculated.parameters.emplace_back(property.name, Either<std::string, double>(std::move(*text)));
        else if (auto* whole = std::get_if<int32_t>(&property.value))
            calculated.parameters.emplace_back(property.name, Either<std::string, double>(double(*whole)));
        // A null has no Firebase form: left out.
    }
    return calculated;
}

void FirebaseAnalyticsProvider::TrackEvent(const BaseEvent& baseEvent) {
    FirebaseLogEventCalculateToGame calculated = Calculate(baseEvent);
    std::vector<FirebaseParameter> parameters;
    parameters.reserve(calculated.parameters.size());
    // Not a structured binding: clang before 16 cannot capture one in a lambda, and the fuzzer builds with clang.
    for (const auto& parameter : calculated.parameters) {
        const std::string& name = parameter.first;
        parameter.second.Switch([&](const std::string& text) { parameters.push_back({name, text}); },
                                [&](double number) { parameters.push_back({name, number}); });
    }
    sdk_->LogEvent(calculated.nameEvent, parameters);
}

void TenjinAnalyticsProvider::TrackEvent(const BaseEvent& baseEvent) {
    // An event that comes while the SDK is not connected is dropped, not kept for later.
    if (!sdk_->IsConnected()) return;
    sdk_->SendEvent(EventNameAsSent(baseEvent));
}

void AppMetricaAnalyticsProvider::TrackEvent(const BaseEvent& baseEvent) {
    std::vector<std::pair<std::string, AppMetricaValue>> parametrs;
    for (EventProperty& property : ParametersAsSent(baseEvent)) {
        // Stays at its default when the property is neither text nor a whole number, so a null is
        // still sent under its name.
        AppMetricaValue value;
        if (auto* text = std::get_if<std::string>(&property.value))
            value = std::move(*text);
        else if (auto* whole = std::get_if<int32_t>(&property.value))
            value = *whole;
        parametrs.emplace_back(std::move(property.name), std::move(value));
    }
    sdk_->ReportEvent(EventNameAsSent(baseEvent), parametrs);
}

// Each sink built from the installed factories gets providers of its own that share these SDK
// objects. A sink makes its providers when it is constructed, so this must run before that.
// Dropping the subscription removes the factories for later sinks, but providers already made stay
// in theirs.
Subscription InstallGameAnalyticsProviders(std::shared_ptr<FirebaseAnalyticsSdk> firebase,
                                           std::shared_ptr<TenjinSdk> tenjin,
                                           std::shared_ptr<AppMetricaSdk> appMetrica) {
    return BaseAnalyticsService::AddProviderFactories({
        [firebase] { return std::make_unique<FirebaseAnalyticsProvider>(firebase); },
        [tenjin] { return std::make_unique<TenjinAnalyticsProvider>(tenjin); },
        [appMetrica] { return std::make_unique<AppMetricaAnalyticsProvider>(appMetrica); },
    });
}

}  // namespace slime
