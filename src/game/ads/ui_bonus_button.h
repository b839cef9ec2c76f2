#pragma once
// The bonus button: every so often it slides onto the screen, when a rewarded
// video is available and the bonus would be worth something, stays 15 s and
// slides away. A tap while it is offered opens the bonus panel and sends the
// button away at once. Taps while it slides are ignored, so one offer never
// starts two waiting cycles.
//
//   hidden --120 s, then a video and a reward--> sliding in (1 s)
//     --> offered (15 s) --> sliding out (1 s) --> hidden ...

#include "engine/handle.h"
#include "engine/registry.h"
#include "game/core/base/setup_change_game_state.h"

namespace slime {

class UIBonusPanel;
class UIButton;
class UIRect;

class UIBonusButton : public UIAbstractBase {
public:
    static constexpr float kFirstWait = 120, kPoll = 1, kSlide = 1, kStay = 15;
    enum class Phase { Hidden, SlidingIn, Offered, SlidingOut };

    // The button and its two places (controls beside it with the same anchors).
    void SetParts(UIRect& button, UIRect& positionStart, UIRect& positionEnd, UIButton* control = nullptr);
    // The button's tap.
    void OpenBonusPanel();
    Phase phase() const { return phase_; }
    static const char* PhaseName(Phase phase);

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    Routine Waiting();
    Routine Stay();
    // The next wait starts with the slide-out (the stay's end) or after it (a tap).
    Routine SlideOutThenWait(bool waitAfterSlide);
    // One slide: linear, from where the button is through the two places, in kSlide game seconds.
    Routine Slide(bool in);
    bool Worthwhile() const;
    void SetPhase(Phase phase);

    Ref<UIRect> _transformButtonBonus;
    Ref<UIRect> _positionStart;
    Ref<UIRect> _positionEnd;
    Ref<UIButton> control_;
    Inject<UIBonusPanel> _uiBonusPanel{this};
    RoutineId _tweenMoveEnd;  // the stay
    Phase phase_ = Phase::Hidden;
};

}  // namespace slime
