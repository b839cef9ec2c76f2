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
    // The call dies with the service's object; the gate is reached through
    // the service, which owns it.
    Ref<IronSourceNew> service = service_.Handle<IronSourceNew>();
    service_.engine().tweens().DelayedCall(
        _timeUpdateShowInterstitial,
        [service] {
            if (IronSourceNew* s = service.Get()) s->interstitialGate()._isShowInterstitial = true;
        },
        &service_.gameObject());
}

}  // namespace slime
