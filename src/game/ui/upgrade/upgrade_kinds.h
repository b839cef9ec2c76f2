/*
 * Splits each upgrade into a rule, which does the arithmetic and drives the row, and a thin kind,
 * which names its label, icon and figure. The two rule templates sit on either the farm base or
 * the general base and call the kind back through protected virtual hooks. Kinds with float
 * figures or a fixed factor override the three steps themselves. OnStarted comes first, since the
 * milestone rule keeps its starting level there; previews may then follow in any number before
 * UpdateSave changes the record.
 */
#pragma once
// The fourteen upgrade kinds. The rules:
//   percent    v := v * (100 + p)^n / 100^n, exact (most figures)
//   fraction   s := s + s * f, n times in single precision (movement and walking speeds)
//   growth     t := t * (g + 1), n times in single precision (the storage's total)
//   factor     the farm's income times 1.096, n times in single precision, exact beyond floats
//   milestone  +1 for each milestone level reached (miners, walking speed, transporters)

#include "game/core/numbers/big_integer.h"
#include "game/ui/upgrade/base_type_upgrade_to_container.h"

namespace slime {

struct ElevatorSaveDate;
struct Storage;

// ---- helpers shared by the kinds ----------------------------------------------

// A percent-rule kind on top of either base.
template <class Base>
class PercentRule : public Base {
public:
    // Works from the saved figure on each call, so previews do not build on one another.
    void UpgradeContainerToCount(int count) override;
    void UpdateSave(int count) override;

protected:
    // Label(), IconKey() and Text() are plain constants in the kinds below and need no record.
    virtual const char* Label() const = 0;
    virtual TypeIconUpgrade IconKey() const = 0;
    // Passed along with both the current figure and the gain, so the marker stays the same
    // whichever setter ran last.
    virtual TypeUpgradeText Text() const = 0;
    // Points into the save record although the method is const, because UpdateSave writes the new
    // figure through it.
    virtual BigInteger* Value() const = 0;  // null once the record has gone
    // A whole percentage, so 15 means 15 percent and not 0.15. Call it only after Value() has
    // returned non-null; the kinds read the record here without a check.
    virtual BigInteger Percent() const = 0;
    void OnStarted() override;
};

// A milestone kind: the area's level before the purchase is kept at the start.
template <class Base>
class MilestoneRule : public Base {
public:
    // Shows how many milestones the count would pass, which is 0 for most small purchases.
    void UpgradeContainerToCount(int count) override;
    void UpdateSave(int count) override;

protected:
    virtual const char* Label() const = 0;
    virtual TypeIconUpgrade IconKey() const = 0;
    virtual int32_t Level() const = 0;  // the area's level now; -1 once the record has gone
    // Called only while Level() is not negative, so a kind may read its record directly.
    virtual void ShowCurrent(UpgradeContainer& row) const = 0;
    // Receives the number of milestones passed, possibly 0, under the same condition as
    // ShowCurrent(). The kinds add it with a cap, so a full counter stays at its maximum.
    virtual void Add(int32_t reached) = 0;
    void OnStarted() override;
    // The base for both preview and save. Before OnStarted it is 0, and a count of 10 would then
    // pass the milestone at 10 whatever the real level.
    int32_t _lastLevel = 0;
};

// ---- farm -----------------------------------------------------------------------

class FarmTotalExtraction : public BaseFarmUpdateToContainer {
public:
    // Stands outside the percent rule because its factor is a constant in the arithmetic, not a
    // percentage in the record. The gain may be shown as a float or as an exact integer, depending
    // on its size.
    void UpgradeContainerToCount(int count) override;
    void UpdateSave(int count) override;

protected:
    void OnStarted() override;
};

// Driven by the farm's level, the same one FarmWalkingSpeed uses, so a purchase that passes a
// milestone raises both figures by the same number.
class FarmCountCharacter : public MilestoneRule<BaseFarmUpdateToContainer> {
protected:
    const char* Label() const override { return "Miners"; }
    TypeIconUpgrade IconKey() const override { return TypeIconUpgrade::FarmCargoCharacter; }
    int32_t Level() const override;
    void ShowCurrent(UpgradeContainer& row) const override;
    void Add(int32_t reached) override;
};

// The one milestone kind whose figure is a float; it still grows in whole steps.
class FarmWalkingSpeed : public MilestoneRule<BaseFarmUpdateToContainer> {
protected:
    const char* Label() const override { return "Walking Speed"; }
    TypeIconUpgrade IconKey() const override { return TypeIconUpgrade::FarmSpeedMoveCharacter; }
    int32_t Level() const override;
    void ShowCurrent(UpgradeContainer& row) const override;
    void Add(int32_t reached) override;
};

// The farm record holds both the figure and its percentage, so the two are read through the same
// Farm() call path.
class FarmMiningSpeed : public PercentRule<BaseFarmUpdateToContainer> {
protected:
    const char* Label() const override { return "Mining Speed"; }
    TypeIconUpgrade IconKey() const override { return TypeIconUpgrade::FarmBootyCharacter; }
    TypeUpgradeText Text() const override { return TypeUpgradeText::Second; }
    BigInteger* Value() const override;
    BigInteger Percent() const override;
};

class FarmWorkerCapacity : public PercentRule<BaseFarmUpdateToContainer> {
protected:
    const char* Label() const override { return "Worker Capacity"; }
    TypeIconUpgrade IconKey() const override { return TypeIconUpgrade::FarmCountCharacter; }
    TypeUpgradeText Text() const override { return TypeUpgradeText::None; }
    BigInteger* Value() const override;
    BigInteger Percent() const override;
};

// ---- elevator -------------------------------------------------------------------

class ElevatorTotalTransportation : public PercentRule<BaseTypeUpgradeToContainer> {
protected:
    const char* Label() const override { return "Total Transportation"; }
    TypeIconUpgrade IconKey() const override { return TypeIconUpgrade::ElevatorTotalTransportation; }
    TypeUpgradeText Text() const override { return TypeUpgradeText::None; }
    BigInteger* Value() const override;
    BigInteger Percent() const override;
};

class ElevatorLoad : public PercentRule<BaseTypeUpgradeToContainer> {
protected:
    const char* Label() const override { return "Load"; }
    TypeIconUpgrade IconKey() const override { return TypeIconUpgrade::ElevatorLoad; }
    TypeUpgradeText Text() const override { return TypeUpgradeText::Second; }
    BigInteger* Value() const override;
    BigInteger Percent() const override;
};

// Its speed is a float and its percentage a fraction, so 0.1 means a tenth; PercentRule, which
// takes BigInteger figures and whole percentages, does not fit.
class ElevatorMovementSpeed : public BaseTypeUpgradeToContainer {
public:
    void UpgradeContainerToCount(int count) override;
    void UpdateSave(int count) override;

protected:
    void OnStarted() override;

private:
    // The raised speed from the last preview, not the gain. UpdateSave does not read it and
    // compounds again from the record.
    float _timeMoveElevatorToUpdate = 0;
};

// The figure behind this row is the record's unloadingSpeedElevator, with the percentage that
// belongs to it.
class ElevatorLoadingSpeed : public PercentRule<BaseTypeUpgradeToContainer> {
protected:
    const char* Label() const override { return "Loading Speed"; }
    TypeIconUpgrade IconKey() const override { return TypeIconUpgrade::ElevatorUnloadingSpeed; }
    TypeUpgradeText Text() const override { return TypeUpgradeText::Second; }
    BigInteger* Value() const override;
    BigInteger Percent() const override;
};

// ---- storage --------------------------------------------------------------------

class StorageTotalTransportation : public BaseTypeUpgradeToContainer {
public:
    // Multiplies by growth + 1 in each level. The fraction rule adds a separately rounded step
    // instead, so the two can differ in the last bits and should not be swapped.
    void UpgradeContainerToCount(int count) override;
    void UpdateSave(int count) override;

protected:
    void OnStarted() override;
};

class StorageTransporters : public MilestoneRule<BaseTypeUpgradeToContainer> {
public:
    // Extends the rule's preview instead of replacing it; the call to the rule is what updates the
    // row.
    void UpgradeContainerToCount(int count) override;

protected:
    const char* Label() const override { return "Transporters"; }
    TypeIconUpgrade IconKey() const override { return TypeIconUpgrade::StorageCountTrolleys; }
    int32_t Level() const override;
    void ShowCurrent(UpgradeContainer& row) const override;
    void Add(int32_t reached) override;

private:
    // Holds the milestones passed in the last preview. Saving counts them again from _lastLevel,
    // so a stale value here cannot reach the record.
    BigInteger _countCharacterToUpgrade;
};

class StorageTrolleysCargo : public PercentRule<BaseTypeUpgradeToContainer> {
protected:
    const char* Label() const override { return "Load per Transporter"; }
    TypeIconUpgrade IconKey() const override { return TypeIconUpgrade::StorageTrolleysCargo; }
    TypeUpgradeText Text() const override { return TypeUpgradeText::None; }
    BigInteger* Value() const override;
    BigInteger Percent() const override;
};

class StorageSpeedLoading : public PercentRule<BaseTypeUpgradeToContainer> {
protected:
    const char* Label() const override { return "Loading Speed"; }
    TypeIconUpgrade IconKey() const override { return TypeIconUpgrade::StorageSpeedLoading; }
    TypeUpgradeText Text() const override { return TypeUpgradeText::Second; }
    BigInteger* Value() const override;
    BigInteger Percent() const override;
};

// Follows the fraction rule like the elevator's speed, but keeps no preview value, so it has no
// state of its own.
class StorageSpeedMoveTrolley : public BaseTypeUpgradeToContainer {
public:
    void UpgradeContainerToCount(int count) override;
    void UpdateSave(int count) override;

protected:
    void OnStarted() override;
};

}  // namespace slime
