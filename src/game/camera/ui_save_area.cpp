#include "game/camera/ui_save_area.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/ui.h"

namespace slime {

void UISaveArea::SetRectTransform(UIRect& rect) { _rectTransform = rect.Handle<UIRect>(); }

Rect UISaveArea::SafeAreaAnchors(const Screen& screen) {
    if (screen.width <= 0 || screen.height <= 0) return {0, 0, 1, 1};
    float w = float(screen.width), h = float(screen.height);
    const Rect& safe = screen.safeArea;  // pixels, y down from the top
    auto unit = [](float v) { return std::clamp(v, 0.f, 1.f); };
    // Anchors count y up from the bottom.
    return {unit(safe.x / w), unit(1 - (safe.y + safe.h) / h), unit((safe.x + safe.w) / w), unit(1 - safe.y / h)};
}

void UISaveArea::OnStart() {
    UIRect* rect = _rectTransform.Get();
    if (!rect) return;
    Rect anchors = SafeAreaAnchors(engine().screen());
    rect->anchorMin = {anchors.x, anchors.y};
    rect->anchorMax = {anchors.w, anchors.h};
}

}  // namespace slime
