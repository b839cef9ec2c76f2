#pragma once
// The icon table of the upgrade kinds, read from assets/UpgradeConfig.json
// once at start: a list of {icon key, sprite}; the first entry whose key
// matches gives the sprite, and a key without an entry has no sprite. The
// same file carries the three switches that let upgraded speeds shorten the
// actors' phases (see game/farm/upgrade_speed.h).

#include <string>
#include <vector>

#include "game/ui/upgrade/type_upgrade.h"

namespace slime {

class Engine;

class TypeUpgradeToSprite {
public:
    TypeUpgradeToSprite(TypeIconUpgrade icon, std::string sprite) : _typeIconUpgrade(icon), _spriteIcon(std::move(sprite)) {}
    TypeIconUpgrade GetTypeIconUpgrade() const { return _typeIconUpgrade; }
    const std::string& GetSprite() const { return _spriteIcon; }

private:
    TypeIconUpgrade _typeIconUpgrade;
    std::string _spriteIcon;
};

class UpgradeConfig {
public:
    std::vector<TypeUpgradeToSprite> _typeUpgradeToSprites;

    // The sprite key, or "" when no entry matches.
    const std::string& GetSpriteIconToTypeUpgrade(TypeIconUpgrade icon) const;

    // Reads "UpgradeConfig"; a bad entry stops the start naming file and key.
    static UpgradeConfig Load(Engine& engine);
};

}  // namespace slime
