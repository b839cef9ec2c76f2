#pragma once
// One analytics provider as the sink sees it: it takes each event and passes it
// on to its outside service. The sink owns its providers; a provider keeps no
// reference to an event beyond the call.

#include "game/analytics/base_event.h"

namespace slime {

class AnalyticsFacade {
public:
    virtual ~AnalyticsFacade() = default;
    virtual void TrackEvent(const BaseEvent& baseEvent) = 0;
};

}  // namespace slime
