/*
 * Shows one boost's factor and remaining time, counting down in a routine. The texts and the
 * holder are set first, then InitIndicator draws the starting values and starts the count.
 */
#include "game/ads/boost_indicator_container.h"

#include <cmath>
#include <cstdio>

#include "engine/ui.h"
#include "game/ads/u_indicator_boost_coin_to_second.h"

namespace slime {

void BoostIndicatorContainer::SetTexts(UIText* textX, UIText& textTimer) {
    if (textX) _text_X = textX->Handle<UIText>();
    _textTimer = textTimer.Handle<UIText>();
}

void BoostIndicatorContainer::SetUIndicatorBoostCoinToSecond(UIndicatorBoostCoinToSecond& holder) {
    _uIndicatorBoostCoinToSecond = holder.Handle<UIndicatorBoostCoinToSecond>();
}

// Fractions are cut and negatives become 0: 299.9 gives 299, shown as "04m 59s".
std::string BoostIndicatorContainer::FormatTimer(float seconds) {
    int whole = std::max(0, int(seconds));
    char text[32];
    std::snprintf(text, sizeof text, "%02dm %02ds", whole / 60, whole % 60);
    return text;
}

void BoostIndicatorContainer::InitIndicator(float factor, float timer) {
    _factor = factor;
    _tempTimer = timer;
    if (UIText* x = _text_X.Get()) {
        char text[32];
        std::snprintf(text, sizeof text, "x%g", double(factor));
        x->text = text;
    }
    if (UIText* t = _textTimer.Get()) t->text = FormatTimer(_tempTimer);
    _timerTween = StartRoutine(CountDown());
}

Routine BoostIndicatorContainer::CountDown() {
    while (true) {
        co_await WaitSeconds(1);
        _tempTimer -= 1;
        // A timer of 2.5 steps to 1.5, 0.5 and -0.5, so it ends on the third step.
        if (_tempTimer > 0) {
            if (UIText* t = _textTimer.Get()) t->text = FormatTimer(_tempTimer);
            continue;
        }
        // The call may destroy this object, so nothing of it is used afterwards.
        if (auto* holder = _uIndicatorBoostCoinToSecond.Get()) holder->DestroyIndicator(*this);
        co_return;
    }
}

}  // namespace slime
