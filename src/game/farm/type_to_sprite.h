#pragma once
// One row of a farm's art table: the portal and slime sprites of one farm
// kind. A farm's kind picks its art only; it has no effect on production.

#include <string>
#include <utility>

#include "game/save/save_records.h"

namespace slime {

class TypeToSprite {
public:
    TypeToSprite() = default;
    TypeToSprite(TypeFarm typeFarm, std::string spritePortal, std::string spriteSlime)
        : _typeFarm(typeFarm), _spritePortal(std::move(spritePortal)), _spriteSlime(std::move(spriteSlime)) {}

    TypeFarm GetTypeFarm() const { return _typeFarm; }
    const std::string& GetSpritePortal() const { return _spritePortal; }
    const std::string& GetSpriteSlime() const { return _spriteSlime; }

private:
    TypeFarm _typeFarm = TypeFarm::Portal_1;
    std::string _spritePortal;
    std::string _spriteSlime;
};

}  // namespace slime
