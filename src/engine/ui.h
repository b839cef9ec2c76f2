#pragma once
// Screen controls, on the layer "UI".
//
// A Canvas is the root rectangle, fitted to the screen: it lays its children
// out in reference units (720 x 1280 unless the scene says otherwise), scaled
// to the screen by blending the width and height ratios as `match` says
// (0 = fit the width). Below it, every control has a UIRect that anchors it
// inside its parent's rectangle the usual way: anchors as fractions of the
// parent, a pivot, an offset from the anchors and a size added to the
// anchors' span. The object's local scale scales the control about its pivot
// (the press animation uses this). Canvas space has y up from the bottom.
//
// Images, texts and buttons are plain state for the render layer; the Engine
// turns pointer events into onPointerDown / onPointerUp / onClick.

#include <functional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/math.h"

namespace slime {

class Canvas final : public Component {
public:
    Vec2 referenceResolution{720, 1280};
    float match = 0;  // 0 fits the width, 1 the height
    // Instead of `match`: the reference rectangle fits inside the screen
    // whatever its shape (the smaller of the two ratios), so a wide screen
    // keeps the controls at their natural height.
    bool expand = false;
    int sortingOrder = 0;
    float ScaleFactor() const;  // screen pixels per canvas unit
    Rect CanvasRect() const;    // the whole screen in canvas units
    // Screen pixels (y down from the top) to canvas units (y up) and back.
    Vec2 ScreenToCanvas(Vec2 screen) const;
    Vec2 CanvasToScreen(Vec2 canvas) const;

protected:
    void OnCreate() override;
    // The engine keeps the live canvases in a list, so finding them costs
    // nothing per frame however big the world grows.
    void OnEnable() override;
    void OnDisable() override;
};

class UIRect final : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition;
    Vec2 sizeDelta{100, 100};

    void SetStretch() { anchorMin = {0, 0}, anchorMax = {1, 1}, sizeDelta = {0, 0}, anchoredPosition = {0, 0}; }
    // The laid-out rectangle before scales, in canvas units.
    Rect LayoutRect() const;
    // The rectangle as drawn: scales of this control and its parents applied.
    Rect CanvasRect() const;
    // In screen pixels, y down from the top (x, y = top-left corner).
    Rect ScreenRect() const;
    Canvas* canvas() const;

    // The pointer's targets at or below `root` (an image or text that takes
    // the pointer, on a control whose ScreenRect holds the point), in the
    // order a walk of the tree meets them: what Engine::RaycastUI gathers on
    // each canvas. Each control is laid out once, from its parent.
    static void CollectHits(const GameObject& root, Vec2 screenPoint, std::vector<GameObject*>& hits);

protected:
    void OnCreate() override;

private:
    struct Affine {
        float scaleX = 1, scaleY = 1, offsetX = 0, offsetY = 0;
        Vec2 Apply(Vec2 p) const { return {offsetX + scaleX * p.x, offsetY + scaleY * p.y}; }
    };
    struct Level;
    Affine Scaled(const Affine& parent, const Rect& laidOut) const;
    const UIRect* ParentRect() const;
    Rect CanvasRect(Canvas** own) const;
    // The rectangle as drawn from the laid-out one and the scales down to it.
    static Rect Drawn(const Rect& laidOut, const Affine& scales);
    // In screen pixels for a control of `canvas` (none: one pixel a unit).
    Rect OnScreen(const Rect& canvasRect, const Canvas* canvas) const;
    static void CollectHits(const GameObject& object, const Level& up, Vec2 screenPoint,
                            std::vector<GameObject*>& hits);
    static void CollectOwnHit(const Level& level, Vec2 screenPoint, std::vector<GameObject*>& hits);
    // Calls visit(rect, its laid-out rectangle) for the topmost control of
    // this one's chain first and this one last; `own`, when given, receives
    // this control's canvas().
    template <class Visit>
    void WalkDown(Visit&& visit, Canvas** own = nullptr) const;
};

class UIImage final : public Component {
public:
    std::string sprite;  // empty: a plain rectangle of `color`
    Color color = Color::White();
    float fillAmount = 1;  // 0..1, filled from the left
    bool raycastTarget = true;
    bool preserveAspect = false;
    float cornerRadius = 0;  // canvas units; for plain rectangles
};

class UIText final : public Component {
public:
    enum class Align { Left, Center, Right };
    std::string text;
    float fontSize = 36;  // canvas units
    Color color = Color::White();
    Color outline{0, 0, 0, 0.6f};
    Align align = Align::Center;
    bool bold = true;
    bool raycastTarget = false;
    // One line drawn smaller when it is wider than the control, instead of wrapping.
    bool shrinkToFit = false;
};

class UIButton : public Component {
public:
    bool interactable = true;
    Event<> onClick;
    // Drawn over the control's images while it is not interactable.
    Color disabledTint{0.6f, 0.6f, 0.6f, 1};
    bool pressed() const { return pressed_; }

private:
    friend class Engine;
    bool pressed_ = false;
};

// Pointer-down and pointer-up on a control (the pointer-up goes to the control
// that took the press, wherever the pointer is then).
class UIPointerEvents : public Component {
public:
    Event<> onPointerDown;
    Event<> onPointerUp;
};

}  // namespace slime
