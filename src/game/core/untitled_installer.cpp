#include "game/core/untitled_installer.h"

#include "game/core/game_state.h"
#include "game/save/save_director.h"

namespace slime {

void UntitledInstaller::InstallBindings(ServiceRegistry& registry, const GameObject& scene) {
    registry.BindNew<GameStateDirector>();     // 1
    registry.BindFromScene<SaveDirector>(scene);  // 2
    // 3  CameraDirector
    // 4  BackGroundController
    // 5  FarmController
    // 6  ElevatorController
    // 7  CreatorFarmController
    // 8  GroundBarrier
    // 9  UIPositionScreenLimit
    // 10 UIUpgrade
    // 11 UIManager
    // 12 UIShop
    // 13 UIBonusPanel
    // 14 UIndicatorBoostCoinToSecond
}

}  // namespace slime
