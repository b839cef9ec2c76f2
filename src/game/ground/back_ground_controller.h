#pragma once
// The ground under the farms: a vertical stack of tiles, laid out evenly
// downward from the top tile at (0, _distanceToGround x i). The fixed tiles of
// the scene are the top tile (the surface) and the bottom tiles under the
// column; every tile added for a farm or a buying spot goes between them, in
// the order of adding. After a farm's tile is added, the controller builds the
// farm on it, has the elevator shaft grow a compartment, and notes how far
// down the camera may go. A shared service of the main scene.
//
// Tiles are children of this object: what it keeps in its lists dies with it.

#include <vector>

#include "engine/component.h"
#include "engine/engine.h"
#include "engine/editor_fields.h"
#include "engine/registry.h"

namespace slime {

class CreatorFarmController;
class ElevatorController;
class FarmController;
class GameObject;
class GroundBarrier;
class GroundFarm;
class SaveDirector;

class BackGroundController : public Component {
public:
    Template _groundFarm;                   // the tile added for each farm and buying spot
    std::vector<Ref<GameObject>> _defaultGrounds;  // the top tile, then the bottom tiles; children of this object
    float _distanceToGround = -1.526f;  // below 0: the tiles go down

    template <class V>
    void EditorFields(V& v) {
        v("_distanceToGround", _distanceToGround, kBelowZero);
    }

    // Adds a tile and builds the next farm on it.
    void CalculateNewFarm();
    // Adds a tile at its place in the column and returns it.
    GameObject& GetGroundFarm();
    // The lowest camera position: the last tile's height plus half the view's height.
    void CalculateLastPositionY();
    // Adds a tile with a buying spot on it, unless the barrier is in the way.
    void CalculateCreatorNewFarm();
    // Adds a tile with a buying spot on it, whatever the barrier (the tutorial's first farm).
    void InstanceTutorCreatorFarm();
    // Every farm record has its tile and farm (a long column takes a few frames).
    bool IsColumnBuilt() const;
    // Removes the tile added last; nothing when none was added.
    void DeleteLastGround();

    float GetMinYPosition() const { return _minYPosition; }
    const std::vector<Ref<GameObject>>& GetListTransformDefaultGround() const { return _defaultGrounds; }
    const std::vector<Ref<GameObject>>& GetListTransformAllGround() const { return _transformAllGround; }
    const std::vector<Ref<GroundFarm>>& GetGroundFarms() const { return _groundFarms; }

private:
    // Places the tiles from position `from` on down.
    void LayOutGrounds(size_t from);

    Inject<FarmController> _farmController{this};
    Inject<SaveDirector> _saveDirector{this};
    Inject<CreatorFarmController> _creatorFarmController{this};
    Inject<GroundBarrier> _groundBarrier{this};
    float _minYPosition = 0;
    std::vector<Ref<GameObject>> _transformAllGround;  // every tile, top to bottom
    std::vector<Ref<GroundFarm>> _groundFarms;         // the added tiles, in order of adding
    bool _groundsReady = false;
};

}  // namespace slime
