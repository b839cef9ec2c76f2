/*
 * Moves the saved tutorial step forward and tells the step components about it. Step and
 * completion flag live in the save record, which the getters read at each call. SetNextStepTutor
 * changes the record, commits it and raises onChangeStepTutor, on which the components fetch the
 * step again.
 */
#include "game/tutor/tutor_director.h"

#include <algorithm>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/engine.h"
#include "engine/game_object.h"

#include "game/analytics/base_analytics_service.h"
#include "game/analytics/game_events.h"
#include "game/ground/back_ground_controller.h"
#include "game/save/save_director.h"
#include "game/tutor/abstract_tutor.h"
#include "game/tutor/tutorial_arrow.h"

namespace slime {

Ref<TutorDirector> TutorDirector::Instance;

void TutorDirector::OnCreate() {
    // Step components find the director through this handle; one created earlier starts with the
    // complete step and is corrected in its OnStart.
    Instance = Handle<TutorDirector>();
    MendOldSave();
    engine().onReportState.Subscribe(aliveToken(), [this](nlohmann::json& state) { ReportState(state); });
}

void TutorDirector::ReportState(nlohmann::json& state) const {
    GameObject* scene = gameObject().parent();
    std::vector<TutorialArrow*> arrows;
    std::vector<AbstractTutor*> tutors;
    if (scene) {
        scene->GetComponentsInChildren(arrows);
        scene->GetComponentsInChildren(tutors);
    }
    nlohmann::json shown = nlohmann::json::array();
    // An arrow counts only if its parents are active too, whereas the hidden list below looks at
    // each object's own switch.
    for (const TutorialArrow* arrow : arrows)
        if (arrow->IsShown() && arrow->gameObject().activeInHierarchy()) shown.push_back(arrow->gameObject().Path());
    std::vector<GameObject*> controlled;
    for (const AbstractTutor* tutor : tutors) tutor->ControlledObjects(controlled);
    nlohmann::json hidden = nlohmann::json::array();
    for (const GameObject* object : controlled)
        if (!object->activeSelf()) hidden.push_back(object->Path());
    state["tutorial"] = {{"step", GetCurrentStepTutor()},
                         {"complete", IsSavedComplete()},
                         {"arrows", std::move(shown)},
                         {"hidden", std::move(hidden)}};
}

void TutorDirector::OnDestroy() {
    onChangeStepTutor.Clear();
}

void TutorDirector::MendOldSave() {
    SaveData& data = _saveDirector->GetSaveDate();
    TutorData& tutor = data.tutorData;
    // Mends only a record that has farms but still stands at step 0 without the flag. One farm
    // gives step 1, as a purchase at step 0 would; two or more end the tutorial.
    if (tutor.isCompleteTutor || tutor.stepTutor != 0 || data.farmSaveDatas.empty()) return;
    if (data.farmSaveDatas.size() == 1) {
        tutor.stepTutor = 1;
    } else {
        tutor.stepTutor = _tutorComplete;
        tutor.isCompleteTutor = true;
    }
    _saveDirector->ChangeUpdateSaveData();
}

bool TutorDirector::IsCompleteTutor() const {
    // A second farm counts as completion whatever the saved flag says, so this can be true while
    // IsSavedComplete is false.
    return _isCompleteTutor || _saveDirector->GetSaveDate().farmSaveDatas.size() > 1;
}

int32_t TutorDirector::GetCurrentStepTutor() const { return _saveDirector->GetSaveDate().tutorData.stepTutor; }

bool TutorDirector::IsSavedComplete() const { return _saveDirector->GetSaveDate().tutorData.isCompleteTutor; }

void TutorDirector::SetNextStepTutor() {
    TutorData& tutor = _saveDirector->GetSaveDate().tutorData;
    // 1. Never past the last step.
    if (tutor.isCompleteTutor) return;
    const BaseAnalyticsService analytics;
    // 2.
    if (tutor.stepTutor == 0) analytics.GameInterfaceLogEvents(TutorialBase(EventName::kTutorialBegin));
    // 3. The flag goes into the same commit as the step that ends the tutorial.
    tutor.stepTutor = std::min(tutor.stepTutor + 1, std::max<int32_t>(_tutorComplete, 1));
    // With _tutorComplete at 5, step 4 becomes 5 and ends the tutorial. At 0 or below, the limit
    // above is still 1, so the first call sets step 1 and completes at once.
    const bool complete = tutor.stepTutor >= _tutorComplete;
    if (complete) tutor.isCompleteTutor = true;
    _saveDirector->ChangeUpdateSaveData();
    // 4.
    onChangeStepTutor.Invoke();
    // 5.-6.
    if (!complete) {
        analytics.GameInterfaceLogEvents(Tutor(EventName::kTutorialStep, tutor.stepTutor));
        return;
    }
    analytics.GameInterfaceLogEvents(TutorialBase(EventName::kTutorialComplete));
    // Runs after the commit, so the ground recalculates with the tutorial already marked complete
    // in the save.
    if (BackGroundController* ground = _backGroundController.Get()) ground->CalculateCreatorNewFarm();
}

}  // namespace slime
