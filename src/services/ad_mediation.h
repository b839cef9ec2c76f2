#pragma once
// The ad-mediation SDK as the game reaches it. A phone build puts the real SDK
// behind this interface; the desktop build uses LocalAdMediation.
//
// The SDK answers availability and readiness at once and reports what happens
// to a shown ad through the events below. Every event is raised on the game's
// main loop, from Pump(): an adapter of a real SDK queues the SDK's own
// callbacks and hands them out there.

#include <optional>
#include <string>
#include <vector>

#include "engine/event.h"

namespace slime {

// What the SDK tells about one opened ad.
struct AdInfo {
    std::string adUnit;
    std::string adNetwork;
    std::string instanceName;
    std::string instanceId;
    std::optional<double> revenue;
    std::optional<double> lifetimeRevenue;
    std::optional<std::string> encryptedCPM;
};

struct ImpressionData {
    std::string adUnit;  // "rewarded_video" or "interstitial"
    std::string adNetwork;
    std::optional<double> revenue;
};

class AdMediationSdk {
public:
    virtual ~AdMediationSdk() = default;

    virtual void validateIntegration() = 0;
    virtual void setClientSideCallbacks(bool enabled) = 0;
    virtual void init(const std::string& appKey, const std::vector<std::string>& adUnits) = 0;
    virtual void onApplicationPause(bool paused) = 0;
    virtual bool isRewardedVideoAvailable() = 0;
    virtual void showRewardedVideo() = 0;
    virtual bool isInterstitialReady() = 0;
    virtual void showInterstitial() = 0;
    virtual void loadInterstitial() = 0;

    // Once a frame, on the main loop, with the real seconds since the last.
    virtual void Pump(double /*realSeconds*/) {}

    Event<> onSdkInitializationCompleted;
    Event<const ImpressionData&> onImpressionSuccess;
    Event<const AdInfo&> onRewardedVideoAdOpened;
    // The video was closed; with no impression before it, nothing was earned.
    Event<const AdInfo&> onRewardedVideoAdClosed;
    Event<const AdInfo&> onRewardedVideoAdShowFailed;
    Event<const AdInfo&> onInterstitialAdOpened;
};

}  // namespace slime
