#include "engine/ui.h"

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/engine.h"

namespace slime {

namespace {

// The layout and the raycast ask objects for their control, canvas, image
// and text all the time. Those classes are final: a component is one exactly
// when its type is, a single comparison where a cast would climb the class
// tree.
template <class T>
T* ComponentOfType(const GameObject& object) {
    static_assert(std::is_final_v<T>);
    for (auto& c : object.components())
        if (typeid(*c) == typeid(T)) return static_cast<T*>(c.get());
    return nullptr;
}

}  // namespace

void Canvas::OnCreate() { gameObject().layer = "UI"; }
void Canvas::OnEnable() { engine().canvases_.push_back(this); }
void Canvas::OnDisable() { std::erase(engine().canvases_, this); }

float Canvas::ScaleFactor() const {
    const Screen& screen = engine().screen();
    float logW = std::log2(screen.width / referenceResolution.x);
    float logH = std::log2(screen.height / referenceResolution.y);
    if (expand) return std::exp2(std::min(logW, logH));
    return std::exp2(logW + (logH - logW) * match);
}

Rect Canvas::CanvasRect() const {
    float s = ScaleFactor();
    return {0, 0, engine().screen().width / s, engine().screen().height / s};
}

Vec2 Canvas::ScreenToCanvas(Vec2 p) const {
    float s = ScaleFactor();
    return {p.x / s, (engine().screen().height - p.y) / s};
}

Vec2 Canvas::CanvasToScreen(Vec2 p) const {
    float s = ScaleFactor();
    return {p.x * s, engine().screen().height - p.y * s};
}

void UIRect::OnCreate() { gameObject().layer = "UI"; }

const UIRect* UIRect::ParentRect() const {
    GameObject* p = gameObject().parent();
    return p ? ComponentOfType<UIRect>(*p) : nullptr;
}

Canvas* UIRect::canvas() const {
    for (GameObject* o = &gameObject(); o; o = o->parent())
        if (auto* c = ComponentOfType<Canvas>(*o)) return c;
    return nullptr;
}

namespace {

// One control laid out in its parent's rectangle.
Rect LaidOut(const Rect& parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 anchoredPosition, Vec2 sizeDelta) {
    float x0 = parent.x + parent.w * anchorMin.x, x1 = parent.x + parent.w * anchorMax.x;
    float y0 = parent.y + parent.h * anchorMin.y, y1 = parent.y + parent.h * anchorMax.y;
    float w = (x1 - x0) + sizeDelta.x, h = (y1 - y0) + sizeDelta.y;
    // The pivot sits at the anchors' reference point plus the offset.
    float px = x0 + (x1 - x0) * pivot.x + anchoredPosition.x;
    float py = y0 + (y1 - y0) * pivot.y + anchoredPosition.y;
    return {px - w * pivot.x, py - h * pivot.y, w, h};
}

}  // namespace

// A control's rectangles depend on every control above it. They are worked
// out in one walk down the chain from the topmost control, each level once
// (a control deep in a panel would otherwise lay its parents out again for
// every level of its scales).
template <class Visit>
void UIRect::WalkDown(Visit&& visit, Canvas** own) const {
    constexpr size_t kNear = 16;
    const UIRect* near[kNear];
    std::vector<const UIRect*> far;  // only for a chain deeper than kNear
    size_t n = 0;
    Canvas* found = nullptr;  // this control's canvas(), when asked: the first on the way up
    size_t foundAt = 0;
    for (const UIRect* r = this; r; r = r->ParentRect(), ++n) {
        if (own && !found && (found = ComponentOfType<Canvas>(r->gameObject()))) foundAt = n;
        if (n < kNear) {
            near[n] = r;
            continue;
        }
        if (far.empty()) far.assign(near, near + kNear);
        far.push_back(r);
    }
    const UIRect* const* chain = n <= kNear ? near : far.data();
    // The topmost control lays out in its own canvas().
    Canvas* top = nullptr;
    if (!own || (found && foundAt + 1 < n)) {
        top = chain[n - 1]->canvas();
    } else if (found) {
        top = found;
    } else {
        for (GameObject* o = chain[n - 1]->gameObject().parent(); o && !top; o = o->parent())
            top = ComponentOfType<Canvas>(*o);
        found = top;
    }
    if (own) *own = found;
    Rect parent;
    if (top) parent = top->CanvasRect();
    for (size_t i = n; i-- > 0;) {
        const UIRect& r = *chain[i];
        parent = LaidOut(parent, r.anchorMin, r.anchorMax, r.pivot, r.anchoredPosition, r.sizeDelta);
        visit(r, parent);
    }
}

Rect UIRect::LayoutRect() const {
    Rect layout;
    WalkDown([&](const UIRect&, const Rect& r) { layout = r; });
    return layout;
}

// Scale about the pivot, then whatever the parents do (`parent`).
UIRect::Affine UIRect::Scaled(const Affine& parent, const Rect& r) const {
    Vec3 s = gameObject().localScale;
    float px = r.x + r.w * pivot.x, py = r.y + r.h * pivot.y;
    Affine own{s.x, s.y, px - s.x * px, py - s.y * py};
    return {parent.scaleX * own.scaleX, parent.scaleY * own.scaleY, parent.offsetX + parent.scaleX * own.offsetX,
            parent.offsetY + parent.scaleY * own.offsetY};
}

Rect UIRect::Drawn(const Rect& r, const Affine& a) {
    Vec2 p0 = a.Apply({r.x, r.y}), p1 = a.Apply({r.x + r.w, r.y + r.h});
    return {std::fmin(p0.x, p1.x), std::fmin(p0.y, p1.y), std::fabs(p1.x - p0.x), std::fabs(p1.y - p0.y)};
}

Rect UIRect::OnScreen(const Rect& r, const Canvas* c) const {
    float s = c ? c->ScaleFactor() : 1;
    float screenH = static_cast<float>(engine().screen().height);
    return {r.x * s, screenH - (r.y + r.h) * s, r.w * s, r.h * s};
}

Rect UIRect::CanvasRect(Canvas** own) const {
    Rect r;
    Affine a;
    WalkDown(
        [&](const UIRect& rect, const Rect& laid) {
            a = rect.Scaled(a, laid);
            r = laid;
        },
        own);
    return Drawn(r, a);
}

Rect UIRect::CanvasRect() const { return CanvasRect(nullptr); }

Rect UIRect::ScreenRect() const {
    Canvas* c = nullptr;
    Rect r = CanvasRect(&c);  // finds canvas() on its way up
    return OnScreen(r, c);
}

// ---- the pointer's targets ---------------------------------------------------

// What an object of the walk hands down to the objects below it: its control
// laid out and scaled (a control below goes on from there, as WalkDown would
// have come down to it), and the first canvas from it up, looked for only
// when a control below asks.
struct UIRect::Level {
    Level(const GameObject& o, const Level* parent) : object(o), up(parent), rect(ComponentOfType<UIRect>(o)) {}
    const GameObject& object;
    const Level* up;  // the parent's; null for the walk's root
    const UIRect* rect;
    Rect laid;
    Affine scales;
    mutable const Canvas* canvas = nullptr;
    mutable bool canvasKnown = false;

    // canvas() of this object's control.
    const Canvas* NearestCanvas() const {
        if (!canvasKnown) {
            canvas = ComponentOfType<Canvas>(object);
            if (!canvas && up) canvas = up->NearestCanvas();
            for (const GameObject* o = up ? nullptr : object.parent(); o && !canvas; o = o->parent())
                canvas = ComponentOfType<Canvas>(*o);
            canvasKnown = true;
        }
        return canvas;
    }
};

void UIRect::CollectOwnHit(const Level& level, Vec2 point, std::vector<GameObject*>& hits) {
    const GameObject& object = level.object;
    auto* image = ComponentOfType<UIImage>(object);
    bool target = image && image->enabled() && image->raycastTarget;
    if (!target) {
        auto* text = ComponentOfType<UIText>(object);  // looked for only when the image does not decide
        target = text && text->enabled() && text->raycastTarget;
    }
    if (target && level.rect->OnScreen(Drawn(level.laid, level.scales), level.NearestCanvas()).Contains(point))
        hits.push_back(const_cast<GameObject*>(&object));
}

void UIRect::CollectHits(const GameObject& root, Vec2 point, std::vector<GameObject*>& hits) {
    if (!root.activeInHierarchy() || root.IsDestroyed()) return;
    Level level(root, nullptr);
    if (level.rect) {
        // The root's chain may go on above the walk: laid out the long way once.
        level.rect->WalkDown([&](const UIRect& rect, const Rect& laid) {
            level.scales = rect.Scaled(level.scales, laid);
            level.laid = laid;
        });
        CollectOwnHit(level, point, hits);
    }
    for (auto& child : root.children()) CollectHits(*child, level, point, hits);
}

void UIRect::CollectHits(const GameObject& object, const Level& up, Vec2 point, std::vector<GameObject*>& hits) {
    if (!object.activeInHierarchy() || object.IsDestroyed()) return;
    Level level(object, &up);
    if (const UIRect* r = level.rect) {
        // Below a control the chain goes on; below anything else it starts
        // over, in the rectangle of the control's canvas().
        Rect parent;
        Affine scales;
        if (up.rect) {
            parent = up.laid;
            scales = up.scales;
        } else if (const Canvas* top = level.NearestCanvas()) {
            parent = top->CanvasRect();
        }
        level.laid = LaidOut(parent, r->anchorMin, r->anchorMax, r->pivot, r->anchoredPosition, r->sizeDelta);
        level.scales = r->Scaled(scales, level.laid);
        CollectOwnHit(level, point, hits);
    }
    for (auto& child : object.children()) CollectHits(*child, level, point, hits);
}

}  // namespace slime
