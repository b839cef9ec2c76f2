#include "game/ads/show_interstitial_to_timer.h"

#include "engine/engine.h"
#include "engine/tween.h"
#include "game/ads/iron_source_new.h"

namespace slime {

ShowInterstitialToTimer& ShowInterstitialToTimer::Instance(Engine& engine) {
    return IronSourceNew::Instance(engine).interstitialGate();
}

void ShowInterstitialToTimer::ShowInterstitial() {
    if (!_isShowInterstitial) return;
    if (!service_.IsInterstitialReady()) return;
    _isShowInterstitial = false;
    service_.ShowInterstitial();
    // Real time: a slowed or stopped game clock must not hold the gate shut.
    // The call dies with the service's object, and the gate with it.
    service_.engine().tweens().DelayedCall(
        _timeUpdateShowInterstitial, [this] { _isShowInterstitial = true; }, &service_.gameObject());
}

}  // namespace slime
