#pragma once
// The tap guard: is the pointer over a screen control? World taps (workers,
// level signs, buying spots, the camera's drag) ask first and ignore the tap
// when it is, so a tap meant for a panel never reaches the world below.

#include <algorithm>

#include "engine/engine.h"

namespace slime {

class DetectUIElement {
public:
    static bool IsPointerOverUIElement(const Engine& engine) {
        auto hits = engine.RaycastUI(engine.input().pointerPosition());
        return std::any_of(hits.begin(), hits.end(), [](const GameObject* o) { return o->layer == "UI"; });
    }
};

}  // namespace slime
