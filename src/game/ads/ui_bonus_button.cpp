/*
 * Runs the bonus offer as a chain of routines, each starting the next: Waiting slides the button
 * in and starts Stay, which starts SlideOutThenWait, which starts Waiting again. A tap cuts into
 * the chain by stopping Stay and starting the slide-out itself. SetPhase is the one place that
 * changes the phase, so tapping and drawing stay in step with it. SetParts must run before
 * OnStart, which places the button and starts the first wait.
 */
#include "game/ads/ui_bonus_button.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/engine.h"
#include "engine/ui.h"
#include "game/ads/iron_source_new.h"
#include "game/ads/ui_bonus_panel.h"

namespace slime {

const char* UIBonusButton::PhaseName(Phase phase) {
    switch (phase) {
        case Phase::Hidden: return "hidden";
        case Phase::SlidingIn: return "sliding in";
        case Phase::Offered: return "offered";
        case Phase::SlidingOut: return "sliding out";
    }
    // Reached only by a value outside the enum.
    return "hidden";
}

void UIBonusButton::SetParts(UIRect& button, UIRect& positionStart, UIRect& positionEnd, UIButton* control) {
    if (control) control_ = control->Handle<UIButton>();
    _transformButtonBonus = button.Handle<UIRect>();
    _positionStart = positionStart.Handle<UIRect>();
    _positionEnd = positionEnd.Handle<UIRect>();
}

void UIBonusButton::OnCreate() {
    UIAbstractBase::OnCreate();
    engine().onReportState.Subscribe(aliveToken(), [this](nlohmann::json& state) {
        state["bonusButton"] = {{"phase", PhaseName(phase_)}};
    });
}

void UIBonusButton::OnStart() {
    // The resting place is the end position: Slide(true) leaves from here and Slide(false) comes
    // back to it.
    if (UIRect* button = _transformButtonBonus.Get(); button && _positionEnd.Get())
        button->anchoredPosition = _positionEnd.Get()->anchoredPosition;
    SetPhase(Phase::Hidden);
    StartRoutine(Waiting());
}

void UIBonusButton::SetPhase(Phase phase) {
    phase_ = phase;
    // Taps count only while the button is offered.
    if (UIButton* control = control_.Get()) control->interactable = phase == Phase::Offered;
    // At rest it waits beyond the safe area's right edge: off the screen on a
    // phone, but over the ground beside the column on a wide screen. Drawn only
    // while it slides or is offered.
    if (UIRect* rect = _transformButtonBonus.Get()) {
        bool shown = phase != Phase::Hidden;
        std::vector<UIImage*> images;
        std::vector<UIText*> texts;
        rect->gameObject().GetComponentsInChildren(images);
        rect->gameObject().GetComponentsInChildren(texts);
        for (UIImage* image : images) image->SetEnabled(shown);
        for (UIText* text : texts) text->SetEnabled(shown);
    }
}

// A reward of zero is not offered, as when no farm has any mining speed yet.
bool UIBonusButton::Worthwhile() const { return _uiBonusPanel->CalculateReward().Sign() > 0; }

Routine UIBonusButton::Waiting() {
    co_await WaitSeconds(kFirstWait);
    while (!(IronSourceNew::Instance(engine()).IsLoadingRewardVideo() && Worthwhile())) co_await WaitSeconds(kPoll);
    SetPhase(Phase::SlidingIn);
    co_await Slide(true);
    SetPhase(Phase::Offered);
    // No wait lies between this and the Offered phase, so a tap that passes the phase check finds
    // the id of the current stay.
    _tweenMoveEnd = StartRoutine(Stay());
}

Routine UIBonusButton::Stay() {
    co_await WaitSeconds(kStay);
    // The next wait begins as the slide-out does.
    StartRoutine(SlideOutThenWait(false));
}

Routine UIBonusButton::SlideOutThenWait(bool waitAfterSlide) {
    SetPhase(Phase::SlidingOut);
    // Starting the wait here overlaps it with the slide, which is harmless because 120 s of
    // waiting far outlast 1 s of sliding. The next offer can come 120 s after the slide-out
    // begins, or 121 s after a tap.
    if (!waitAfterSlide) StartRoutine(Waiting());
    co_await Slide(false);
    SetPhase(Phase::Hidden);
    if (waitAfterSlide) StartRoutine(Waiting());
}

// The path has two legs: from the current position to the far place, then on to the target. A
// button already resting at the far place has a first leg of length 0 and simply crosses between
// the two.
Routine UIBonusButton::Slide(bool in) {
    UIRect* button = _transformButtonBonus.Get();
    UIRect* start = _positionStart.Get();
    UIRect* end = _positionEnd.Get();
    if (!button || !start || !end) co_return;
    Vec2 points[3] = {button->anchoredPosition, in ? end->anchoredPosition : start->anchoredPosition,
                      in ? start->anchoredPosition : end->anchoredPosition};
    float first = std::hypot(points[1].x - points[0].x, points[1].y - points[0].y),
          second = std::hypot(points[2].x - points[1].x, points[2].y - points[1].y);
    float total = first + second;
    for (float elapsed = 0; elapsed < kSlide;) {
        co_await NextFrame();
        elapsed += engine().clock().deltaTime;
        // Progress is a distance along both legs, so speed is even across the corner. With legs of
        // 0 and 200, 0.25 s gives 50, a quarter of the second leg. The cap at 1 makes a long last
        // frame land on the target.
        float along = std::min(1.f, elapsed / kSlide) * total;
        // Looked up again after each frame, since the button may have been destroyed during the
        // wait. The checks for a length above 0 below avoid dividing by zero.
        UIRect* rect = _transformButtonBonus.Get();
        if (!rect) co_return;
        rect->anchoredPosition = along <= first && first > 0
                                     ? points[0] + (points[1] - points[0]) * (along / first)
                                     : points[1] + (points[2] - points[1]) * (second > 0 ? (along - first) / second : 1);
    }
}

void UIBonusButton::OpenBonusPanel() {
    // The phase leaves Offered as the slide-out starts, so a second tap stops here and cannot
    // start a second chain.
    if (phase_ != Phase::Offered) return;
    _uiBonusPanel->OpenPanelBonus();
    // The stay ends without its own slide-out and its own next wait.
    StopRoutine(_tweenMoveEnd);
    StartRoutine(SlideOutThenWait(true));
}

}  // namespace slime
