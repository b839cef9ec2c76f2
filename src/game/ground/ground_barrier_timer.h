#pragma once
// The barrier's wait, shown while it counts: a time text and a bar that fills
// from the left. Each time its object is shown, it reads the wait T and then
// ticks once a second of game time: the progress goes up by one and is
// committed, so the wait goes on from where it was after a restart. The text
// shows T minus the progress from before the tick (so the first tick still
// shows the full time). When the progress reaches T the barrier is complete:
// the next buying spot is asked for and the timer hides itself.

#include <string>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/registry.h"

namespace slime {

class BackGroundController;
class GameObject;
class SaveDirector;
class TextLabel;

class GroundBarrierTimer : public Component {
public:
    static constexpr float kRewardSeconds = 1800;  // one reward tap: half an hour

    void SetParts(TextLabel& textTime, GameObject& filling);
    // A reward tap: half an hour off the wait, committed by the next tick.
    void MinusTime();

    // "02h 00m 00s": hours, minutes and seconds of a time span; the hours wrap at 24.
    static std::string FormatTime(double seconds);

protected:
    void OnEnable() override;

private:
    Routine TickTimer();
    // True when the wait is over.
    bool Tick(float waitSeconds);

    Ref<TextLabel> _textTime;
    Ref<GameObject> _filling;
    Inject<SaveDirector> _saveDirector{this};
    Inject<BackGroundController> _backGroundController{this};
    RoutineId _timer;
};

}  // namespace slime
