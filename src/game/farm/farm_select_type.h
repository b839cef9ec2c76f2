#pragma once
// Picks a farm's art by its kind: the portal picture, and the slime sprite
// that the farm's workers and slime visuals show. The portal's renderer and
// the paddock's and the portal's slimes take their sprite from here alone, so
// a kind shown already is not given to them again.
//
// The table comes from the data file, which must list every kind (the start
// stops otherwise). A kind that the table does not know, which only a
// damaged save can bring, shows the first row's art rather than stopping
// the game.

#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/handle.h"
#include "game/farm/type_to_sprite.h"

namespace slime {

class FarmAnimationSlimeToPaddock;
class FarmAnimationSlimeToPortal;
class SpriteRenderer;

class FarmSelectType : public Component {
public:
    // The same table for every farm: shared, not copied into each.
    std::shared_ptr<const std::vector<TypeToSprite>> _typeToSprites;
    Ref<SpriteRenderer> _spriteRendererPortal;  // a renderer of this farm
    Ref<FarmAnimationSlimeToPaddock> _farmAnimationSlimeToPaddock;  // of this farm
    Ref<FarmAnimationSlimeToPortal> _farmAnimationSlimeToPortal;    // of this farm

    // The first row of the table for `typeFarm` wins.
    void CalculateTypeFarm(TypeFarm typeFarm);
    const std::string& GetSpriteSlime() const { return _spriteSlime; }

private:
    const TypeToSprite* FindRow(TypeFarm typeFarm) const;
    void ShowSlimeSprite(const std::string& sprite);

    std::string _spriteSlime;
    const TypeToSprite* _shownRow = nullptr;  // the row whose art the renderers hold
};

}  // namespace slime
