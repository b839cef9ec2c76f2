/*
 * Creates a fill image and sizes it through the object's UIRect. The component itself stores only
 * the maximum, so width() reads the clamped value back from the rect.
 */
#include "game/ui/panel/panel_bar.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/ui.h"
#include "game/ui/panel/panel_kit.h"

namespace slime {

void PanelBar::SetWidth(float width) {
    // The negated test also catches NaN, since `width <= 0` would be false for it.
    if (!(width > 0)) width = 0;
    width = std::min(width, _maxWidht);
    if (auto* rect = gameObject().GetComponent<UIRect>()) rect->sizeDelta.x = width;
    // A sliced sprite narrower than its rounded ends would draw wider than asked: hide an empty fill.
    if (auto* image = gameObject().GetComponent<UIImage>()) image->SetEnabled(width > 0.5f);
}

float PanelBar::width() const {
    auto* rect = gameObject().GetComponent<UIRect>();
    return rect ? rect->sizeDelta.x : 0;
}

PanelBar& AddPanelBar(GameObject& track, const std::string& name, float maxWidth, float height, Color color,
                      const std::string& sprite) {
    GameObject& object = AddPanelChild(track, name, {0, 0.5f}, {0, 0}, {maxWidth, height});
    auto& image = object.AddComponent<UIImage>();
    image.sprite = sprite;
    image.color = color;
    image.raycastTarget = false;
    auto& bar = object.AddComponent<PanelBar>();
    // The rect was created at full width, so a new bar shows full until SetWidth or SetFraction is
    // called.
    bar._maxWidht = maxWidth;
    return bar;
}

}  // namespace slime
