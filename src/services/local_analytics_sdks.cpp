/*
 * Writes each SDK call as one JSON object into the shared log and sends nothing anywhere. Event
 * parameters become a list in the order given, each entry carrying its type next to its value.
 * Lines reach the files when the log flushes, not when the call returns.
 */
#include "services/local_analytics_sdks.h"

#include <nlohmann/json.hpp>

namespace slime {

void LocalFirebaseAnalytics::LogEvent(const std::string& name, const std::vector<FirebaseParameter>& parameters) {
    // Made an array from the start: a default json value is null, so an event without parameters
    // would log null instead of [].
    nlohmann::json list = nlohmann::json::array();
    for (const FirebaseParameter& p : parameters) {
        if (const auto* text = std::get_if<std::string>(&p.value))
            list.push_back({{"name", p.name}, {"type", "string"}, {"value", *text}});
        else
            list.push_back({{"name", p.name}, {"type", "double"}, {"value", std::get<double>(p.value)}});
    }
    // nlohmann reads a list of pairs that each begin with a string as an object. Its keys come out
    // in alphabetical order, so the written line begins with "call", not "sdk".
    log_->Write({{"sdk", "firebase"}, {"call", "LogEvent"}, {"name", name}, {"parameters", std::move(list)}});
}

void LocalTenjin::Connect(const std::string&) {
    // The key is the SDK's business: it never goes into the log.
    connected_ = true;
    log_->Write({{"sdk", "tenjin"}, {"call", "Connect"}});
}

void LocalTenjin::SendEvent(const std::string& name) {
    log_->Write({{"sdk", "tenjin"}, {"call", "SendEvent"}, {"name", name}});
}

void LocalTenjin::SubscribeIronSourceImpressions() {
    log_->Write({{"sdk", "tenjin"}, {"call", "SubscribeIronSourceImpressions"}});
}

void LocalAppMetrica::ReportEvent(const std::string& name,
                                  const std::vector<std::pair<std::string, AppMetricaValue>>& parameters) {
    // A list of entries rather than one object keeps the order and any repeated names.
    nlohmann::json list = nlohmann::json::array();
    for (const auto& [key, value] : parameters) {
        nlohmann::json entry = {{"name", key}};
        // The type decides how a number looks: an int32_t 3 is written as 3, a double 3 as 3.0.
        if (const auto* text = std::get_if<std::string>(&value)) {
            entry["type"] = "string", entry["value"] = *text;
        } else if (const auto* whole = std::get_if<int32_t>(&value)) {
            entry["type"] = "int32", entry["value"] = *whole;
        } else if (const auto* number = std::get_if<double>(&value)) {
            entry["type"] = "double", entry["value"] = *number;
        } else {
            // Only std::monostate is left here, the property without a value.
            entry["type"] = "null", entry["value"] = nullptr;
        }
        list.push_back(std::move(entry));
    }
    log_->Write({{"sdk", "appmetrica"}, {"call", "ReportEvent"}, {"name", name}, {"parameters", std::move(list)}});
}

void LocalAppMetrica::ReportAdRevenue(const AppMetricaAdRevenue& r) {
    // The revenue stays text, so its digits are logged exactly as passed, with no rounding through
    // a double.
    log_->Write({{"sdk", "appmetrica"},
                 {"call", "ReportAdRevenue"},
                 {"revenue", r.revenue},
                 {"currency", r.currency},
                 {"adType", r.adType == AppMetricaAdType::Rewarded ? "Rewarded" : "Interstitial"},
                 {"adNetwork", r.adNetwork},
                 {"adUnitId", r.adUnitId},
                 {"adUnitName", r.adUnitName},
                 {"adPlacementName", r.adPlacementName}});
}

}  // namespace slime
