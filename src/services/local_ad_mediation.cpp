/*
 * Plays ads by state alone: the show calls only set fields, and Pump raises the events later, so a
 * caller gets none from inside its own call. One ad runs at a time, as nothing counts as available
 * while another is showing. Finish ends it and reports the result.
 */
#include "services/local_ad_mediation.h"

namespace slime {

void LocalAdMediation::init(const std::string&, const std::vector<std::string>&) { initRequested_ = true; }

void LocalAdMediation::showRewardedVideo() {
    if (!isRewardedVideoAvailable()) {
        // A flag, not a count: several refused requests before one Pump raise a single failure
        // event.
        failPending_ = true;
        return;
    }
    showing_ = Showing::RewardedVideo;
    secondsLeft_ = settings_.showSeconds;
    closeRequested_ = false;
}

void LocalAdMediation::showInterstitial() {
    if (!isInterstitialReady()) return;
    showing_ = Showing::Interstitial;
    secondsLeft_ = settings_.showSeconds;
    closeRequested_ = false;
}

void LocalAdMediation::loadInterstitial() {
    ++loadRequests_;
    if (settings_.loadMakesReady) settings_.interstitialReady = true;
}

void LocalAdMediation::Pump(double realSeconds) {
    if (initRequested_ && !initialised_) {
        initialised_ = true;
        onSdkInitializationCompleted.Invoke();
    }
    if (failPending_) {
        failPending_ = false;
        onRewardedVideoAdShowFailed.Invoke(settings_.rewardedVideoInfo);
    }
    if (showing_ == Showing::None) return;
    // A paused app does not play its ad on.
    if (!paused_) secondsLeft_ -= realSeconds;
    // Checked before the close request, so a close in the very frame the countdown ends still
    // counts as watched.
    if (secondsLeft_ <= 0) {
        secondsLeft_ = 0;
        Finish(true);
    } else if (closeRequested_) {
        Finish(showing_ == Showing::Interstitial);  // an interstitial has nothing to earn
    }
}

void LocalAdMediation::Finish(bool watched) {
    Showing shown = showing_;
    // Cleared before the events go out, so a handler can already show the next ad.
    showing_ = Showing::None;
    closeRequested_ = false;
    const AdInfo& info = shown == Showing::RewardedVideo ? settings_.rewardedVideoInfo : settings_.interstitialInfo;
    if (watched) {
        ++shownCount_;
        onImpressionSuccess.Invoke(ImpressionData{info.adUnit, info.adNetwork, info.revenue});
        if (shown == Showing::RewardedVideo)
            onRewardedVideoAdOpened.Invoke(info);
        else
            onInterstitialAdOpened.Invoke(info);
    }
    if (shown == Showing::RewardedVideo) onRewardedVideoAdClosed.Invoke(info);
}

}  // namespace slime
