#pragma once
// The manager seat of the elevator: with a manager of the elevator pool
// assigned, the elevator's workers go without a tap.

#include "game/manager/abstract_manager.h"

namespace slime {

class ElevatorManager : public AbstractManager {
public:
    TypeManager Pool() const override { return TypeManager::ElevatorManager; }

protected:
    void OpenPanel() override;
    const char* AreaName() const override { return "elevator"; }
};

}  // namespace slime
