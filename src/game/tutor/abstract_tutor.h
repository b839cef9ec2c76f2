#pragma once
// The base of every tutorial step component: a copy of the current step
// (the largest int32 once the tutorial counted as complete at start), kept up
// to date by the director's step-change event.

#include <cstdint>
#include <limits>
#include <vector>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/handle.h"

namespace slime {

class GameObject;
class TutorDirector;
class TutorialArrow;

class AbstractTutor : public Component {
public:
    static constexpr int32_t kCompleteStep = std::numeric_limits<int32_t>::max();

    // Scene data: the last step at which this component's hooks act.
    int32_t _stepCompleteCurrentTutorDirector = 0;
    Ref<TutorialArrow> _tutorialArrow;

    template <class V>
    void EditorFields(V& v) {
        v("_stepCompleteCurrentTutorDirector", _stepCompleteCurrentTutorDirector);
    }

    int32_t CurrentStep() const { return _currentStepTutor; }
    // The objects whose visibility this component's steps set (for the headless state).
    virtual void ControlledObjects(std::vector<GameObject*>& out) const { (void)out; }
    int32_t CompleteStep() const { return _stepCompleteCurrentTutorDirector; }

protected:
    // The copy is there from creation on, for the areas that ask before the first frame.
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
    virtual void ChangeStepTutor();

    // Asks the director to move on; nothing when there is none.
    void NextStep() const;
    static void ShowArrow(const Ref<TutorialArrow>& arrow, bool visible);

    int32_t _currentStepTutor = 0;
    Ref<TutorDirector> _tutorDirector;

private:
    Subscription _stepSubscription;
};

}  // namespace slime
