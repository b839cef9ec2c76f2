#pragma once
// The press animation that level signs and panel buttons play before they act:
// the object jumps to 0.85 of its scale and grows back over 0.25 seconds; then,
// at exactly its old scale again, the control's action runs. The animation
// belongs to the object: if the object is destroyed first, nothing more
// happens and the action does not run.

#include <functional>

namespace slime {

class GameObject;

class AnimationButtonController {
public:
    static constexpr float kPressedScale = 0.85f;
    static constexpr float kDuration = 0.25f;
    static void AnimationButton(GameObject& transformButton, std::function<void()> callBack);
};

}  // namespace slime
