#pragma once
// Small builders that the areas' scene code shares: a sprite or a world label
// put on an object in one call, and an area's tappable level sign.

#include <string>

#include "engine/drawables.h"
#include "engine/game_object.h"
#include "engine/resources.h"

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

// A small icon just left of a left-aligned count label on `label` (a crate
// on the house, a slime on the car and the transporters).
inline SpriteRenderer& AddCountIcon(GameObject& label, const std::string& sprite, float size, int order) {
    GameObject& icon = label.AddChild("Icon");
    icon.localPosition = {-size * 0.6f, 0, 0};
    return AddSprite(icon, sprite, {size, size * (sprite == "slime" ? 0.875f : 1.f), 0}, order,
                     sprite == "slime" ? Color::Rgb(120, 230, 110) : Color::White());
}

// The sign "Level" below `parent` with its sprite, collider and level label,
// placed and sized by `data` ("position", "size", "color").
struct LevelSign {
    GameObject& object;
    TextLabel& label;
};
inline LevelSign AddLevelSign(GameObject& parent, const DataNode& data, const std::string& sprite,
                              Vec3 defaultPosition) {
    GameObject& object = parent.AddChild("Level");
    object.localPosition = data.Vector("position", defaultPosition);
    Vec3 size = data.Vector("size", {0.5f, 0.5f, 0});
    AddSprite(object, sprite, size, 8, data.Colour("color", Color::Rgb(250, 200, 70)));
    object.AddComponent<Collider>().size = size.xy();
    TextLabel& label = AddLabel(object, "1", 0.24f, 12);
    label.maxWidth = size.x * 0.8f;  // three digits and more shrink onto the sign
    return {object, label};
}

}  // namespace slime
