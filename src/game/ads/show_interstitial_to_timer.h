#pragma once
// The interstitial gate: the game asks for an interstitial at every upgrade
// purchase, and the gate lets one through only when one is ready and at least
// _timeUpdateShowInterstitial seconds of real time have passed since the last
// one it showed. An ask with nothing ready leaves the gate open, so the next
// purchase tries again.

namespace slime {

class Engine;
class IronSourceNew;

class ShowInterstitialToTimer {
public:
    explicit ShowInterstitialToTimer(IronSourceNew& service) : service_(service) {}

    // The gate of this engine's ad service.
    static ShowInterstitialToTimer& Instance(Engine& engine);

    void ShowInterstitial();
    bool isOpen() const { return _isShowInterstitial; }

private:
    IronSourceNew& service_;  // the service owns the gate
    const float _timeUpdateShowInterstitial = 1.0f;
    bool _isShowInterstitial = true;
};

}  // namespace slime
