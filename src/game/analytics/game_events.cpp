/*
 * Builds the parameter list of each event class. Every Properties() override here takes its direct
 * base class's list and appends its own entries, so the inheritance chain fixes the order: a
 * FarmUpgrade yields _nameEvent, newLevel, perUpgradeLevel, ConstructionType, indexFarm. Names
 * stay as declared at this stage; ParametersAsSent converts them later.
 */
#include "game/analytics/game_events.h"

#include <utility>

namespace slime {

FarmPurchaseData::FarmPurchaseData(std::string nameEvent, std::string costInCash, std::string costSuffix)
    : BaseEvent(std::move(nameEvent)), costInCash_(std::move(costInCash)), costSuffix_(std::move(costSuffix)) {}

std::vector<EventProperty> FarmPurchaseData::Properties() const {
    // The qualified call runs the base version itself; an unqualified one would dispatch back to
    // the override and recurse without end.
    auto properties = BaseEvent::Properties();
    properties.push_back({"costInCash", costInCash_});
    properties.push_back({"costSuffix", costSuffix_});
    return properties;
}

ManagerPurchaseParams::ManagerPurchaseParams(std::string nameEvent, std::string costInCash, std::string costSuffix,
                                             std::string managerGrade, std::string constructionType)
    : FarmPurchaseData(std::move(nameEvent), std::move(costInCash), std::move(costSuffix)),
      managerGrade_(std::move(managerGrade)),
      constructionType_(std::move(constructionType)) {}

std::vector<EventProperty> ManagerPurchaseParams::Properties() const {
    auto properties = FarmPurchaseData::Properties();
    // A leading capital gets no underscore, so this goes out as "manager_grade".
    properties.push_back({"ManagerGrade", managerGrade_});
    properties.push_back({"ConstructionType", constructionType_});
    return properties;
}

// The two levels are neighbours of the same type, so swapping them still compiles: an upgrade from
// 4 to 5 is passed as 4, 5.
LevelUpgradeData::LevelUpgradeData(std::string nameEvent, int32_t newLevel, int32_t perUpgradeLevel,
                                   std::string constructionType)
    : BaseEvent(std::move(nameEvent)),
      newLevel_(newLevel),
      perUpgradeLevel_(perUpgradeLevel),
      constructionType_(std::move(constructionType)) {}

std::vector<EventProperty> LevelUpgradeData::Properties() const {
    auto properties = BaseEvent::Properties();
    properties.push_back({"newLevel", newLevel_});
    properties.push_back({"perUpgradeLevel", perUpgradeLevel_});
    properties.push_back({"ConstructionType", constructionType_});
    return properties;
}

FarmUpgrade::FarmUpgrade(std::string nameEvent, int32_t newLevel, int32_t perUpgradeLevel,
                         std::string constructionType, int32_t indexFarm)
    : LevelUpgradeData(std::move(nameEvent), newLevel, perUpgradeLevel, std::move(constructionType)),
      indexFarm_(indexFarm) {}

std::vector<EventProperty> FarmUpgrade::Properties() const {
    // Starting from BaseEvent instead would drop both levels and the construction type.
    auto properties = LevelUpgradeData::Properties();
    properties.push_back({"indexFarm", indexFarm_});
    return properties;
}

Tutor::Tutor(std::string nameEvent, int32_t step) : BaseEvent(std::move(nameEvent)), step_(step) {}

std::vector<EventProperty> Tutor::Properties() const {
    auto properties = BaseEvent::Properties();
    // Held as the int32_t alternative of PropertyValue, the one Helpers::IsNumber accepts.
    properties.push_back({"Step", step_});
    return properties;
}

}  // namespace slime
