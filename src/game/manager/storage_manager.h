#pragma once
// The manager seat of the storage: with a manager of the storage pool
// assigned, the storage's workers go without a tap.

#include "game/manager/abstract_manager.h"

namespace slime {

class StorageManager : public AbstractManager {
public:
    TypeManager Pool() const override { return TypeManager::StorageManager; }

protected:
    void OpenPanel() override;
    const char* AreaName() const override { return "storage"; }
};

}  // namespace slime
