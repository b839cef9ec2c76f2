#pragma once
// The tutorial's one counter and the only way it moves. The step lives in the
// save tree (TutorData); SetNextStepTutor() adds one, commits, tells every
// step component, and reports the step. The advance that reaches
// _tutorComplete ends the tutorial: the saved flag is set (before that
// advance's commit, so a crash right after cannot end it twice) and the
// ground is asked for the next buying spot.

#include <cstdint>

#include <nlohmann/json_fwd.hpp>

#include "engine/component.h"
#include "engine/editor_fields.h"
#include "engine/event.h"
#include "engine/handle.h"
#include "engine/registry.h"

namespace slime {

class BackGroundController;
class SaveDirector;

class TutorDirector : public Component {
public:
    static Ref<TutorDirector> Instance;  // the scene's, while it lives

    Event<> onChangeStepTutor;

    // Scene data.
    int32_t _tutorComplete = 9;

    template <class V>
    void EditorFields(V& v) {
        v("_tutorComplete", _tutorComplete, kAtLeastOne);
    }
    bool _isCompleteTutor = false;  // forces a completed tutorial
    Ref<BackGroundController> _backGroundController;

    bool IsCompleteTutor() const;
    int32_t GetCurrentStepTutor() const;
    bool IsSavedComplete() const;
    void SetNextStepTutor();

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    // A save made before the tutorial was in the game: its mine is not led
    // through the tutorial again.
    void MendOldSave();
    void ReportState(nlohmann::json& state) const;

    Inject<SaveDirector> _saveDirector{this};
};

}  // namespace slime
