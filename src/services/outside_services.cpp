/*
 * Builds the local ad, store and analytics services from the "services" data and holds them in one
 * component that outlives scene loads. Of finds that component or installs it, and Configure fills
 * it before InstallLocal hands it out. Each frame OnUpdate pumps the ads, then the store, and
 * counts the time to the next log flush. The analytics services share one log, which is also
 * flushed at pause and when the component goes.
 */
#include "services/outside_services.h"

#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/engine.h"
#include "services/local_ad_mediation.h"
#include "services/local_analytics_sdks.h"
#include "services/local_store.h"

namespace slime {

namespace {

AdInfo ReadAdInfo(const DataNode& node) {
    AdInfo info;
    info.adUnit = node["adUnit"].String();
    info.adNetwork = node["adNetwork"].String();
    info.instanceName = node["instanceName"].String();
    info.instanceId = node["instanceId"].String();
    auto number = [&node](const char* key) -> std::optional<double> {
        // A missing number stays empty instead of becoming 0, so "no revenue given" and "a revenue
        // of 0" remain different.
        if (!node.Has(key)) return std::nullopt;
        if (!node[key].raw().is_number()) node[key].Fail("a number");
        return node[key].raw().get<double>();
    };
    info.revenue = number("revenue");
    info.lifetimeRevenue = number("lifetimeRevenue");
    if (node.Has("encryptedCPM")) info.encryptedCPM = node["encryptedCPM"].String();
    return info;
}

}  // namespace

OutsideServices::~OutsideServices() {
    // The analytics services share ownership of the log and may outlive this component, so its
    // lines are not left to the log's own destructor.
    if (analyticsLog) analyticsLog->Flush();
}

OutsideServices& OutsideServices::Of(Engine& engine) {
    // They are kept across scene loads: the kept objects are few, the scene is
    // as big as the mine, so they are looked for there first.
    if (auto* services = engine.keptRoot().GetComponentInChildren<OutsideServices>()) return *services;
    if (auto* services = engine.FindComponent<OutsideServices>()) return *services;
    // When none is found, asking is enough to get local services.
    return InstallLocal(engine, {true, engine.persistentDataPath(), ""});
}

OutsideServices& OutsideServices::InstallLocal(Engine& engine, const OutsideServicesOptions& options) {
    GameObject& object = engine.CreateObject("OutsideServices");
    engine.DontDestroyOnLoad(object);
    auto& services = object.AddComponent<OutsideServices>();
    services.Configure(engine.resources().Load("services"), options);
    return services;
}

void OutsideServices::Configure(const DataNode& data, const OutsideServicesOptions& options) {
    DataNode ads = data["ads"];
    LocalAdMediation::Settings adSettings;
    // The data holds two sets of switches, and the run mode picks one; the store's confirmation
    // question is chosen the same way below.
    DataNode fill = ads[options.headless ? "headless" : "window"];
    adSettings.rewardedVideoAvailable = fill["rewardedVideo"].Bool();
    adSettings.interstitialReady = fill["interstitial"].Bool();
    adSettings.loadMakesReady = fill.Bool("loadMakesReady", false);
    adSettings.showSeconds = ads["showSeconds"].Float();
    // Written as a negated range so that NaN is refused too; 0 and 600 themselves are also outside
    // it.
    if (!(adSettings.showSeconds > 0 && adSettings.showSeconds < 600)) ads["showSeconds"].Fail("seconds from 0 to 600");
    adSettings.rewardedVideoInfo = ReadAdInfo(ads["rewardedVideoInfo"]);
    adSettings.interstitialInfo = ReadAdInfo(ads["interstitialInfo"]);
    adAppKey = ads["appKey"].String();
    DataNode units = ads["adUnits"];
    // Appends to the member, so Configure is to run once per component; a second run would list
    // the units twice.
    for (size_t i = 0; i < units.Size(); ++i) adUnits.push_back(units.At(i).String());
    auto localAdsOwned = std::make_shared<LocalAdMediation>(adSettings);
    // A plain pointer to the same object, for the calls only the local class has. It does not own
    // it and is good only as long as the shared pointer is kept.
    localAds = localAdsOwned.get();
    this->ads = localAdsOwned;

    DataNode storeData = data["store"];
    LocalStore::Settings storeSettings;
    DataNode prices = storeData["prices"];
    for (const std::string& id : prices.Keys()) storeSettings.prices[id] = prices[id].String();
    storeSettings.failingProduct = storeData.String("failingProduct", "");
    storeSettings.platform = storeData["platform"].String();
    storeSettings.askConfirmation = storeData[options.headless ? "headless" : "window"]["askConfirmation"].Bool();
    auto localStoreOwned = std::make_shared<LocalStore>(storeSettings);
    localStore = localStoreOwned.get();
    store = localStoreOwned;

    DataNode analytics = data["analytics"];
    AnalyticsCallLog::Settings logSettings;
    logSettings.files.push_back((std::filesystem::path(options.dataDir) / "analytics.log").string());
    if (!options.analyticsLogFile.empty()) logSettings.files.push_back(options.analyticsLogFile);
    int batch = analytics["batchLines"].Int();
    // Checked while still an int: cast to size_t, -1 would become a huge batch size that is never
    // reached.
    if (batch < 1 || batch > 100000) analytics["batchLines"].Fail("a whole number from 1 to 100000");
    logSettings.batchLines = size_t(batch);
    logFlushSeconds = analytics["flushSeconds"].Float();
    if (!(logFlushSeconds > 0)) analytics["flushSeconds"].Fail("a positive number of seconds");
    tenjinKey = analytics["tenjinKey"].String();
    analyticsLog = std::make_shared<AnalyticsCallLog>(logSettings);
    // With one log for all three, their lines stand in the order of the calls.
    firebase = std::make_shared<LocalFirebaseAnalytics>(analyticsLog);
    tenjin = std::make_shared<LocalTenjin>(analyticsLog);
    appMetrica = std::make_shared<LocalAppMetrica>(analyticsLog);
}

void OutsideServices::OnUpdate(float) {
    // Pump wants real seconds, so the clock's unscaled time is used and the argument ignored.
    float real = engine().clock().unscaledDeltaTime;
    if (ads) ads->Pump(real);
    if (store) store->Pump(real);
    sinceFlush_ += real;
    if (sinceFlush_ >= logFlushSeconds) {
        // Starts again from 0 and drops the excess: with flushSeconds at 5, a sum of 5.2 flushes
        // once and the 0.2 is not carried over.
        sinceFlush_ = 0;
        if (analyticsLog) analyticsLog->Flush();
    }
}

void OutsideServices::OnAppPause(bool paused) {
    // Flushes on entering the pause only, since a paused app may be ended without another frame.
    if (paused && analyticsLog) analyticsLog->Flush();
}

void OutsideServices::OnDestroy() {
    // Released before the flush, so anything logged while these go still reaches the files.
    tiedToLifetime.clear();
    if (analyticsLog) analyticsLog->Flush();
}

}  // namespace slime
