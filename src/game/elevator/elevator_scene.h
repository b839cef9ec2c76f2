#pragma once
// Builds the elevator: the house on the surface with its count and level sign,
// the shaft (its compartments come with the farms), the car and the manager
// seat, from assets/elevator.json; the defaults here hold where the data is
// silent.

namespace slime {

class Engine;
class GameObject;

// Returns the object that holds the ElevatorController.
GameObject& BuildElevatorScene(Engine& engine, GameObject& root);

}  // namespace slime
