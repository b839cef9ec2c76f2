/*
 * Copies the state of the local ad service onto an overlay each frame: shown while an ad plays,
 * hidden otherwise, with title and countdown rewritten. SetParts must hand over the overlay first,
 * as an update without it changes nothing.
 */
#include "game/ads/ad_overlay.h"

#include <cmath>

#include "engine/engine.h"
#include "engine/ui.h"
#include "services/local_ad_mediation.h"
#include "services/outside_services.h"

namespace slime {

void AdOverlay::SetParts(GameObject& overlay, UIText& title, UIText& countdown) {
    overlay_ = overlay.Handle();
    title_ = title.Handle<UIText>();
    countdown_ = countdown.Handle<UIText>();
    overlay.SetActive(false);
}

OutsideServices& AdOverlay::Services() {
    if (OutsideServices* services = services_.Get()) return *services;
    OutsideServices& services = OutsideServices::Of(engine());
    services_ = services.Handle<OutsideServices>();
    return services;
}

// Only passes the request on; the overlay goes away in a later OnUpdate, once the service reports
// that nothing is showing.
void AdOverlay::Close() {
    if (LocalAdMediation* ads = Services().localAds) ads->Close();
}

void AdOverlay::OnUpdate(float) {
    LocalAdMediation* ads = Services().localAds;
    GameObject* overlay = overlay_.Get();
    if (!overlay) return;
    bool showing = ads && ads->showing() != LocalAdMediation::Showing::None;
    if (overlay->activeSelf() != showing) overlay->SetActive(showing);
    if (!showing) return;
    bool video = ads->showing() == LocalAdMediation::Showing::RewardedVideo;
    if (UIText* title = title_.Get()) title->text = video ? "Rewarded video" : "Advertisement";
    if (UIText* countdown = countdown_.Get()) {
        // Rounded up, so 0.2 seconds left still reads "1 s".
        int seconds = int(std::ceil(ads->secondsLeft()));
        countdown->text = (video ? "Reward in " : "Ends in ") + std::to_string(seconds) + " s";
    }
}

}  // namespace slime
