/*
 * Swells an object's scale in a routine timed by the real clock. SetPulsing starts it; Rest,
 * shared with OnDisable, stops it and puts the saved scale back.
 */
#include "game/ground/affordable_pulse.h"

#include <cmath>

#include "engine/engine.h"
#include "game/settings/settings_director.h"

namespace slime {

void AffordablePulse::SetPulsing(bool on) {
    SettingsDirector* settings = SettingsDirector::Find(engine());
    if (settings && settings->Get().reduceMotion) on = false;
    if (on == _pulsing) return;
    if (!on) {
        Rest();
        return;
    }
    _restScale = gameObject().localScale;
    _pulsing = true;
    StartRoutine(Breathe());
}

void AffordablePulse::Rest() {
    StopAllRoutines();
    // Before the first pulse _restScale holds only its default, so it must not be applied.
    if (_pulsing) gameObject().localScale = _restScale;
    _pulsing = false;
}

void AffordablePulse::OnDisable() { Rest(); }

Routine AffordablePulse::Breathe() {
    double start = engine().clock().realTime;
    for (;;) {
        co_await NextFrame();
        float t = float(std::fmod(engine().clock().realTime - start, double(kPeriod)) / kPeriod);
        // The factor is 1 at t = 0, peaks at 1.06 at t = 0.5 and returns to 1, so periods join
        // smoothly.
        float swell = 1 + kSwell * 0.5f * (1 - std::cos(t * 6.2831853f));
        gameObject().localScale = _restScale * swell;
    }
}

}  // namespace slime
