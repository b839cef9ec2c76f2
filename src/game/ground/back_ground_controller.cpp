/*
 * Keeps the column of ground tiles in two lists: the whole column from top to bottom, and the
 * added tiles alone. CalculateNewFarm adds and places a tile through GetGroundFarm, updates the
 * camera limit, has the farm built on the tile and tells the elevator how many tiles were added.
 * DeleteLastGround takes the newest tile out of both lists before destroying it.
 */
#include "game/ground/back_ground_controller.h"

#include <algorithm>
#include <string>

#include "engine/game_object.h"
#include "game/elevator/elevator_controller.h"
#include "game/farm/farm_controller.h"
#include "game/ground/ground_farm.h"

namespace slime {

void BackGroundController::CalculateNewFarm() {
    GameObject& tile = GetGroundFarm();
    // Must follow the adding, which has just moved the bottom tiles down.
    CalculateLastPositionY();
    _farmController->InstanceFarmNewToParent(tile);
    if (auto* elevator = engine().registry().Resolve<ElevatorController>())
        elevator->CalculateCompartments(static_cast<int>(_groundFarms.size()));
}

GameObject& BackGroundController::GetGroundFarm() {
    // 1.
    bool first = !_groundsReady;
    if (first) {
        _transformAllGround = _defaultGrounds;
        _groundFarms.clear();
        _groundsReady = true;
    }
    // 2.
    GameObject& tile = engine().Instantiate(_groundFarm, &gameObject(), {0, 0, 0});
    tile.SetName("Tile " + std::to_string(_groundFarms.size() + 1));
    auto* marker = tile.GetComponent<GroundFarm>();
    if (!marker) marker = &tile.AddComponent<GroundFarm>();

    // 3. Below the top tile and the tiles added before, above the bottom tiles.
    _groundFarms.push_back(marker->Handle<GroundFarm>());
    // The count already includes the new tile, so the first one goes to index 1, under the top
    // tile. The min keeps the index inside a list with few fixed tiles.
    size_t at = std::min(_groundFarms.size(), _transformAllGround.size());
    _transformAllGround.insert(_transformAllGround.begin() + static_cast<std::ptrdiff_t>(at), tile.Handle());

    // 4. Only the new tile and those below it move.
    LayOutGrounds(first ? 0 : at);
    return tile;
}

void BackGroundController::LayOutGrounds(size_t from) {
    for (size_t i = from; i < _transformAllGround.size(); ++i)
        if (GameObject* tile = _transformAllGround[i].Get()) tile->SetPosition({0, _distanceToGround * static_cast<float>(i), 0});
}

void BackGroundController::CalculateLastPositionY() {
    const GameObject* last = _transformAllGround.empty() ? nullptr : _transformAllGround.back().Get();
    if (!last) return;
    // A last tile at -15.26 with a half height of 5 gives -10.26.
    _minYPosition = last->Position().y + engine().camera().orthographicSize;
}

void BackGroundController::DeleteLastGround() {
    if (_groundFarms.empty()) return;
    GroundFarm* marker = _groundFarms.back().Get();
    _groundFarms.pop_back();
    if (!marker) return;
    GameObject& tile = marker->gameObject();
    // The tiles below keep their places; the next tile added takes the freed slot.
    std::erase(_transformAllGround, tile.Handle());
    // It lingers until the end of the frame; a tile added meanwhile takes its name.
    tile.SetName(tile.name() + " (removed)");
    engine().Destroy(tile);
}

}  // namespace slime
