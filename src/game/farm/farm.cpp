/*
 * Keeps one farm's stock and its label, and passes the farm's save record on to its workers, sign
 * and art. The save director has to be set before a record can be found. SetFarmSaveData notes the
 * record's index and place in the list, and GetFarmSaveData tries that place before it searches.
 * Worker trips and pickups change the stock through separate methods, and both redraw the label.
 */
#include "game/farm/farm.h"

#include <functional>
#include <utility>

#include "engine/drawables.h"
#include "game/core/numbers/math_vuruz_izad.h"
#include "game/farm/farm_animation_slime_to_paddock.h"
#include "game/farm/farm_character_controller.h"
#include "game/farm/farm_controller.h"
#include "game/farm/farm_level.h"
#include "game/farm/farm_select_type.h"
#include "game/save/save_director.h"
#include "game/ui/income_feedback.h"

namespace slime {

void Farm::SetFarmController(FarmController& farmController) { _farmController = farmController.Handle<FarmController>(); }
void Farm::SetSaveDirector(SaveDirector& saveDirector) { _saveDirector = saveDirector.Handle<SaveDirector>(); }

void Farm::SetFarmSaveData(const FarmSaveData& farmSaveData) {
    _indexFarm = farmSaveData.indexFarm;
    SaveDirector* director = _saveDirector.Get();
    if (!director) return;
    const auto& records = director->GetSaveDate().farmSaveDatas;
    // std::less orders pointers even when they belong to different arrays, where the built-in
    // comparison promises nothing. A record from outside the list keeps its index but leaves
    // _recordPosition alone, and the lookup then searches by index.
    std::less<const FarmSaveData*> before;
    const FarmSaveData* first = records.data();
    if (!before(&farmSaveData, first) && before(&farmSaveData, first + records.size()))
        _recordPosition = static_cast<size_t>(&farmSaveData - first);
}

FarmSaveData* Farm::GetFarmSaveData() const {
    SaveDirector* director = _saveDirector.Get();
    if (!director || _indexFarm < 0) return nullptr;
    auto& records = director->GetSaveDate().farmSaveDatas;
    // The bound is checked before the index, as a replaced list may be shorter, and the index
    // because another record may now hold this place.
    if (_recordPosition < records.size() && records[_recordPosition].indexFarm == _indexFarm)
        return &records[_recordPosition];
    for (size_t i = 0; i < records.size(); ++i) {
        if (records[i].indexFarm == _indexFarm) {
            // Remembered for the next call: a record that moved from place 3 to place 1 costs one
            // search, then is found at once.
            _recordPosition = i;
            return &records[i];
        }
    }
    return nullptr;
}

void Farm::InitializationFarm() {
    _countFarm = 0;
    ShowCountFarm();
    if (FarmCharacterController* characters = _farmCharacterController.Get()) characters->SetFarmNew(*this);
}

void Farm::CalculateSaveData() {
    FarmSaveData* record = GetFarmSaveData();
    if (!record) return;
    if (FarmCharacterController* characters = _farmCharacterController.Get())
        characters->CalculateCharacter(record->countFarmCharacter);
    if (FarmLevel* level = _farmLevel.Get()) level->CalculateFarmLevel(*record);
    if (FarmSelectType* selectType = _farmSelectType.Get()) selectType->CalculateTypeFarm(record->typeFarm);
}

void Farm::SetCountFarm(BigInteger countFarm, bool isEmptyFarm) {
    // A negative count is stored as 0, which keeps the stock from ever going below it.
    _countFarm = countFarm.Sign() < 0 ? BigInteger(0) : std::move(countFarm);
    ShowCountFarm();
    // False leaves the slimes as they are; it does not bring them back.
    if (isEmptyFarm) HidePaddockSlimes();
}

void Farm::UpdateCountFarmToCharacter() {
    const FarmSaveData* record = GetFarmSaveData();
    // A damaged save may carry a negative capacity; a trip never lowers the stock.
    if (!record || record->workerCapacity.Sign() <= 0) return;
    // The popup gets the trip's gain, not the total: a stock of 40 and a capacity of 15 give a
    // stock of 55 and a popup of 15.
    _countFarm += record->workerCapacity;
    ShowCountFarm();
    if (TextLabel* text = _textCountFarm.Get())
        if (IncomeFeedback* feedback = Feedback())
            feedback->ShowIncome(text->gameObject().Position().xy() + Vec2{0.45f, 0.25f}, record->workerCapacity,
                                 IncomeFeedback::Kind::Stock);
}

IncomeFeedback* Farm::Feedback() {
    if (IncomeFeedback* feedback = _incomeFeedback.Get()) return feedback;
    IncomeFeedback* feedback = IncomeFeedback::Of(engine());
    // Only a found service is kept, so a miss is tried again at the next delivery.
    if (feedback) _incomeFeedback = feedback->Handle<IncomeFeedback>();
    return feedback;
}

void Farm::ShowCountFarm() {
    if (TextLabel* text = _textCountFarm.Get()) text->text = MathVuruzIzad::ReturnProcessedNumber(_countFarm);
}

// The paddock's slimes fade out when a pickup leaves less than a full load.
void Farm::HidePaddockSlimes() {
    if (FarmAnimationSlimeToPaddock* paddock = _farmAnimationSlimeToPaddock.Get()) paddock->DisableAnimation();
}

}  // namespace slime
