/*
 * Grows the shaft to match the farm count, gives the car its stops and its save record, and keeps
 * the house total that unloading raises and transporters lower. A stop is recorded together with
 * its compartment, so _transformsPointsElevator mirrors _compartments without the end piece. Save
 * commits arrive through the save director's signal and are passed on to the car. Questions about
 * a farm's stock go straight through to the farm controller.
 */
#include "game/elevator/elevator_controller.h"

#include <nlohmann/json.hpp>

#include "engine/game_object.h"
#include "game/core/numbers/math_vuruz_izad.h"
#include "game/elevator/compartment.h"
#include "game/elevator/elevator.h"
#include "game/farm/farm_controller.h"
#include "game/manager/abstract_manager.h"
#include "game/save/save_director.h"
#include "game/ui/income_feedback.h"
#include "game/sound/game_sounds.h"

namespace slime {

void ElevatorController::ElevatorManagerArrived() {
    if (AbstractManager* seat = _managerSeat.Get()) seat->AnimationManager();
}

void ElevatorController::OnCreate() {
    if (auto* car = _elevator.Get()) {
        car->SetElevatorController(*this);
        // Given directly here so that the car has its record from the start; the subscription
        // below covers later changes.
        car->SetFarmSaveData(_saveDirector->GetSaveDate().elevatorSaveDate);
    }
    _saveDirector->onChangeUpdateSaveData.Subscribe(aliveToken(), [this] { UpdateSaveDataElevator(); });
    engine().onReportState.Subscribe(aliveToken(), [this](nlohmann::json& state) { ReportState(state); });
}

void ElevatorController::UpdateSaveDataElevator() {
    if (auto* car = _elevator.Get()) car->SetFarmSaveData(_saveDirector->GetSaveDate().elevatorSaveDate);
}

// With 2 regular compartments and a count of 4, numbers 3 and 4 are made, positions are set from
// index 2 on, and the car gets two more stops. A count at or below the present number changes no
// stops.
void ElevatorController::CalculateCompartments(int count) {
    GameObject* parent = _parentCompartment.Get();
    if (!parent) parent = &gameObject();
    // The end piece has to exist first: size() - 1 counts the regular compartments and end() - 1
    // is where new ones go in, and both need a vector that is not empty.
    if (_compartments.empty()) {
        GameObject& end = engine().Instantiate(_compartmentLast, parent, parent->Position());
        end.SetName("Shaft End");
        auto* last = end.GetComponent<Compartment>();
        if (!last) last = &end.AddComponent<CompartmentLast>();
        _compartments.push_back(last->Handle<Compartment>());
        _transformsPointsElevator.clear();
    }
    int regular = static_cast<int>(_compartments.size()) - 1;
    if (regular >= count) return;
    for (int i = regular; i < count; ++i) {
        GameObject& object = engine().Instantiate(_compartment, parent, parent->Position());
        auto* compartment = object.GetComponent<Compartment>();
        if (!compartment) compartment = &object.AddComponent<Compartment>();
        _compartments.insert(_compartments.end() - 1, compartment->Handle<Compartment>());
        _transformsPointsElevator.push_back(object.Handle());
        // Taken after the insertion, so the end piece cancels out and numbers start at 1: the
        // first compartment makes the vector 2 long and becomes number 1.
        int number = static_cast<int>(_compartments.size()) - 1;
        object.SetName("Compartment " + std::to_string(number));
        compartment->SetIndexFarm(number);
    }
    // The compartments before the new ones keep their places, and the car
    // takes only the new stops: adding a farm costs the same however deep
    // the shaft already is.
    CalculatePositions(static_cast<size_t>(regular));
    if (auto* car = _elevator.Get()) {
        size_t added = static_cast<size_t>(count - regular);
        // Appending is right only if the car holds exactly the stops from before this call.
        // Otherwise it gets the whole list, so its stops cannot drift from the shaft's.
        if (car->stopCount() + added == _transformsPointsElevator.size())
            car->AddPoints({_transformsPointsElevator.end() - static_cast<std::ptrdiff_t>(added), _transformsPointsElevator.end()});
        else
            car->SetPoints(_transformsPointsElevator);
    }
}

void ElevatorController::CalculatePositions(size_t from) {
    // The end piece is last in the range, so it moves down with every growth. At the default step
    // of -0.903, index 0 sits at -0.903 and index 2 at -2.709.
    for (size_t i = from; i < _compartments.size(); ++i)
        if (Compartment* compartment = _compartments[i].Get())
            compartment->gameObject().localPosition = {0, _distanceCompartment * static_cast<float>(i + 1), 0};
}

BigInteger ElevatorController::GetCountFarmElevatorToFarm(int indexFarm) const {
    return _farmController->GetCountToFarmIndex(indexFarm);
}

void ElevatorController::CalculateDifferenceElevatorToFarm(int indexFarm, const BigInteger& maxLoadElevator) {
    _farmController->CalculateDifferenceElevatorToFarm(indexFarm, maxLoadElevator);
}

void ElevatorController::UpdateAllCargoElevatorToFarm(const BigInteger& countToElevator) {
    _allCountCargoToFarmElevator += countToElevator;
    UpdateText();
    // The popup shows this delivery, not the new total, and needs both the label for its place and
    // the feedback service. The sound below plays without either.
    if (TextLabel* label = _textCount.Get())
        if (IncomeFeedback* feedback = IncomeFeedback::Of(engine()))
            feedback->ShowIncome(label->gameObject().Position().xy() + Vec2{0.5f, 0.3f}, countToElevator,
                                 IncomeFeedback::Kind::Cargo);
    GameSounds::Play(engine(), TypeSound::Delivery);
}

void ElevatorController::UpdateAllCountCargoToFarmElevator(const BigInteger& countLeft) {
    // There is no floor at 0 here: the caller must take no more than the house holds.
    _allCountCargoToFarmElevator -= countLeft;
    UpdateText();
}

void ElevatorController::AnimationHouseElevator(bool isAnimation) {
    static const AnimatorParameter kUnload = "Unload";
    if (auto* animator = _animatorHouseElevator.Get()) animator->SetBool(kUnload, isAnimation);
}

bool ElevatorController::IsMoveCharacterToElevatorManager() const {
    // One selected manager is enough; an empty list gives false.
    for (const Manager& manager : _saveDirector->GetSaveDate().managerElevator.managers)
        if (manager.isSelectManager) return true;
    return false;
}

void ElevatorController::AnimatorManager() { ElevatorManagerArrived(); }

void ElevatorController::UpdateText() {
    if (auto* label = _textCount.Get()) label->text = MathVuruzIzad::ReturnProcessedNumber(_allCountCargoToFarmElevator);
}

void ElevatorController::ReportState(nlohmann::json& state) const {
    nlohmann::json elevator = nlohmann::json::object();
    const Elevator* car = _elevator.Get();
    // Both cargo figures go out as strings so that large values keep all their digits. Without a
    // car the report has the same keys, with zeros and the Waiting phase.
    elevator["cargo"] = car ? car->cargo().ToString() : "0";
    elevator["stop"] = car ? car->indexMove() : 0;
    elevator["house"] = _allCountCargoToFarmElevator.ToString();
    elevator["phase"] = Elevator::PhaseName(car ? car->phase() : Elevator::Phase::Waiting);
    elevator["stops"] = car ? car->stopCount() : 0;
    state["elevator"] = std::move(elevator);
}

}  // namespace slime
