/*
 * Derives the barrier's place and look from the farm count and the saved record.
 * UpdatePositionBarrier runs at start and on each commit, and it leaves behind the remainder and
 * the price that the ground controller and BuyUnlocked rely on. It also commits its own changes to
 * the record, so each change must be made before its commit, or the pass set off by that commit
 * would find the same work to do again.
 */
#include "game/ground/ground_barrier.h"

#include "game/tutor/ground_barrier_tutor_director.h"
#include "game/core/numbers/price_colour.h"

#include <nlohmann/json.hpp>

#include "engine/drawables.h"
#include "engine/engine.h"
#include "game/core/numbers/math_vuruz_izad.h"
#include "game/ground/back_ground_controller.h"
#include "game/ground/ground_barrier_timer.h"
#include "game/save/save_director.h"
#include "game/save/save_json.h"

namespace slime {

void GroundBarrier::SetParts(const Parts& parts) {
    if (parts.objectLock) _objectLock = parts.objectLock->Handle();
    if (parts.textPriceUnloced) _textPriceUnloced = parts.textPriceUnloced->Handle<TextLabel>();
    if (parts.lockButton) _lockButton = parts.lockButton->Handle();
    if (parts.unlocedButton) _unlocedButton = parts.unlocedButton->Handle();
    if (parts.timeerObject) _timeerObject = parts.timeerObject->Handle<GroundBarrierTimer>();
}

void GroundBarrier::OnCreate() {
    engine().onReportState.Subscribe(aliveToken(), [this](nlohmann::json& state) {
        // The record as the save's JSON form has it.
        nlohmann::json barrier = nlohmann::json::object();
        const nlohmann::ordered_json record = BarrierToJson(_saveDirector->GetSaveDate().barrier);
        // The two JSON types differ, so each field is copied by its kind. The last branch expects
        // a number: get<double> throws on a null, an array or an object.
        for (const auto& [key, value] : record.items()) {
            if (value.is_string()) barrier[key] = value.get<std::string>();
            else if (value.is_boolean()) barrier[key] = value.get<bool>();
            else if (value.is_number_integer()) barrier[key] = value.get<int64_t>();
            else barrier[key] = value.get<double>();
        }
        state["barrier"] = std::move(barrier);
    });
}

void GroundBarrier::OnStart() {
    // Connected before the first pass, so that a commit made by that pass is followed too.
    _commitSubscription = _saveDirector->onChangeUpdateSaveData.Connect([this] { UpdatePositionBarrier(); });
    UpdatePositionBarrier();
}

bool GroundBarrier::IsStartUpdatePosition() const {
    // The barrier's tutorial step holds it back until the tutorial has passed
    // that step; a game without the tutorial has passed it.
    auto* tutor = gameObject().GetComponent<GroundBarrierTutorDirector>();
    return !tutor || tutor->IsStartUpdatePosition();
}

void GroundBarrier::UpdatePositionBarrier() {
    if (!IsStartUpdatePosition()) return;
    SaveData& data = _saveDirector->GetSaveDate();
    Barrier& barrier = data.barrier;
    int farms = static_cast<int>(data.farmSaveDatas.size());
    // No farms also gives 0, so a new game starts with the barrier in the way. The section length
    // must not be 0.
    _remainderDivision = farms % _countFarmToBarrier;
    // Until now the remainder is only its initial 0, which would read as a blocking barrier;
    // IsClosedAndBlocking asks for this flag as well.
    _placed = true;

    if (_remainderDivision != 0) {
        if (barrier.isComplete) {
            // A farm stands beyond the last barrier: it is history.
            barrier.isComplete = false;
            _saveDirector->ChangeUpdateSaveData();
        }
        // With sections of 5, 6 farms leave 1 and pick tile 4, while 9 farms leave 4 and pick tile
        // 1: the barrier comes nearer with each farm.
        HangOn(static_cast<size_t>(_countFarmToBarrier - _remainderDivision));
    } else {
        HangOn(barrier.isComplete ? 2 : 1);
    }

    GameObject* lock = _objectLock.Get();
    // Checked before the remainder and the price: a paid barrier needs only its timer, and showing
    // it here also resumes the wait after a restart.
    if (barrier.isUnlocked) {
        if (lock) lock->SetActive(false);
        ShowTimer();
        return;
    }
    if (_remainderDivision != 0 || barrier.isComplete) {
        // Not in the way yet (or no longer): nothing to pay for.
        if (_remainderDivision != 0 && lock) lock->SetActive(false);
        return;
    }
    // Done once for each section, since the timer clears the flag when the wait ends. Payment is
    // refused until it is set, so a paid barrier has its wait filled in.
    if (!barrier.isInitBarrier) {
        barrier.timeBarrier = kWaitSeconds;
        barrier.isInitBarrier = true;
        _saveDirector->ChangeUpdateSaveData();
    }

    // Kept in a field so that BuyUnlocked charges the amount written on the label.
    _currentPriceUnlocked = barrier.priceBarrier;
    bool affordable = data.allGold >= _currentPriceUnlocked;
    if (lock) lock->SetActive(true);
    if (TextLabel* label = _textPriceUnloced.Get()) {
        label->text = "Unlock " + MathVuruzIzad::ReturnProcessedNumber(_currentPriceUnlocked);
        label->color = PriceColour(affordable);
    }
    if (GameObject* button = _unlocedButton.Get()) button->SetActive(affordable);
    if (GameObject* button = _lockButton.Get()) button->SetActive(!affordable);
}

// A missing tile or an index past the list leaves the barrier where it was. Otherwise it sits at
// the tile's own origin, and is moved to a new parent only when the tile changes.
void GroundBarrier::HangOn(size_t defaultGroundIndex) {
    const auto& grounds = _backGroundController->GetListTransformDefaultGround();
    if (defaultGroundIndex >= grounds.size()) return;  // the scene's build refuses too few fixed tiles
    GameObject* tile = grounds[defaultGroundIndex].Get();
    if (!tile) return;
    if (gameObject().parent() != tile) gameObject().SetParent(*tile, false);
    gameObject().localPosition = {0, 0, 0};
}

void GroundBarrier::ShowTimer() {
    if (GroundBarrierTimer* timer = _timeerObject.Get()) timer->gameObject().SetActive(true);
}

bool GroundBarrier::IsClosedAndBlocking() const {
    const Barrier& barrier = _saveDirector->GetSaveDate().barrier;
    return _placed && _remainderDivision == 0 && !barrier.isUnlocked && !barrier.isComplete && barrier.isInitBarrier;
}

void GroundBarrier::BuyUnlocked() {
    // Only a barrier that stands in the way can be paid for: paying one ahead
    // of its section would buy a wait that the next farm throws away.
    if (!IsClosedAndBlocking()) return;
    SaveData& data = _saveDirector->GetSaveDate();
    BigInteger price = _currentPriceUnlocked;
    // A negative price would add gold when subtracted. Holding exactly the price is enough.
    if (price.Sign() < 0 || data.allGold < price) return;
    // The flag and the payment both come before the commit, so whoever follows it sees the barrier
    // unlocked and the gold already reduced.
    data.barrier.isUnlocked = true;
    data.allGold -= price;
    _saveDirector->ChangeUpdateSaveData();
    if (GameObject* lock = _objectLock.Get()) lock->SetActive(false);
    ShowTimer();
}

}  // namespace slime
