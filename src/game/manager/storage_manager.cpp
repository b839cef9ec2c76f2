/*
 * Opens the manager panel on the storage pool; without a panel nothing happens.
 */
#include "game/manager/storage_manager.h"

#include "game/manager/ui_manager.h"

namespace slime {

void StorageManager::OpenPanel() {
    if (UIManager* panel = _uiManager.get()) panel->OpenManagerPanel(TypeManager::StorageManager);
}

}  // namespace slime
