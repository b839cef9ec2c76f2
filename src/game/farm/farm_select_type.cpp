#include "game/farm/farm_select_type.h"

#include "engine/drawables.h"
#include "game/farm/farm_animation_slime_to_paddock.h"
#include "game/farm/farm_animation_slime_to_portal.h"

namespace slime {

const TypeToSprite* FarmSelectType::FindRow(TypeFarm typeFarm) const {
    for (const TypeToSprite& row : _typeToSprites)
        if (row.GetTypeFarm() == typeFarm) return &row;
    return _typeToSprites.empty() ? nullptr : &_typeToSprites.front();
}

void FarmSelectType::CalculateTypeFarm(TypeFarm typeFarm) {
    const TypeToSprite* row = FindRow(typeFarm);
    if (!row) return;
    if (_spriteRendererPortal) _spriteRendererPortal->sprite = row->GetSpritePortal();
    _spriteSlime = row->GetSpriteSlime();
    ShowSlimeSprite(_spriteSlime);
}

// The paddock's and the portal's slimes take the kind's sprite.
void FarmSelectType::ShowSlimeSprite(const std::string& sprite) {
    if (_farmAnimationSlimeToPaddock) _farmAnimationSlimeToPaddock->UpdateSlime(sprite);
    if (_farmAnimationSlimeToPortal) _farmAnimationSlimeToPortal->UpdateSpriteSlime(sprite);
}

}  // namespace slime
