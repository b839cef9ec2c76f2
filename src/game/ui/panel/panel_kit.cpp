/*
 * Reads the shared panel look from data and creates child objects that carry a rectangle and, if
 * wanted, a text or an image. The child builders all place their object through AddPanelRect, so
 * one anchoring rule holds for them. Each returns what it added, and the caller fills in the rest,
 * such as the string of a new text.
 */
#include "game/ui/panel/panel_kit.h"

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/resources.h"

namespace slime {

PanelStyle PanelStyle::Load(Engine& engine) {
    DataNode data = engine.resources().Load("panel");
    PanelStyle s;
    s.dim = data.Colour("dim", s.dim);
    s.card = data.Colour("card", s.card);
    s.inset = data.Colour("inset", s.inset);
    s.title = data.Colour("title", s.title);
    s.text = data.Colour("text", s.text);
    s.muted = data.Colour("muted", s.muted);
    s.accent = data.Colour("accent", s.accent);
    s.close = data.Colour("close", s.close);
    s.titleSize = data.Float("titleSize", s.titleSize);
    s.textSize = data.Float("textSize", s.textSize);
    s.smallSize = data.Float("smallSize", s.smallSize);
    s.panelRoot = EditorValues<UIPanelRoot>(data);
    s.priceLabel = EditorValues<PriceLabel>(data);
    // Checks only keys that are present, so the fallback of 1 is never what gets judged. A size of
    // 0 or -5 fails on its own node, and the negated test rejects NaN too.
    for (const char* key : {"titleSize", "textSize", "smallSize"})
        if (data.Has(key) && !(data.Float(key, 1) > 0)) data[key].Fail("expected a positive number");
    return s;
}

UIRect& AddPanelRect(GameObject& object, Vec2 anchor, Vec2 position, Vec2 size) {
    auto& rect = object.AddComponent<UIRect>();
    // Both anchors meet in one point, so the rectangle does not stretch with its parent and
    // `sizeDelta` is its size.
    rect.anchorMin = rect.anchorMax = anchor;
    // With the pivot on the anchor, offsets run from matching corners: anchor {1, 1} and position
    // {-20, -20} leave 20 units free at the right and at the top.
    rect.pivot = anchor;
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return rect;
}

GameObject& AddPanelChild(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size) {
    GameObject& object = parent.AddChild(name);
    AddPanelRect(object, anchor, position, size);
    return object;
}

UIText& AddPanelText(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size,
                     float fontSize, UIText::Align align, Color color) {
    GameObject& object = AddPanelChild(parent, name, anchor, position, size);
    auto& text = object.AddComponent<UIText>();
    text.fontSize = fontSize;
    text.align = align;
    text.color = color;
    return text;
}

UIImage& AddPanelImage(GameObject& parent, const std::string& name, const std::string& sprite, Vec2 anchor,
                       Vec2 position, Vec2 size, Color color, float cornerRadius) {
    GameObject& object = AddPanelChild(parent, name, anchor, position, size);
    auto& image = object.AddComponent<UIImage>();
    image.sprite = sprite;
    image.color = color;
    image.cornerRadius = cornerRadius;
    return image;
}

}  // namespace slime
