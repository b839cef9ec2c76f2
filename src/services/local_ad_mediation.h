#pragma once
// The desktop stand-in of the ad-mediation SDK.
//
// Whether a rewarded video is available and an interstitial ready are plain
// switches (set from the services data and, in headless runs, by the script).
// A shown ad "plays" for a few seconds of real time: the screen shows it as a
// full-screen overlay with a countdown and a close button. When the countdown
// runs out the ad ends by itself and reports its impression, then its opened
// event with made-up ad info, then (for a video) its closing. Closing it
// before the end skips it: a video closed early reports only its closing, so
// nothing is earned.

#include <string>
#include <vector>

#include "services/ad_mediation.h"

namespace slime {

class LocalAdMediation : public AdMediationSdk {
public:
    enum class Showing { None, RewardedVideo, Interstitial };

    struct Settings {
        bool rewardedVideoAvailable = false;
        bool interstitialReady = false;
        double showSeconds = 3;
        // A load request makes an interstitial ready (the stand-in fills at once).
        bool loadMakesReady = false;
        AdInfo rewardedVideoInfo;
        AdInfo interstitialInfo;
    };

    explicit LocalAdMediation(Settings settings) : settings_(std::move(settings)) {}

    void validateIntegration() override {}
    void setClientSideCallbacks(bool enabled) override { clientSideCallbacks_ = enabled; }
    void init(const std::string& appKey, const std::vector<std::string>& adUnits) override;
    void onApplicationPause(bool paused) override { paused_ = paused; }
    bool isRewardedVideoAvailable() override { return settings_.rewardedVideoAvailable && showing_ == Showing::None; }
    void showRewardedVideo() override;
    bool isInterstitialReady() override { return settings_.interstitialReady && showing_ == Showing::None; }
    void showInterstitial() override;
    void loadInterstitial() override;
    void Pump(double realSeconds) override;

    void SetRewardedVideoAvailable(bool available) { settings_.rewardedVideoAvailable = available; }
    void SetInterstitialReady(bool ready) { settings_.interstitialReady = ready; }
    // The player closes the ad on the screen.
    void Close() { closeRequested_ = true; }

    Showing showing() const { return showing_; }
    double secondsLeft() const { return secondsLeft_; }
    double showSeconds() const { return settings_.showSeconds; }
    bool initialised() const { return initialised_; }
    int loadRequests() const { return loadRequests_; }
    int shownCount() const { return shownCount_; }

private:
    void Finish(bool watched);

    Settings settings_;
    Showing showing_ = Showing::None;
    double secondsLeft_ = 0;
    bool closeRequested_ = false;
    bool initRequested_ = false;
    bool initialised_ = false;
    bool failPending_ = false;
    bool clientSideCallbacks_ = false;
    bool paused_ = false;
    int loadRequests_ = 0;
    int shownCount_ = 0;
};

}  // namespace slime
