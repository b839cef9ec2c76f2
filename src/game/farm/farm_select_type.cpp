#include "game/farm/farm_select_type.h"

#include "engine/drawables.h"
#include "game/farm/farm_animation_slime_to_paddock.h"
#include "game/farm/farm_animation_slime_to_portal.h"

namespace slime {

const TypeToSprite* FarmSelectType::FindRow(TypeFarm typeFarm) const {
    if (!_typeToSprites || _typeToSprites->empty()) return nullptr;
    for (const TypeToSprite& row : *_typeToSprites)
        if (row.GetTypeFarm() == typeFarm) return &row;
    return &_typeToSprites->front();
}

void FarmSelectType::CalculateTypeFarm(TypeFarm typeFarm) {
    const TypeToSprite* row = FindRow(typeFarm);
    if (!row) return;
    // Every commit asks again, for every farm; the art changes only with the
    // row, and nothing else gives these renderers a sprite.
    if (row == _shownRow) return;
    _shownRow = row;
    if (SpriteRenderer* portal = _spriteRendererPortal.Get()) portal->sprite = row->GetSpritePortal();
    _spriteSlime = row->GetSpriteSlime();
    ShowSlimeSprite(_spriteSlime);
}

// The paddock's and the portal's slimes take the kind's sprite.
void FarmSelectType::ShowSlimeSprite(const std::string& sprite) {
    if (auto* paddock = _farmAnimationSlimeToPaddock.Get()) paddock->UpdateSlime(sprite);
    if (auto* portal = _farmAnimationSlimeToPortal.Get()) portal->UpdateSpriteSlime(sprite);
}

}  // namespace slime
