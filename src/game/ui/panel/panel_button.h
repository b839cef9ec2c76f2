#pragma once
// A panel button that plays the press animation before it acts, and takes one
// press at a time: from the click until the action has run, further clicks are
// ignored (`IsPending`). `onPress` runs at the click, before the animation
// (what must happen at once: the tutorial hook, disabling the button); the
// action runs when the animation ends. Hidden or destroyed mid-press, the
// action does not run and the button takes presses again.
//
//   auto& buy = AddPanelButton(body, "Buy", ...);
//   buy.SetAction([ref] { if (auto* p = ref.Get()) p->BuyNow(); });

#include <functional>
#include <string>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/math.h"

namespace slime {

class GameObject;
class UIButton;
class UIText;

class PanelButton : public Component {
public:
    std::function<void()> onPress;
    void SetAction(std::function<void()> action) { action_ = std::move(action); }
    bool IsPending() const { return pending_; }
    // What a click does; public so that code may press the button as a tap would.
    void Press();

    UIButton& button() const;
    void SetInteractable(bool interactable);
    bool interactable() const;

protected:
    void OnCreate() override;
    void OnDisable() override;

private:
    std::function<void()> action_;
    bool pending_ = false;
    Subscription click_;
};

// A button object below `parent`: a rounded image of `color`, a centred label
// and the PanelButton. `sprite` may be empty (a plain rounded rectangle).
PanelButton& AddPanelButton(GameObject& parent, const std::string& name, const std::string& label, Vec2 anchor,
                            Vec2 position, Vec2 size, Color color, float fontSize, const std::string& sprite = "");

}  // namespace slime
