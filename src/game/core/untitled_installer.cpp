/*
 * Fills the service registry for the main scene, with one director created by the registry itself
 * and thirteen components looked up in the scene that is passed in.
 */
#include "game/core/untitled_installer.h"

#include "game/ads/u_indicator_boost_coin_to_second.h"
#include "game/ads/ui_bonus_panel.h"
#include "game/camera/camera_director.h"
#include "game/camera/ui_position_screen_limit.h"
#include "game/core/base/game_state.h"
#include "game/ground/creator_farm_controller.h"
#include "game/ground/ground_barrier.h"
#include "game/elevator/elevator_controller.h"
#include "game/farm/farm_controller.h"
#include "game/manager/ui_manager.h"
#include "game/ground/back_ground_controller.h"
#include "game/save/save_director.h"
#include "game/ui/ui_shop.h"
#include "game/ui/upgrade/ui_upgrade.h"

namespace slime {

void UntitledInstaller::InstallBindings(ServiceRegistry& registry, const GameObject& scene) {
    // The only binding that does not use the scene, so this director needs no object there.
    registry.BindNew<GameStateDirector>();     // 1
    // From here on the type argument alone says what to look for; a new service needs its header
    // included above and one such line at its place in the order.
    registry.BindFromScene<SaveDirector>(scene);  // 2
    registry.BindFromScene<CameraDirector>(scene);  // 3
    registry.BindFromScene<BackGroundController>(scene);  // 4
    registry.BindFromScene<FarmController>(scene);  // 5
    registry.BindFromScene<ElevatorController>(scene);  // 6
    registry.BindFromScene<CreatorFarmController>(scene);  // 7
    registry.BindFromScene<GroundBarrier>(scene);  // 8
    registry.BindFromScene<UIPositionScreenLimit>(scene);  // 9
    registry.BindFromScene<UIUpgrade>(scene);  // 10
    registry.BindFromScene<UIManager>(scene);  // 11
    registry.BindFromScene<UIShop>(scene);  // 12
    registry.BindFromScene<UIBonusPanel>(scene);  // 13
    registry.BindFromScene<UIndicatorBoostCoinToSecond>(scene);  // 14
}

}  // namespace slime
