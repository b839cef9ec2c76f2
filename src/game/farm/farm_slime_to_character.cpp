/*
 * Passes a sprite name on to the slime's renderer, and does nothing when that reference is empty.
 */
#include "game/farm/farm_slime_to_character.h"

#include "engine/drawables.h"

namespace slime {

void FarmSlimeToCharacter::SetSpriteSlime(SpriteName spriteSlime) {
    if (SpriteRenderer* renderer = _spriteRenderer.Get()) renderer->sprite = spriteSlime;
}

}  // namespace slime
