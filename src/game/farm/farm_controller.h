#pragma once
// The owner of all farms (mine shafts). When the scene starts it asks the
// ground controller for one tile per farm record, in record order; the ground
// controller calls back InstanceFarmNewToParent with each tile, so farms are
// made top to bottom and farm i holds record i (whose indexFarm is rewritten
// to i). It is the elevator's way to a farm's stock, and re-binds every farm
// to its record after each commit of the save. A shared service of the main
// scene.
//
// A long column is not built in one frame: the first 100 farms (the top,
// where the view starts) come in the first frame, then 250 a frame until
// every record has its farm, so a start never stalls on the far part.
//
// Farms live as long as the scene and are never removed.

#include <vector>

#include "engine/component.h"
#include "engine/engine.h"
#include "engine/handle.h"
#include "engine/math.h"
#include "engine/registry.h"
#include "game/core/numbers/big_integer.h"

namespace slime {

class BackGroundController;
class Farm;
class SaveDirector;
class UIUpgrade;

class FarmController : public Component {
public:
    Template farm;                           // cloned for every farm
    Vec3 _positionSpawnToGround{1.4f, 0, 0};  // a new farm's place inside its tile

    template <class V>
    void EditorFields(V& v) {
        v("_positionSpawnToGround", _positionSpawnToGround);
    }

    // Creates the next farm inside `parent` (a ground tile); called by the ground controller.
    // A record must exist at the next farm's position.
    Farm& InstanceFarmNewToParent(GameObject& parent);
    // The stock of farm `indexFarm`; 0 for a farm that does not exist.
    BigInteger GetCountToFarmIndex(int indexFarm) const;
    // The elevator took `maxLoadElevator` from farm `indexFarm`.
    void CalculateDifferenceElevatorToFarm(int indexFarm, const BigInteger& maxLoadElevator);
    const std::vector<Ref<Farm>>& farms() const { return _farms; }
    // Every farm record has its farm (false while a long column is being built).
    bool AllFarmsBuilt() const;

    static constexpr int kFarmsFirstFrame = 100;
    static constexpr int kFarmsPerFrame = 250;

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    void BuildFarms(int count);
    Routine BuildRestOfColumn();
    void UpdateSaveDataToFarm();
    Farm* FarmAt(int indexFarm) const;
    void ReportState(nlohmann::json& state) const;

    Inject<BackGroundController> _backGroundController{this};
    Inject<SaveDirector> _saveDirector{this};
    Inject<UIUpgrade> _uiUpgrade{this};
    std::vector<Ref<Farm>> _farms;  // in record order; each lives in its ground tile
    int _indexFarm = 0;
};

}  // namespace slime
