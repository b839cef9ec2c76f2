#include "game/camera/camera_follow_purchase.h"

#include <cmath>

#include "engine/game_object.h"
#include "game/camera/camera_scroll.h"
#include "game/ground/back_ground_controller.h"
#include "game/ground/creator_farm_controller.h"
#include "game/ground/ground_farm.h"
#include "game/settings/settings_director.h"

namespace slime {

void CameraFollowPurchase::SetCameraScroll(CameraScroll& scroll) { _cameraScroll = scroll.Handle<CameraScroll>(); }

void CameraFollowPurchase::OnStart() {
    _bought = _creatorFarmController->onChangeBuyFarm.Connect([this] { ShowNewFarm(); });
}

void CameraFollowPurchase::ShowNewFarm() {
    CameraScroll* scroll = _cameraScroll.Get();
    const auto& farms = _backGroundController->GetGroundFarms();
    if (!scroll || farms.empty()) return;
    // The spot's tile is the last one added, below the new farm's; without a
    // spot (the barrier's turn) the new farm's tile is the last, and the
    // barrier hangs on the tile below it.
    const float tile = std::fabs(_backGroundController->_distanceToGround);
    const GroundFarm* marker = farms.size() >= 2 && _creatorFarmController->GetCurrentCreatorFarm()
                                   ? farms[farms.size() - 2].Get()
                                   : farms.back().Get();
    if (!marker) return;
    GameObject& newest = marker->gameObject();
    float high = newest.Position().y + tile / 2;
    float low = newest.Position().y - tile * 1.5f;
    SettingsDirector* settings = SettingsDirector::Find(engine());
    scroll->GlideToShow(low, high, settings && settings->Get().reduceMotion);
}

}  // namespace slime
