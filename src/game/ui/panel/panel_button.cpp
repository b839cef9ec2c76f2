/*
 * Press() raises `pending_`, calls `onPress`, then gives the press animation a callback that
 * lowers the flag and runs the stored action. AddPanelButton assembles the image, the UIButton and
 * the label before it adds the component that drives them.
 */
#include "game/ui/panel/panel_button.h"

#include "engine/game_object.h"
#include "engine/ui.h"
#include "game/camera/animation_button_controller.h"
#include "game/ui/panel/panel_kit.h"

namespace slime {

void PanelButton::OnCreate() {
    auto* b = gameObject().GetComponent<UIButton>();
    if (!b) b = &gameObject().AddComponent<UIButton>();
    click_ = b->onClick.Connect([this] { Press(); });  // the event lives on this object: it dies with us
}

// Dereferences without a check, so a UIButton must already be on the object; OnCreate adds one if
// it is absent.
UIButton& PanelButton::button() const { return *gameObject().GetComponent<UIButton>(); }

void PanelButton::SetInteractable(bool interactable) {
    if (auto* b = gameObject().GetComponent<UIButton>()) b->interactable = interactable;
}

bool PanelButton::interactable() const {
    auto* b = gameObject().GetComponent<UIButton>();
    return b && b->interactable;
}

void PanelButton::Press() {
    if (pending_ || !IsActiveAndEnabled()) return;
    pending_ = true;
    // `onPress` may destroy this button, so a handle taken beforehand is tested before
    // `gameObject()` is used again.
    Ref<PanelButton> self = Handle<PanelButton>();
    if (onPress) onPress();
    if (!self) return;
    AnimationButtonController::AnimationButton(gameObject(), [self] {
        PanelButton* button = self.Get();
        if (!button) return;
        // Lowered before the action runs, so the action may press this button again.
        button->pending_ = false;
        if (button->action_) {
            auto action = button->action_;  // the action may replace or destroy the button
            action();
        }
    });
}

void PanelButton::OnDisable() { pending_ = false; }

PanelButton& AddPanelButton(GameObject& parent, const std::string& name, const std::string& label, Vec2 anchor,
                            Vec2 position, Vec2 size, Color color, float fontSize, const std::string& sprite) {
    GameObject& object = AddPanelChild(parent, name, anchor, position, size);
    auto& image = object.AddComponent<UIImage>();
    image.sprite = sprite;
    image.color = color;
    image.cornerRadius = sprite.empty() ? size.y * 0.3f : 0;
    object.AddComponent<UIButton>();
    // With an empty label no text child is made, which leaves room for the caller's own, such as
    // the price on a shop button.
    if (!label.empty())
        AddPanelText(object, "Label", {0.5f, 0.5f}, {0, 0}, size, fontSize, UIText::Align::Center, Color::White())
            .text = label;
    return object.AddComponent<PanelButton>();
}

}  // namespace slime
