#pragma once
// One small slime that flies between the portal and a worker's bag while the
// worker strikes or drops its haul; the template's renderer shows the farm's
// slime sprite.

#include <string>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/sprite_name.h"

namespace slime {

class SpriteRenderer;

class FarmSlimeToCharacter : public Component {
public:
    Ref<SpriteRenderer> _spriteRenderer;  // on this slime's object

    void SetSpriteSlime(SpriteName spriteSlime);
};

}  // namespace slime
