#pragma once
// The outside services of one running game: the ad-mediation SDK, the store
// and the three analytics SDKs, with their settings (application key, ad
// units, analytics key), on one object kept across scene loads.
//
// The desktop build fills it with the local stand-ins from assets/services.json.
// Each frame it pumps the ad SDK and the store, so their answers arrive on the
// main loop; it writes the analytics call log out every few seconds, at
// pause and when the game ends.

#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/event.h"
#include "services/ad_mediation.h"
#include "services/analytics_call_log.h"
#include "services/analytics_sdks.h"
#include "services/store.h"

namespace slime {

class DataNode;
class Engine;
class LocalAdMediation;
class LocalStore;

struct OutsideServicesOptions {
    bool headless = false;
    std::string dataDir;
    std::string analyticsLogFile;  // a second copy of analytics.log; empty: none
};

class OutsideServices : public Component {
public:
    ~OutsideServices() override;

    // The services of a running game: made with the stand-ins when it has none yet.
    static OutsideServices& Of(Engine& engine);
    // Puts the stand-ins on a new object kept across scene loads.
    static OutsideServices& InstallLocal(Engine& engine, const OutsideServicesOptions& options);

    std::shared_ptr<AdMediationSdk> ads;
    std::shared_ptr<Store> store;
    std::shared_ptr<FirebaseAnalyticsSdk> firebase;
    std::shared_ptr<TenjinSdk> tenjin;
    std::shared_ptr<AppMetricaSdk> appMetrica;
    std::shared_ptr<AnalyticsCallLog> analyticsLog;

    // Set when the stand-ins serve (the screen shows their ads and questions).
    LocalAdMediation* localAds = nullptr;
    LocalStore* localStore = nullptr;

    std::string adAppKey;
    std::vector<std::string> adUnits;
    std::string tenjinKey;
    float logFlushSeconds = 5;

    // Whatever must end with the services (the game's analytics providers).
    std::vector<Subscription> tiedToLifetime;

protected:
    void OnUpdate(float deltaTime) override;
    void OnAppPause(bool paused) override;
    void OnDestroy() override;

private:
    void Configure(const DataNode& data, const OutsideServicesOptions& options);
    float sinceFlush_ = 0;
};

}  // namespace slime
