#pragma once
// Building the managers into the main scene: the director with its
// countdowns, and the seats of the farms, the elevator and the storage, as
// assets/manager.json places them. The data assets are read here, when the
// scene is built, so that a broken one stops the start.

#include <memory>

#include "engine/resources.h"
#include "engine/math.h"

namespace slime {

class Engine;
class GameObject;
class FarmManager;
class ManagerConfig;
class AbstractManager;

// The director and its time controller; first in the scene.
void BuildManagerScene(Engine& engine, GameObject& root);

// What every seat is made of, read once.
struct ManagerSeatLook;
std::shared_ptr<const ManagerSeatLook> ReadManagerSeatLook(Engine& engine);

FarmManager& BuildFarmManagerSeat(GameObject& farm, const ManagerSeatLook& look);
// The elevator's and the storage's seats, below their area objects.
AbstractManager& BuildElevatorManagerSeat(GameObject& elevator, const ManagerSeatLook& look);
AbstractManager& BuildStorageManagerSeat(GameObject& storage, const ManagerSeatLook& look);

}  // namespace slime
