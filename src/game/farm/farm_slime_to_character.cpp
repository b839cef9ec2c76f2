#include "game/farm/farm_slime_to_character.h"

#include "engine/drawables.h"

namespace slime {

void FarmSlimeToCharacter::SetSpriteSlime(const std::string& spriteSlime) {
    if (_spriteRenderer) _spriteRenderer->sprite = spriteSlime;
}

}  // namespace slime
