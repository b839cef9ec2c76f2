#pragma once
// Fits the control layer's root rectangle to the screen's safe area, so that
// the controls laid out inside it keep clear of notches and rounded corners.
// On a screen wider than the reference the rectangle is also kept to the
// column in the middle (the reference width at the canvas's scale), so the
// header and the panels stand over the mine. Runs at start and again at every
// change of the screen. The safe area comes from Engine::screen(): the front
// end reads it from the platform (the whole window on a desktop).

#include "engine/component.h"
#include "engine/event.h"
#include "engine/handle.h"
#include "engine/math.h"

namespace slime {

class UIRect;
struct Screen;

class UISaveArea : public Component {
public:
    void SetRectTransform(UIRect& rect);
    // The anchors (min x, min y, max x, max y as a Rect's x, y, w, h) that cover `screen`'s safe area.
    // With `columnWidth` (pixels), the span is also kept within that width about the screen's middle.
    static Rect SafeAreaAnchors(const Screen& screen, float columnWidth = 0);

protected:
    void OnStart() override;

private:
    void Fit();

    Ref<UIRect> _rectTransform;
    Subscription _screenChanged;
};

}  // namespace slime
