/*
 * Turns a pixel rectangle into fractions of the screen and sets them as the rectangle's anchors.
 * Fit gathers the screen and the column width, while SafeAreaAnchors is plain arithmetic on its
 * arguments.
 */
#include "game/camera/ui_save_area.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/ui.h"

namespace slime {

void UISaveArea::SetRectTransform(UIRect& rect) { _rectTransform = rect.Handle<UIRect>(); }

Rect UISaveArea::SafeAreaAnchors(const Screen& screen, float columnWidth) {
    // An empty screen gets the full span, which also avoids dividing by zero below.
    if (screen.width <= 0 || screen.height <= 0) return {0, 0, 1, 1};
    float w = float(screen.width), h = float(screen.height);
    const Rect& safe = screen.safeArea;  // pixels, y down from the top
    float left = safe.x, right = safe.x + safe.w;
    // With w = 2000, a column of 1000 and no insets, the span is 500 to 1500, so the x anchors are
    // 0.25 and 0.75.
    if (columnWidth > 0 && columnWidth < w) {
        left = std::max(left, (w - columnWidth) / 2);
        right = std::min(right, (w + columnWidth) / 2);
    }
    auto unit = [](float v) { return std::clamp(v, 0.f, 1.f); };
    // Anchors count y up from the bottom.
    return {unit(left / w), unit(1 - (safe.y + safe.h) / h), unit(right / w), unit(1 - safe.y / h)};
}

void UISaveArea::OnStart() {
    Fit();
    _screenChanged = engine().onScreenChanged.Connect([this] { Fit(); });
}

void UISaveArea::Fit() {
    UIRect* rect = _rectTransform.Get();
    if (!rect) return;
    Canvas* canvas = rect->canvas();
    // Without a canvas the width is 0, which switches the column limit off.
    float column = canvas ? canvas->referenceResolution.x * canvas->ScaleFactor() : 0;
    Rect anchors = SafeAreaAnchors(engine().screen(), column);
    rect->anchorMin = {anchors.x, anchors.y};
    rect->anchorMax = {anchors.w, anchors.h};
}

}  // namespace slime
