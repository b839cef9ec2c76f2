#include "game/farm/farm_slime_to_character.h"

#include "engine/drawables.h"

namespace slime {

void FarmSlimeToCharacter::SetSpriteSlime(const std::string& spriteSlime) {
    if (SpriteRenderer* renderer = _spriteRenderer.Get()) renderer->sprite = spriteSlime;
}

}  // namespace slime
