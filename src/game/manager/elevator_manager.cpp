#include "game/manager/elevator_manager.h"

namespace slime {

void ElevatorManager::OpenPanel() {}

}  // namespace slime
