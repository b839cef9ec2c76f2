#include "game/camera/animation_button_controller.h"

#include <utility>

#include "engine/component.h"
#include "engine/game_object.h"
#include "game/sound/game_sounds.h"

namespace slime {

namespace {

// Lives on the pressed object, so the animation dies with it. A second press
// while one plays starts over from the scale the first one remembered.
class PressAnimation : public Component {
public:
    void Play(std::function<void()> callBack) {
        if (!playing_) restScale_ = gameObject().localScale;
        playing_ = true;
        SetUpdating(true);
        elapsed_ = 0;
        callBack_ = std::move(callBack);
        gameObject().localScale = restScale_ * AnimationButtonController::kPressedScale;
    }

protected:
    void OnUpdate(float deltaTime) override {
        // Every button pressed once has one: between presses it leaves the frame's walk.
        if (!playing_) return SetUpdating(false);
        elapsed_ += deltaTime;
        float t = elapsed_ / AnimationButtonController::kDuration;
        if (t < 1) {
            float eased = 1 - (1 - t) * (1 - t);  // out-quad, the usual default ease
            float scale = AnimationButtonController::kPressedScale + (1 - AnimationButtonController::kPressedScale) * eased;
            gameObject().localScale = restScale_ * scale;
            return;
        }
        gameObject().localScale = restScale_;
        playing_ = false;
        if (auto callBack = std::exchange(callBack_, nullptr)) callBack();
    }
    void OnDisable() override {
        // Hidden mid-press: put the scale back, and the action does not run.
        if (playing_) gameObject().localScale = restScale_;
        playing_ = false;
        callBack_ = nullptr;
    }

private:
    Vec3 restScale_;
    float elapsed_ = 0;
    bool playing_ = false;
    std::function<void()> callBack_;
};

}  // namespace

void AnimationButtonController::AnimationButton(GameObject& transformButton, std::function<void()> callBack) {
    auto* animation = transformButton.GetComponent<PressAnimation>();
    if (!animation) animation = &transformButton.AddComponent<PressAnimation>();
    animation->Play(std::move(callBack));
    GameSounds::Play(transformButton.engine(), TypeSound::Tap);
}

}  // namespace slime
