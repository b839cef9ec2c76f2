#pragma once
// A bar's fill: an image anchored at its left end whose width is set in
// canvas units (0 to `_maxWidht`). Several fills may share one track (the
// upgrade panel lays its "after the purchase" fill under the "now" fill).
//
//   PanelBar& now = AddPanelBar(track, "Current", 220, 24, green);
//   now.SetWidth(220 * 0.9f);

#include <string>

#include "engine/component.h"
#include "engine/math.h"

namespace slime {

class GameObject;

class PanelBar : public Component {
public:
    float _maxWidht = 220;
    // Clamped to 0 .. _maxWidht; NaN counts as 0.
    void SetWidth(float width);
    void SetFraction(float fraction) { SetWidth(_maxWidht * fraction); }
    float width() const;
};

// A fill of `maxWidth` by `height` at the left end of `track`, drawn in `color`.
PanelBar& AddPanelBar(GameObject& track, const std::string& name, float maxWidth, float height, Color color,
                      const std::string& sprite = "bar_fill");

}  // namespace slime
