#pragma once
// Fixes the frame rate when the main scene starts.

#include "engine/component.h"
#include "engine/engine.h"

namespace slime {

class GameController : public Component {
public:
    static constexpr int kTargetFrameRate = 60;

protected:
    void OnCreate() override { engine().SetTargetFrameRate(kTargetFrameRate); }
};

}  // namespace slime
