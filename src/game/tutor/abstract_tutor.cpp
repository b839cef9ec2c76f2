/*
 * Keeps each step component's copy of the tutorial step current. OnCreate only seeds the copy;
 * OnStart subscribes to the director and runs ChangeStepTutor, which derived classes override to
 * act on the refreshed value. Without a director the step counts as complete.
 */
#include "game/tutor/abstract_tutor.h"

#include "game/tutor/tutor_director.h"
#include "game/tutor/tutorial_arrow.h"

namespace slime {

void AbstractTutor::OnCreate() {
    TutorDirector* director = TutorDirector::Instance.Get();
    _currentStepTutor = director && !director->IsCompleteTutor() ? director->GetCurrentStepTutor() : kCompleteStep;
}

void AbstractTutor::OnStart() {
    TutorDirector* director = TutorDirector::Instance.Get();
    if (!director) {
        _currentStepTutor = kCompleteStep;
        return;
    }
    _tutorDirector = director->Handle<TutorDirector>();
    Ref<AbstractTutor> self = Handle<AbstractTutor>();
    _stepSubscription = director->onChangeStepTutor.Connect([self] {
        if (AbstractTutor* tutor = self.Get()) tutor->ChangeStepTutor();
    });
    // No event announces the step the game starts at, so the virtual hook is run once by hand; a
    // completed tutorial skips it.
    if (!director->IsCompleteTutor())
        ChangeStepTutor();
    else
        _currentStepTutor = kCompleteStep;
}

void AbstractTutor::OnDestroy() { _stepSubscription.Reset(); }

void AbstractTutor::ChangeStepTutor() {
    if (TutorDirector* director = _tutorDirector.Get()) _currentStepTutor = director->GetCurrentStepTutor();
}

void AbstractTutor::NextStep() const {
    if (TutorDirector* director = _tutorDirector.Get()) director->SetNextStepTutor();
}

void AbstractTutor::ShowArrow(const Ref<TutorialArrow>& arrow, bool visible) {
    if (TutorialArrow* a = arrow.Get()) a->SetShown(visible);
}

}  // namespace slime
