/*
 * Fills a row for each upgrade kind and writes the bought levels into the save record. OnStarted
 * shows the label, icon, current figure and the gain of one level; UpgradeContainerToCount works
 * out the gain for a chosen count and leaves the record alone; UpdateSave applies the count to the
 * record. Preview and save follow the same compounding rule from the same saved figure, so
 * changing one without the other makes the row promise a gain the save does not deliver. Farm
 * kinds reach their record through Farm(), elevator and storage kinds through _saveData, and no
 * record is written when it is null.
 */
#include "game/ui/upgrade/upgrade_kinds.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>

#include "game/save/save_records.h"
#include "game/ui/upgrade/upgrade_container.h"
#include "game/ui/upgrade/upgrade_math.h"

namespace slime {

namespace {
constexpr auto kNone = TypeUpgradeText::None;
constexpr auto kSecond = TypeUpgradeText::Second;

int32_t AddSaturated(int32_t count, int32_t k) {
    // Adding in 64 bits keeps the sum from overflowing before it is capped: 2147483646 + 3 gives
    // 2147483647.
    return static_cast<int32_t>(std::min<int64_t>(int64_t{count} + k, INT32_MAX));
}
float AddSaturated(float value, int32_t k) {
    float sum = value + static_cast<float>(k);
    // The comparison is false for infinity and for NaN. Infinity becomes FLT_MAX, while a NaN
    // figure is handed back as it was.
    return sum < FLT_MAX ? sum : (std::isnan(sum) ? value : FLT_MAX);
}
}  // namespace

// ---- percent rule ---------------------------------------------------------------

template <class Base>
void PercentRule<Base>::OnStarted() {
    UpgradeContainer* row = this->Row();
    BigInteger* v = Value();
    // This check must come before Percent(), which reads the record without a null test of its
    // own.
    if (!row || !v) return;
    row->SetDescription(Label());
    row->SetSpriteIconEffect(this->Icon(IconKey()));
    row->SetCurrentProgressUpgrade(*v, Text());
    // Multiplying before dividing keeps the fraction until the end: 250 at 15 percent gives 3750 /
    // 100 = 37, where dividing first would give 2 * 15 = 30. It agrees with the one-level preview,
    // 287 - 250.
    row->SetFutureProgressUpgrade(*v * Percent() / 100, Text());
}

template <class Base>
void PercentRule<Base>::UpgradeContainerToCount(int count) {
    UpgradeContainer* row = this->Row();
    BigInteger* v = Value();
    if (!row || !v) return;
    // The row takes the gain, not the new total: 200 at 10 percent for 3 levels compounds to 266,
    // so 66 is shown. A count of zero or less shows 0.
    row->SetFutureProgressUpgrade(PercentCompound(*v, Percent(), count) - *v, Text());
}

template <class Base>
void PercentRule<Base>::UpdateSave(int count) {
    // Value() points into the record, so the assignment changes the save in place and the next
    // preview starts from the raised figure.
    if (BigInteger* v = Value()) *v = PercentCompound(*v, Percent(), count);
}

// The member definitions live in this source file, so each base in use needs its instantiation
// here; a kind built on another base would otherwise fail to link.
template class PercentRule<BaseTypeUpgradeToContainer>;
template class PercentRule<BaseFarmUpdateToContainer>;

// ---- milestone rule -------------------------------------------------------------

template <class Base>
void MilestoneRule<Base>::OnStarted() {
    UpgradeContainer* row = this->Row();
    // Taken before the row is checked, because UpdateSave works without a row and still counts
    // from this level.
    _lastLevel = Level();
    if (!row || _lastLevel < 0) return;
    row->SetDescription(Label());
    row->SetSpriteIconEffect(this->Icon(IconKey()));
    ShowCurrent(*row);
    row->SetFutureProgressUpgrade(BigInteger(MilestonesReached(_lastLevel, 1)), kNone);
}

template <class Base>
void MilestoneRule<Base>::UpgradeContainerToCount(int count) {
    UpgradeContainer* row = this->Row();
    if (!row || Level() < 0) return;
    // Level() only tells whether the record is there; the count starts from the kept level. From
    // level 45, 60 levels pass 50 and 100, so the row shows 2.
    row->SetFutureProgressUpgrade(BigInteger(MilestonesReached(_lastLevel, count)), kNone);
}

template <class Base>
void MilestoneRule<Base>::UpdateSave(int count) {
    // Add() reads the record unchecked, so a missing one has to be caught here.
    if (Level() < 0 || count <= 0) return;
    // Counting from _lastLevel gives the same result whether or not the area's level has already
    // been raised for this purchase. _lastLevel moves only in OnStarted, so counting from a newer
    // level needs a fresh start.
    Add(MilestonesReached(_lastLevel, count));
}

template class MilestoneRule<BaseTypeUpgradeToContainer>;
template class MilestoneRule<BaseFarmUpdateToContainer>;

// ---- farm -----------------------------------------------------------------------

void FarmTotalExtraction::OnStarted() {
    UpgradeContainer* row = Row();
    FarmSaveData* farm = Farm();
    if (!row || !farm) return;
    row->SetDescription("Total Extraction");
    row->SetSpriteIconEffect(Icon(TypeIconUpgrade::FarmTotalExtraction));
    row->SetCurrentProgressUpgrade(farm->farmGoldSecond, kNone);
    // The one-level gain goes through the preview, which also picks between the float and the
    // exact form.
    UpgradeContainerToCount(1);
}

void FarmTotalExtraction::UpgradeContainerToCount(int count) {
    UpgradeContainer* row = Row();
    FarmSaveData* farm = Farm();
    if (!row || !farm) return;
    FactorIncrease increase = FactorCompoundIncrease(farm->farmGoldSecond, count);
    // Beyond the float range the exact increase is shown, in the same display form.
    if (increase.fitsFloat)
        row->SetFutureProgressUpgrade(increase.asFloat, kNone);
    else
        row->SetFutureProgressUpgrade(increase.exact, kNone);
}

void FarmTotalExtraction::UpdateSave(int count) {
    // Compounds the saved figure itself instead of adding the previewed gain, whose float form can
    // carry a fraction that the whole-number record cannot hold.
    if (FarmSaveData* farm = Farm()) farm->farmGoldSecond = FactorCompound(farm->farmGoldSecond, count);
}

int32_t FarmCountCharacter::Level() const {
    FarmSaveData* farm = Farm();
    return farm ? farm->levelFarm : -1;
}
// Farm() is used unchecked here and in Add(): the milestone rule calls both only after Level() has
// come back non-negative.
void FarmCountCharacter::ShowCurrent(UpgradeContainer& row) const {
    row.SetCurrentProgressUpgrade(BigInteger(Farm()->countFarmCharacter), kNone);
}
void FarmCountCharacter::Add(int32_t reached) {
    FarmSaveData* farm = Farm();
    farm->countFarmCharacter = AddSaturated(farm->countFarmCharacter, reached);
}

int32_t FarmWalkingSpeed::Level() const {
    FarmSaveData* farm = Farm();
    return farm ? farm->levelFarm : -1;
}
void FarmWalkingSpeed::ShowCurrent(UpgradeContainer& row) const {
    row.SetCurrentProgressUpgrade(Farm()->speedMoveCharacter, kNone);
}
void FarmWalkingSpeed::Add(int32_t reached) {
    FarmSaveData* farm = Farm();
    farm->speedMoveCharacter = AddSaturated(farm->speedMoveCharacter, reached);
}

// The address is asked for anew in each call and not kept, so it cannot outlive the record between
// calls.
BigInteger* FarmMiningSpeed::Value() const {
    FarmSaveData* farm = Farm();
    return farm ? &farm->miningSpeed : nullptr;
}
BigInteger FarmMiningSpeed::Percent() const { return Farm()->percentMiningSpeed; }

BigInteger* FarmWorkerCapacity::Value() const {
    FarmSaveData* farm = Farm();
    return farm ? &farm->workerCapacity : nullptr;
}
BigInteger FarmWorkerCapacity::Percent() const { return Farm()->percentWorkerCapacity; }

// ---- elevator -------------------------------------------------------------------

BigInteger* ElevatorTotalTransportation::Value() const {
    return _saveData ? &_saveData->elevatorSaveDate.totalTransportation : nullptr;
}
// Needs a non-null _saveData; the percent rule makes sure of it by testing Value() first.
BigInteger ElevatorTotalTransportation::Percent() const {
    return _saveData->elevatorSaveDate.percentTotalTransportation;
}

BigInteger* ElevatorLoad::Value() const { return _saveData ? &_saveData->elevatorSaveDate.load : nullptr; }
BigInteger ElevatorLoad::Percent() const { return _saveData->elevatorSaveDate.percentLoad; }

void ElevatorMovementSpeed::OnStarted() {
    UpgradeContainer* row = Row();
    if (!row || !_saveData) return;
    const ElevatorSaveDate& e = _saveData->elevatorSaveDate;
    row->SetDescription("Movement Speed");
    row->SetSpriteIconEffect(Icon(TypeIconUpgrade::ElevatorMovementSpeed));
    row->SetCurrentProgressUpgrade(e.speedMoveElevator, kNone);
    float step = e.speedMoveElevator * e.percentTimeMoveElevator;
    // An infinite or NaN step is shown as the largest float and a negative one as 0, so the row
    // gets a finite gain.
    row->SetFutureProgressUpgrade(std::isfinite(step) ? std::max(step, 0.f) : FLT_MAX, kSecond);
}

void ElevatorMovementSpeed::UpgradeContainerToCount(int count) {
    UpgradeContainer* row = Row();
    if (!row || !_saveData) return;
    const ElevatorSaveDate& e = _saveData->elevatorSaveDate;
    _timeMoveElevatorToUpdate = FractionCompound(e.speedMoveElevator, e.percentTimeMoveElevator, count);
    // FractionCompound starts from the speed capped at FLT_MAX, so the same cap is subtracted. An
    // infinite saved speed then shows a gain of 0 instead of minus infinity.
    row->SetFutureProgressUpgrade(_timeMoveElevatorToUpdate - std::min(e.speedMoveElevator, FLT_MAX), kNone);
}

void ElevatorMovementSpeed::UpdateSave(int count) {
    if (!_saveData) return;
    ElevatorSaveDate& e = _saveData->elevatorSaveDate;
    // Afresh from the saved speed, whatever the last preview showed.
    e.speedMoveElevator = FractionCompound(e.speedMoveElevator, e.percentTimeMoveElevator, count);
}

BigInteger* ElevatorLoadingSpeed::Value() const {
    return _saveData ? &_saveData->elevatorSaveDate.unloadingSpeedElevator : nullptr;
}
BigInteger ElevatorLoadingSpeed::Percent() const { return _saveData->elevatorSaveDate.percentUnloadingSpeedElevator; }

// ---- storage --------------------------------------------------------------------

void StorageTotalTransportation::OnStarted() {
    UpgradeContainer* row = Row();
    if (!row || !_saveData) return;
    row->SetDescription("Total Extraction");
    row->SetSpriteIconEffect(Icon(TypeIconUpgrade::FarmTotalExtraction));
    row->SetCurrentProgressUpgrade(_saveData->storage.totalTransportation, kNone);
    UpgradeContainerToCount(1);
}

void StorageTotalTransportation::UpgradeContainerToCount(int count) {
    UpgradeContainer* row = Row();
    if (!row || !_saveData) return;
    const Storage& s = _saveData->storage;
    // This total is a float, unlike the elevator's BigInteger, and so follows the growth rule: 100
    // with a growth of 0.5 becomes 225 after 2 levels, a gain of 125.
    float grown = GrowthCompound(s.totalTransportation, s.percentTotalTransportation, count);
    row->SetFutureProgressUpgrade(grown - std::min(s.totalTransportation, FLT_MAX), kNone);
}

void StorageTotalTransportation::UpdateSave(int count) {
    if (!_saveData) return;
    Storage& s = _saveData->storage;
    s.totalTransportation = GrowthCompound(s.totalTransportation, s.percentTotalTransportation, count);
}

int32_t StorageTransporters::Level() const { return _saveData ? _saveData->storage.levelStorage : -1; }
void StorageTransporters::ShowCurrent(UpgradeContainer& row) const {
    row.SetCurrentProgressUpgrade(BigInteger(_saveData->storage.countTrolleys), kNone);
}
void StorageTransporters::UpgradeContainerToCount(int count) {
    // The rule's own preview writes the row; the count is then kept whether or not there was a row
    // to write.
    MilestoneRule::UpgradeContainerToCount(count);
    _countCharacterToUpgrade = MilestonesReached(_lastLevel, count);
}
void StorageTransporters::Add(int32_t reached) {
    _saveData->storage.countTrolleys = AddSaturated(_saveData->storage.countTrolleys, reached);
}

BigInteger* StorageTrolleysCargo::Value() const { return _saveData ? &_saveData->storage.trolleyCargo : nullptr; }
BigInteger StorageTrolleysCargo::Percent() const { return _saveData->storage.percentTrolleyCargo; }

BigInteger* StorageSpeedLoading::Value() const { return _saveData ? &_saveData->storage.speedLoading : nullptr; }
BigInteger StorageSpeedLoading::Percent() const { return _saveData->storage.percentSpeedLoading; }

void StorageSpeedMoveTrolley::OnStarted() {
    UpgradeContainer* row = Row();
    if (!row || !_saveData) return;
    const Storage& s = _saveData->storage;
    row->SetDescription("Walking Speed");
    row->SetSpriteIconEffect(Icon(TypeIconUpgrade::StorageSpeedMoveTrolley));
    row->SetCurrentProgressUpgrade(s.speedMoveTrolley, kSecond);
    // The stored percentage is a fraction: 2.0 with 0.25 gives a step of 0.5.
    float step = s.speedMoveTrolley * s.percentSpeedMoveTrolley;
    row->SetFutureProgressUpgrade(std::isfinite(step) ? std::max(step, 0.f) : FLT_MAX, kSecond);
}

void StorageSpeedMoveTrolley::UpgradeContainerToCount(int count) {
    UpgradeContainer* row = Row();
    if (!row || !_saveData) return;
    const Storage& s = _saveData->storage;
    float grown = FractionCompound(s.speedMoveTrolley, s.percentSpeedMoveTrolley, count);
    row->SetFutureProgressUpgrade(grown - std::min(s.speedMoveTrolley, FLT_MAX), kSecond);
}

void StorageSpeedMoveTrolley::UpdateSave(int count) {
    if (!_saveData) return;
    Storage& s = _saveData->storage;
    // Starts from the saved speed, so previews of other counts leave no trace. A count of zero or
    // less keeps a finite speed as it is.
    s.speedMoveTrolley = FractionCompound(s.speedMoveTrolley, s.percentSpeedMoveTrolley, count);
}

}  // namespace slime
