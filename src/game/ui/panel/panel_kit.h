#pragma once
// Building blocks for screen panels: a rectangle, a text, an image or a
// button put on a new child in one call, and the look that every panel
// shares (assets/panel.json: the colours, the fonts, and the editor values of
// the panel roots and price labels: the open time, the price colours).
//
// Positions are canvas units from the anchor; the anchor is also the pivot,
// so {0, 1} places a control by its top-left corner and {0.5, 0.5} by its
// centre.

#include <string>

#include "engine/editor_fields.h"
#include "engine/math.h"
#include "engine/ui.h"
#include "game/ui/panel/price_label.h"
#include "game/ui/panel/ui_panel_root.h"

namespace slime {

class Engine;
class GameObject;

struct PanelStyle {
    Color dim{0, 0, 0, 0.55f};                 // the screen behind an open panel
    Color card = Color::Rgb(74, 52, 104);      // the panel's body
    Color inset = Color::Rgb(50, 34, 72);      // rows and wells inside the body
    Color title = Color::Rgb(255, 222, 120);
    Color text = Color::White();
    Color muted = Color::Rgb(200, 190, 220);
    Color accent = Color::Rgb(140, 240, 120);  // increases, the buy button
    Color close = Color::Rgb(230, 90, 80);
    float titleSize = 48;
    float textSize = 34;
    float smallSize = 28;
    // Given to every panel root and price label: style.panelRoot.ApplyTo(root).
    EditorValues<UIPanelRoot> panelRoot;
    EditorValues<PriceLabel> priceLabel;

    // assets/panel.json; a missing key keeps the default above, a bad one stops the start.
    static PanelStyle Load(Engine& engine);
};

UIRect& AddPanelRect(GameObject& object, Vec2 anchor, Vec2 position, Vec2 size);
GameObject& AddPanelChild(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size);
UIText& AddPanelText(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size,
                     float fontSize, UIText::Align align, Color color);
// An empty sprite draws a plain rectangle (rounded by `cornerRadius`).
UIImage& AddPanelImage(GameObject& parent, const std::string& name, const std::string& sprite, Vec2 anchor,
                       Vec2 position, Vec2 size, Color color, float cornerRadius = 0);

}  // namespace slime
