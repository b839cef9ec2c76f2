#pragma once
// The seven event classes the game reports, and the event names it sends.
// Each class adds its own properties after the inherited ones; all are set once
// by the constructor. Amounts travel as the two display strings of the amount
// (MathVuruzIzad::GetInCash and GetSuffix), never as numbers.

#include <cstdint>
#include <string>
#include <vector>

#include "game/analytics/base_event.h"

namespace slime {

namespace EventName {
inline constexpr const char* kEarnVirtualCurrency = "earn_virtual_currency";
inline constexpr const char* kSpendVirtualCurrency = "spend_virtual_currency";
inline constexpr const char* kMinePurchase = "mine_purchase";
inline constexpr const char* kManagerPurchase = "manager_purchase";
inline constexpr const char* kMineUpgrade = "mine_upgrade";
inline constexpr const char* kElevatorUpgrade = "elevator_upgrade";
inline constexpr const char* kWarehouseUpgrade = "warehouse_upgrade";
inline constexpr const char* kTutorialBegin = "tutorial_begin";
inline constexpr const char* kTutorialStep = "tutorial_step";
inline constexpr const char* kTutorialComplete = "tutorial_complete";
}  // namespace EventName

class FarmPurchaseData : public BaseEvent {
public:
    FarmPurchaseData(std::string nameEvent, std::string costInCash, std::string costSuffix);

    const std::string& costInCash() const { return costInCash_; }
    const std::string& costSuffix() const { return costSuffix_; }
    std::vector<EventProperty> Properties() const override;

private:
    std::string costInCash_;
    std::string costSuffix_;
};

// Gold earned or spent between two commits.
class CashEventController : public FarmPurchaseData {
public:
    using FarmPurchaseData::FarmPurchaseData;
};

class ManagerPurchaseParams : public FarmPurchaseData {
public:
    ManagerPurchaseParams(std::string nameEvent, std::string costInCash, std::string costSuffix, std::string managerGrade,
                          std::string constructionType);

    const std::string& ManagerGrade() const { return managerGrade_; }
    const std::string& ConstructionType() const { return constructionType_; }
    std::vector<EventProperty> Properties() const override;

private:
    std::string managerGrade_;
    std::string constructionType_;
};

// newLevel is the level before the purchase and perUpgradeLevel the level after it.
class LevelUpgradeData : public BaseEvent {
public:
    LevelUpgradeData(std::string nameEvent, int32_t newLevel, int32_t perUpgradeLevel, std::string constructionType);

    int32_t newLevel() const { return newLevel_; }
    int32_t perUpgradeLevel() const { return perUpgradeLevel_; }
    const std::string& ConstructionType() const { return constructionType_; }
    std::vector<EventProperty> Properties() const override;

private:
    int32_t newLevel_;
    int32_t perUpgradeLevel_;
    std::string constructionType_;
};

class FarmUpgrade : public LevelUpgradeData {
public:
    FarmUpgrade(std::string nameEvent, int32_t newLevel, int32_t perUpgradeLevel, std::string constructionType,
                int32_t indexFarm);

    int32_t indexFarm() const { return indexFarm_; }
    std::vector<EventProperty> Properties() const override;

private:
    int32_t indexFarm_;
};

class Tutor : public BaseEvent {
public:
    Tutor(std::string nameEvent, int32_t step);

    int32_t Step() const { return step_; }
    std::vector<EventProperty> Properties() const override;

private:
    int32_t step_;
};

// The tutorial's begin and complete: nothing but the name.
class TutorialBase : public BaseEvent {
public:
    using BaseEvent::BaseEvent;
};

}  // namespace slime
