#pragma once
// Marks the storage building in the scene. It has no data and no behaviour,
// and it is not the save record slime::Storage (the storage's upgrades), which
// is why it lives in a namespace of its own.

#include "engine/component.h"

namespace slime::storage {

class Storage : public Component {};

}  // namespace slime::storage
