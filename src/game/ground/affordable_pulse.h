#pragma once
// A buying button breathes while the player can afford it: it swells a few
// per cent and back, about once a second, and rests as soon as the price is
// out of reach (or the player asked for reduced motion).

#include "engine/component.h"
#include "engine/math.h"
#include "engine/routine.h"

namespace slime {

class AffordablePulse : public Component {
public:
    static constexpr float kPeriod = 0.9f;
    static constexpr float kSwell = 0.06f;
    void SetPulsing(bool on);
    bool pulsing() const { return _pulsing; }

protected:
    void OnDisable() override;

private:
    Routine Breathe();
    void Rest();

    Vec3 _restScale{1, 1, 1};
    bool _pulsing = false;
};

}  // namespace slime
