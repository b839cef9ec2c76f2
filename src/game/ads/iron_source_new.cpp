/*
 * Shows rewarded videos and interstitials through the ad SDK, pays the reward and reports ad
 * revenue to Firebase and AppMetrica. The SDK handlers connected in OnEnable only put calls into a
 * locked queue; OnUpdate runs them, and there the flags and the pending reward are settled. A
 * rewarded request leaves a flag and one pending reward, then an impression pays it or a close or
 * failed show drops it, whichever is handled first.
 */
#include "game/ads/iron_source_new.h"

#include <charconv>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/engine.h"
#include "services/diagnostics.h"
#include "services/outside_services.h"

namespace slime {

Ref<IronSourceNew> IronSourceNew::_instance;

// The cached instance counts only when it belongs to the engine asked about. Otherwise that engine
// is searched, and as a last step an object kept across scene loads is created, whose OnCreate
// fills the cache.
IronSourceNew& IronSourceNew::Instance(Engine& engine) {
    if (IronSourceNew* instance = _instance.Get(); instance && &instance->engine() == &engine) return *instance;
    if (auto* found = engine.FindComponent<IronSourceNew>()) return *found;
    GameObject& object = engine.CreateObject("IronSourceNew");
    engine.DontDestroyOnLoad(object);
    return object.AddComponent<IronSourceNew>();
}

OutsideServices& IronSourceNew::services() const { return OutsideServices::Of(engine()); }

void IronSourceNew::OnCreate() {
    _instance = Handle<IronSourceNew>();
    engine().onReportState.Subscribe(aliveToken(), [this](nlohmann::json& state) {
        AdMediationSdk& sdk = *services().ads;
        state["ads"] = {{"videoAvailable", sdk.isRewardedVideoAvailable()},
                        {"interstitialReady", sdk.isInterstitialReady()},
                        {"showing", Showing()},
                        {"pendingReward", HasPendingReward()},
                        {"gateOpen", gate_.isOpen()}};
    });
}

void IronSourceNew::OnEnable() {
    AdMediationSdk& sdk = *services().ads;
    // The SDK may answer from its own thread: every event is queued here and
    // handled in OnUpdate.
    sdkEvents_.push_back(sdk.onSdkInitializationCompleted.Connect([this] {
        Enqueue([this] { services().tenjin->SubscribeIronSourceImpressions(); });
    }));
    sdkEvents_.push_back(sdk.onImpressionSuccess.Connect([this](const ImpressionData& data) {
        // The data is captured by value because the call runs later, when the SDK's reference may
        // no longer be valid.
        Enqueue([this, data] { ImpressionSuccessEvent(data); });
    }));
    sdkEvents_.push_back(sdk.onRewardedVideoAdOpened.Connect([this](const AdInfo& info) {
        Enqueue([this, info] { ReardedVideoOnAdOpenedEvent(info); });
    }));
    sdkEvents_.push_back(sdk.onRewardedVideoAdClosed.Connect([this](const AdInfo&) {
        Enqueue([this] { RewardedVideoEnded("closed before it counted"); });
    }));
    sdkEvents_.push_back(sdk.onRewardedVideoAdShowFailed.Connect([this](const AdInfo&) {
        Enqueue([this] { RewardedVideoEnded("failed to show"); });
    }));
    sdkEvents_.push_back(sdk.onInterstitialAdOpened.Connect([this](const AdInfo& info) {
        Enqueue([this, info] { InterstitialOnAdOpenedEvent(info); });
    }));
}

void IronSourceNew::OnDisable() { sdkEvents_.clear(); }

void IronSourceNew::OnStart() {
    OutsideServices& s = services();
    s.ads->validateIntegration();
    s.ads->setClientSideCallbacks(true);
    // Initialization comes last, after the callback setting; its completion event is what
    // subscribes Tenjin to the impressions.
    s.ads->init(s.adAppKey, s.adUnits);
}

void IronSourceNew::Enqueue(std::function<void()> call) {
    std::lock_guard lock(queueMutex_);
    queue_.push_back(std::move(call));
}

void IronSourceNew::OnUpdate(float) {
    std::vector<std::function<void()>> calls;
    {
        std::lock_guard lock(queueMutex_);
        // The queue is emptied under the lock but run outside it. A call that makes the SDK raise
        // an event at once would enter Enqueue and need the same lock; its event goes into the
        // fresh queue for the next update.
        calls.swap(queue_);
    }
    for (auto& call : calls) call();
}

void IronSourceNew::OnAppPause(bool paused) { services().ads->onApplicationPause(paused); }

void IronSourceNew::OnDestroy() {
    sdkEvents_.clear();
    // Cleared only when the cache still points here, so an instance created later stays
    // registered.
    if (_instance.Get() == this) _instance = {};
}

std::string IronSourceNew::Showing() const {
    if (showingRewardedVideo_) return "rewarded video";
    if (showingInterstitial_) return "interstitial";
    return "";
}

// With no video available the callback is discarded uncalled. Otherwise it is kept with the
// requester's alive token until an impression, a close or a failed show settles it.
void IronSourceNew::ShowRewardVideo(const Component& requester, std::function<void()> onChangeCompleteRewardVideo) {
    WriteDiagnostic("ads: a rewarded video is asked for");
    AdMediationSdk& sdk = *services().ads;
    if (!sdk.isRewardedVideoAvailable()) {
        WriteDiagnostic("ads: no rewarded video available; nothing is granted");
        return;
    }
    sdk.showRewardedVideo();
    // Setting the flag and the reward after the show call is enough even if the SDK answers during
    // it, since the handlers only queue.
    showingRewardedVideo_ = true;
    if (_onChangeCompleteRewardVideo) WriteDiagnostic("ads: an earlier reward was replaced by a new request");
    _onChangeCompleteRewardVideo = PendingReward{std::move(onChangeCompleteRewardVideo), requester.aliveToken()};
}

// True when a video is available to show, not while one is loading.
bool IronSourceNew::IsLoadingRewardVideo() { return services().ads->isRewardedVideoAvailable(); }

void IronSourceNew::ShowInterstitial() {
    WriteDiagnostic("ads: an interstitial is asked for");
    AdMediationSdk& sdk = *services().ads;
    if (sdk.isInterstitialReady()) {
        sdk.showInterstitial();
        showingInterstitial_ = true;
    } else {
        // A load is not followed by a show; the caller has to ask again.
        sdk.loadInterstitial();
        WriteDiagnostic("ads: no interstitial ready; asked the SDK to load one");
    }
}

bool IronSourceNew::IsInterstitialReady() { return services().ads->isInterstitialReady(); }

void IronSourceNew::ImpressionSuccessEvent(const ImpressionData& impression) {
    // Only the rewarded video that was asked for pays, and only once.
    if (!showingRewardedVideo_ || impression.adUnit == "interstitial") return;
    showingRewardedVideo_ = false;
    if (!_onChangeCompleteRewardVideo) return;
    // The reward is moved out and the slot emptied before the callback runs, so a callback that
    // requests another video can store a new reward without it being wiped here.
    PendingReward pending = std::move(*_onChangeCompleteRewardVideo);
    _onChangeCompleteRewardVideo.reset();
    // The callback may refer to its requester, so it must not run once that is gone.
    if (pending.requester.expired()) {
        WriteDiagnostic("ads: the reward's requester is gone; the reward is dropped");
        return;
    }
    if (pending.reward) pending.reward();
}

// After a paid impression the slot is empty and this only clears the flag. If the close is handled
// first, the cleared flag makes a later impression pay nothing.
void IronSourceNew::RewardedVideoEnded(const char* why) {
    showingRewardedVideo_ = false;
    if (!_onChangeCompleteRewardVideo) return;
    _onChangeCompleteRewardVideo.reset();
    WriteDiagnostic(std::string("ads: the rewarded video ") + why + "; the reward is dropped");
}

void IronSourceNew::ReardedVideoOnAdOpenedEvent(const AdInfo& adInfo) { ReportRevenue(adInfo, true); }

void IronSourceNew::InterstitialOnAdOpenedEvent(const AdInfo& adInfo) {
    showingInterstitial_ = false;
    ReportRevenue(adInfo, false);
}

// Accepts only text that is a finite number as a whole: " +1.5 " gives 1.5, while "1.5x", "inf"
// and empty text give nothing. Blanks and the plus are removed first because from_chars accepts
// neither.
std::optional<double> IronSourceNew::GetStringToDouble(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    std::string_view s = *text;
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    double value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (s.empty() || ec != std::errc() || end != s.data() + s.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

namespace {
std::string DecimalText(double value) {
    char buffer[64];
    // to_chars writes the shortest text that reads back as the same value and ignores the locale,
    // so 0.0125 has a point everywhere.
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : "0";
}
}  // namespace

// Missing revenue, or a CPM that does not parse, is sent as 0. Each service has its own try block,
// so an exception from the first does not keep the second from getting its record.
void IronSourceNew::ReportRevenue(const AdInfo& a, bool rewarded) {
    OutsideServices& s = services();
    double revenue = a.revenue.value_or(0);
    std::vector<FirebaseParameter> parameters{
        {"ad_platform", std::string("ironSource")},
        {"ad_source", a.adNetwork},
        {"ad_unit_name", a.instanceName},
        {"ad_format", a.adUnit},
        {"currency", std::string("USD")},
        {"value", revenue},
        {"cpm", GetStringToDouble(a.encryptedCPM).value_or(0)},
        {"ltv", a.lifetimeRevenue.value_or(0)},
    };
    // Outside calls: a failing SDK must not stop the game.
    try {
        s.firebase->LogEvent("ad_impression", parameters);
    } catch (const std::exception& error) {
        WriteDiagnostic(std::string("ads: the revenue report failed: ") + error.what());
    }
    AppMetricaAdRevenue record;
    record.revenue = DecimalText(revenue);
    record.currency = "USD";
    record.adType = rewarded ? AppMetricaAdType::Rewarded : AppMetricaAdType::Interstitial;
    record.adNetwork = a.adNetwork;
    record.adUnitId = a.instanceId;
    record.adUnitName = a.instanceName;
    record.adPlacementName = a.adUnit;
    try {
        s.appMetrica->ReportAdRevenue(record);
    } catch (const std::exception& error) {
        WriteDiagnostic(std::string("ads: the revenue report failed: ") + error.what());
    }
}

}  // namespace slime
