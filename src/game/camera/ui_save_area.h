#pragma once
// Fits the control layer's root rectangle to the screen's safe area, so that
// the controls laid out inside it keep clear of notches and rounded corners.
// Runs once, at start. The safe area comes from Engine::screen(): the front
// end reads it from the platform (the whole window on a desktop).

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/math.h"

namespace slime {

class UIRect;
struct Screen;

class UISaveArea : public Component {
public:
    void SetRectTransform(UIRect& rect);
    // The anchors (min x, min y, max x, max y as a Rect's x, y, w, h) that cover `screen`'s safe area.
    static Rect SafeAreaAnchors(const Screen& screen);

protected:
    void OnStart() override;

private:
    Ref<UIRect> _rectTransform;
};

}  // namespace slime
