#pragma once
// The three outside analytics SDKs as the game reaches them, and the records
// their calls take. The game's providers (game/analytics) make exactly one of
// these calls per event; the ad service reports ad revenue through two of them.

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace slime {

// A parameter of a logged event: text or a number.
struct FirebaseParameter {
    std::string name;
    std::variant<std::string, double> value;
};

class FirebaseAnalyticsSdk {
public:
    virtual ~FirebaseAnalyticsSdk() = default;
    virtual void LogEvent(const std::string& name, const std::vector<FirebaseParameter>& parameters) = 0;
};

class TenjinSdk {
public:
    virtual ~TenjinSdk() = default;
    // The app connects its instance at start; before that it takes no events.
    virtual void Connect(const std::string& apiKey) = 0;
    virtual bool IsConnected() const = 0;
    virtual void SendEvent(const std::string& name) = 0;
    virtual void SubscribeIronSourceImpressions() = 0;
};

// Any value an event property holds: null, text, a 32-bit integer or a number.
using AppMetricaValue = std::variant<std::monostate, std::string, int32_t, double>;

enum class AppMetricaAdType { Rewarded, Interstitial };

struct AppMetricaAdRevenue {
    std::string revenue;  // a decimal, as text
    std::string currency;
    AppMetricaAdType adType = AppMetricaAdType::Rewarded;
    std::string adNetwork;
    std::string adUnitId;
    std::string adUnitName;
    std::string adPlacementName;
};

class AppMetricaSdk {
public:
    virtual ~AppMetricaSdk() = default;
    virtual void ReportEvent(const std::string& name,
                             const std::vector<std::pair<std::string, AppMetricaValue>>& parameters) = 0;
    virtual void ReportAdRevenue(const AppMetricaAdRevenue& record) = 0;
};

}  // namespace slime
