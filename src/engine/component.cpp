#include "engine/component.h"

#include "engine/engine.h"

namespace slime {

Engine& Component::engine() const { return owner_->engine(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    engine().RefreshLive(*this);
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && !destroyed_ && owner_->activeInHierarchy() && !owner_->IsDestroyed();
}

RoutineId Component::StartRoutine(Routine routine) {
    if (!IsActiveAndEnabled()) return {};
    Scheduler& scheduler = engine().scheduler();
    std::erase_if(routines_, [&](RoutineId id) { return !scheduler.IsRunning(id); });
    RoutineId id = scheduler.Adopt(std::move(routine));
    routines_.push_back(id);
    scheduler.RunFirst(id);
    return id;
}

void Component::StopRoutine(RoutineId id) {
    for (RoutineId mine : routines_)
        if (mine == id) engine().scheduler().Cancel(id);
}

void Component::StopAllRoutines() {
    auto routines = std::move(routines_);
    routines_.clear();
    for (RoutineId id : routines) engine().scheduler().Cancel(id);
}

bool Component::IsRoutineRunning(RoutineId id) const { return engine().scheduler().IsRunning(id); }

}  // namespace slime
