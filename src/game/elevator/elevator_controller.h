#pragma once
// The owner of the elevator shaft: its compartments (one stop per farm), the
// car, and the elevator house count. A shared service of the main scene.
//
// Compartments are only ever added: each new farm brings the count up, the new
// compartments go in just above the bottom end piece, and the whole column is
// laid out again one step apart; then the car gets the new list of stops. The
// house count is what the car has brought up and the transporters have not yet
// taken; it lives in memory only and starts at 0.

#include <vector>

#include "engine/component.h"
#include "engine/drawables.h"
#include "engine/engine.h"
#include "engine/registry.h"
#include "game/core/numbers/big_integer.h"

namespace slime {

class AbstractManager;
class Compartment;
class Elevator;
class FarmController;
class SaveDirector;

class ElevatorController : public Component {
public:
    Ref<AbstractManager> _managerSeat;  // the area's manager seat, set with the scene
    // Scene values.
    Template _compartment;
    Template _compartmentLast;
    float _distanceCompartment = -0.903f;
    Ref<GameObject> _parentCompartment;
    Ref<Elevator> _elevator;
    Ref<TextLabel> _textCount;
    Ref<Animator> _animatorHouseElevator;

    template <class V>
    void EditorFields(V& v) {
        v("_distanceCompartment", _distanceCompartment);
    }

    // Makes sure there are `count` regular compartments; called after each farm is created.
    void CalculateCompartments(int count);
    BigInteger GetCountFarmElevatorToFarm(int indexFarm) const;
    void CalculateDifferenceElevatorToFarm(int indexFarm, const BigInteger& maxLoadElevator);
    // The car unloaded `countToElevator` into the house.
    void UpdateAllCargoElevatorToFarm(const BigInteger& countToElevator);
    const BigInteger& GetAllCountCargoToFarmElevator() const { return _allCountCargoToFarmElevator; }
    // A transporter left the house with `countLeft`.
    void UpdateAllCountCargoToFarmElevator(const BigInteger& countLeft);
    void AnimationHouseElevator(bool isAnimation);
    // True while an elevator manager is assigned; read afresh from the save at every call.
    bool IsMoveCharacterToElevatorManager() const;
    void AnimatorManager();

    // The compartments top to bottom, the end piece last.
    const std::vector<Ref<Compartment>>& compartments() const { return _compartments; }

protected:
    void OnCreate() override;

private:
    void UpdateSaveDataElevator();
    // Places the compartments from position `from` on down.
    void CalculatePositions(size_t from);
    void UpdateText();
    void ReportState(nlohmann::json& state) const;
    // The elevator manager seat reacts to the car's arrival at the top.
    void ElevatorManagerArrived();

    Inject<FarmController> _farmController{this};
    Inject<SaveDirector> _saveDirector{this};
    // Compartments live as long as the scene and are never removed.
    std::vector<Ref<Compartment>> _compartments;
    std::vector<Ref<GameObject>> _transformsPointsElevator;
    BigInteger _allCountCargoToFarmElevator;
};

}  // namespace slime
