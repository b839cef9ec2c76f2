/*
 * Opens the manager panel on the elevator pool when the seat is tapped.
 */
#include "game/manager/elevator_manager.h"

#include "game/manager/ui_manager.h"

namespace slime {

void ElevatorManager::OpenPanel() {
    if (UIManager* panel = _uiManager.get()) panel->OpenManagerPanel(TypeManager::ElevatorManager);
}

}  // namespace slime
