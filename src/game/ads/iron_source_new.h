#pragma once
// The ad service: the game's one way to the ad-mediation SDK.
//
// It lives on an object of its own kept across scene loads, so it holds no
// scene service; it reaches the SDK and the two revenue reports through the
// game's OutsideServices. Rewarded videos carry a reward: the requester hands
// a callback to ShowRewardVideo, and the service runs it once, on the main
// loop, when that video's impression is reported. The reward is dropped, with
// a diagnostic line, when no video is available, when the video fails or is
// closed before it counts, or when the requester is gone by then (the
// service outlives the panels that ask). An interstitial's impression never
// pays a reward.
//
// The SDK's events are queued as they come and handled in this component's
// update, so whatever they change (gold, boosts, managers) changes on the
// main loop. Every opened ad is reported to two analytics SDKs as revenue.

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/event.h"
#include "game/ads/show_interstitial_to_timer.h"

namespace slime {

class Engine;
class OutsideServices;
struct AdInfo;
struct ImpressionData;

class IronSourceNew : public Component {
public:
    // The service of this engine; made on a new kept object "IronSourceNew" when there is none.
    static IronSourceNew& Instance(Engine& engine);

    // Shows a rewarded video if one is available; `onChangeCompleteRewardVideo`
    // runs once after its impression, while `requester` still lives.
    void ShowRewardVideo(const Component& requester, std::function<void()> onChangeCompleteRewardVideo);
    bool IsLoadingRewardVideo();
    void ShowInterstitial();
    bool IsInterstitialReady();

    ShowInterstitialToTimer& interstitialGate() { return gate_; }
    bool HasPendingReward() const { return _onChangeCompleteRewardVideo.has_value(); }
    // "rewarded video", "interstitial" or "" while nothing is on the screen.
    std::string Showing() const;

    // The cpm text of an ad info as a number, read the same whatever the
    // device's language; nothing when it is missing or not a number.
    static std::optional<double> GetStringToDouble(const std::optional<std::string>& text);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;
    void OnUpdate(float deltaTime) override;
    void OnAppPause(bool paused) override;
    void OnDestroy() override;

private:
    struct PendingReward {
        std::function<void()> reward;
        WeakAliveToken requester;
    };

    OutsideServices& services() const;
    void Enqueue(std::function<void()> call);
    void ImpressionSuccessEvent(const ImpressionData& impression);
    void RewardedVideoEnded(const char* why);
    void ReardedVideoOnAdOpenedEvent(const AdInfo& adInfo);
    void InterstitialOnAdOpenedEvent(const AdInfo& adInfo);
    void ReportRevenue(const AdInfo& adInfo, bool rewarded);

    static Ref<IronSourceNew> _instance;
    std::optional<PendingReward> _onChangeCompleteRewardVideo;
    bool showingRewardedVideo_ = false;
    bool showingInterstitial_ = false;
    ShowInterstitialToTimer gate_{*this};

    std::mutex queueMutex_;
    std::vector<std::function<void()>> queue_;
    std::vector<Subscription> sdkEvents_;
};

}  // namespace slime
