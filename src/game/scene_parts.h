#pragma once
// Small builders that the areas' scene code shares: a sprite or a world label
// put on an object in one call.

#include <string>

#include "engine/drawables.h"
#include "engine/game_object.h"

namespace slime {

inline SpriteRenderer& AddSprite(GameObject& object, const std::string& key, Vec3 size, int order, Color color) {
    auto& sprite = object.AddComponent<SpriteRenderer>();
    sprite.sprite = key;
    sprite.size = size.xy();
    sprite.sortingOrder = order;
    sprite.color = color;
    return sprite;
}

inline TextLabel& AddLabel(GameObject& object, const std::string& text, float fontSize, int order) {
    auto& label = object.AddComponent<TextLabel>();
    label.text = text;
    label.fontSize = fontSize;
    label.sortingOrder = order;
    return label;
}

}  // namespace slime
