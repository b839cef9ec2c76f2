#pragma once
// The data assets of the managers, read from assets/ when the main scene is
// built: "ManagerConfig" (the looks per grade and the icon per effect kind)
// and "RandomTimeToTypeManagerConfig" (the effect durations a hire draws
// from). A missing or malformed value stops the start naming file and key;
// so does a duration of 0 or less, or an effect kind with no duration.
// Lookups give the first entry of a key, or null.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/random.h"
#include "game/manager/manager_types.h"

namespace slime {

class Resources;

struct TypeManagerToVisual {
    TypeContainerManager _typeContainerManager = TypeContainerManager::Junior;
    std::string _spritetManager;     // the seated figure's sprite
    std::string _skeletonDataAsset;  // the animated figure's sprite (its template)
};

struct TypeManagerToVisualUI {
    TypeContainerManager _typeContainerManager = TypeContainerManager::Junior;
    std::string _spriteManagerBG;
    std::string _spriteManagerIcon;
};

// The asset's colour record; its class shares the name of the lookup
// (GetColorTypeManagerToVisual), which C++ cannot hold in one class, so the
// record drops the "Get".
struct ColorTypeManagerToVisual {
    TypeContainerManager _typeContainerManager = TypeContainerManager::Junior;
    Color _colorType;
};

struct GetIconToEffect {
    TypeContainerManagerEffect _typeContainerManagerEffect = TypeContainerManagerEffect::AllPriceUpgrade;
    std::string _spriteIcon;
};

class ManagerConfig {
public:
    static std::shared_ptr<const ManagerConfig> Load(Resources& resources);

    const TypeManagerToVisual* GetTypeManagerToVisual(TypeContainerManager grade) const;
    const TypeManagerToVisualUI* GetTypeManagerToVisualUI(TypeContainerManager grade) const;
    const ColorTypeManagerToVisual* GetColorTypeManagerToVisual(TypeContainerManager grade) const;
    // The icon sprite of an effect kind; empty when there is none.
    const std::string& GetSpriteIconToEffect(TypeContainerManagerEffect kind) const;

    std::vector<TypeManagerToVisual> _typeManagerToVisuals;
    std::vector<TypeManagerToVisualUI> _typeManagerToVisualUis;
    std::vector<ColorTypeManagerToVisual> _getColorTypeManagerToVisuals;
    std::vector<GetIconToEffect> _getIconToEffects;
};

struct RandomTimeToTypeManager {
    TypeContainerManagerEffect _typeContainerManager = TypeContainerManagerEffect::AllPriceUpgrade;  // an effect kind
    float _seconTime = 0;
    TypeContainerManagerEffect GetTypeContainerManagerEffect() const { return _typeContainerManager; }
    int32_t GetSecond() const { return static_cast<int32_t>(_seconTime); }
};

class RandomTimeToTypeManagerConfig {
public:
    static std::shared_ptr<const RandomTimeToTypeManagerConfig> Load(Resources& resources);
    // One of the kind's durations, picked uniformly; -1 when the kind has none.
    int32_t GetRandomTimeEffect(TypeContainerManagerEffect kind, Random& random) const;

    std::vector<RandomTimeToTypeManager> _randomTimeToTypeManagers;
};

}  // namespace slime
