#include "game/manager/storage_manager.h"

namespace slime {

void StorageManager::OpenPanel() {}

}  // namespace slime
