#pragma once
// The desktop stand-ins of the three analytics SDKs: each call becomes one
// JSON line in the shared call log, with the SDK, the call, the event name
// and the parameters with their types, as the real SDK would receive them:
//
//   {"sdk":"firebase","call":"LogEvent","name":"tutorial_step",
//    "parameters":[{"name":"step","type":"double","value":3.0}, ...]}
//   {"sdk":"tenjin","call":"SendEvent","name":"tutorial_step"}
//   {"sdk":"appmetrica","call":"ReportEvent","name":"tutorial_step",
//    "parameters":[{"name":"step","type":"int32","value":3}, ...]}

#include <memory>
#include <string>

#include "services/analytics_call_log.h"
#include "services/analytics_sdks.h"

namespace slime {

class LocalFirebaseAnalytics : public FirebaseAnalyticsSdk {
public:
    explicit LocalFirebaseAnalytics(std::shared_ptr<AnalyticsCallLog> log) : log_(std::move(log)) {}
    void LogEvent(const std::string& name, const std::vector<FirebaseParameter>& parameters) override;

private:
    std::shared_ptr<AnalyticsCallLog> log_;
};

class LocalTenjin : public TenjinSdk {
public:
    explicit LocalTenjin(std::shared_ptr<AnalyticsCallLog> log) : log_(std::move(log)) {}
    void Connect(const std::string& apiKey) override;
    bool IsConnected() const override { return connected_; }
    void SendEvent(const std::string& name) override;
    void SubscribeIronSourceImpressions() override;

private:
    std::shared_ptr<AnalyticsCallLog> log_;
    bool connected_ = false;
};

class LocalAppMetrica : public AppMetricaSdk {
public:
    explicit LocalAppMetrica(std::shared_ptr<AnalyticsCallLog> log) : log_(std::move(log)) {}
    void ReportEvent(const std::string& name,
                     const std::vector<std::pair<std::string, AppMetricaValue>>& parameters) override;
    void ReportAdRevenue(const AppMetricaAdRevenue& record) override;

private:
    std::shared_ptr<AnalyticsCallLog> log_;
};

}  // namespace slime
