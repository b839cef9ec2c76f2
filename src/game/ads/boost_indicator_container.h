#pragma once
// One running coin boost on the screen: its factor ("x2") and its countdown
// ("04m 59s"). A one-second loop on the game clock counts the seconds down;
// when they reach 0 the indicator asks its holder to remove it.

#include <string>

#include "engine/component.h"
#include "engine/handle.h"

namespace slime {

class UIText;
class UIndicatorBoostCoinToSecond;

class BoostIndicatorContainer : public Component {
public:
    void SetTexts(UIText* textX, UIText& textTimer);
    void SetUIndicatorBoostCoinToSecond(UIndicatorBoostCoinToSecond& holder);
    void InitIndicator(float factor, float timer);
    float GetFactor() const { return _factor; }
    float secondsLeft() const { return _tempTimer; }

    // "{0:D2}m {1:D2}s"
    static std::string FormatTimer(float seconds);

private:
    Routine CountDown();

    Ref<UIText> _text_X;  // may be none: the factor is then not shown
    Ref<UIText> _textTimer;
    float _factor = 0;
    float _tempTimer = 0;
    RoutineId _timerTween;
    Ref<UIndicatorBoostCoinToSecond> _uIndicatorBoostCoinToSecond;
};

}  // namespace slime
