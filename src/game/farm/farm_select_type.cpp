#include "game/farm/farm_select_type.h"

#include "engine/drawables.h"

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

// The paddock's and the portal's slimes take the kind's sprite here, once they are in the farm.
void FarmSelectType::ShowSlimeSprite(const std::string&) {}

}  // namespace slime
