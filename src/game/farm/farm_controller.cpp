/*
 * Grows the column of farms from the save's records and then keeps those farms bound to the
 * records. BuildFarms asks the ground controller for a tile, which comes back through
 * InstanceFarmNewToParent; that call stores the new farm and advances _indexFarm, the cursor that
 * AllFarmsBuilt compares with the record count. Farm i therefore sits at _farms[i], and the
 * elevator's calls rely on that. After a commit, UpdateSaveDataToFarm matches farms to records by
 * index, not by place.
 */
#include "game/farm/farm_controller.h"

#include <stdexcept>
#include <string>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/game_object.h"
#include "game/farm/farm.h"
#include "game/farm/farm_character.h"
#include "game/farm/farm_character_controller.h"
#include "game/farm/farm_level.h"
#include "game/ground/back_ground_controller.h"
#include "game/save/save_director.h"
#include "game/ui/upgrade/ui_upgrade.h"

namespace slime {

void FarmController::OnCreate() {
    _farms.clear();
    _indexFarm = 0;
    engine().onReportState.Subscribe(aliveToken(), [this](nlohmann::json& state) { ReportState(state); });
}

// The routine is started only when records are left over. With 600 records, 100 farms come here
// and 250 in each of the next two frames.
void FarmController::OnStart() {
    BuildFarms(kFarmsFirstFrame);
    if (!AllFarmsBuilt()) StartRoutine(BuildRestOfColumn());
    _saveDirector->onChangeUpdateSaveData.Subscribe(aliveToken(), [this] { UpdateSaveDataToFarm(); });
}

bool FarmController::AllFarmsBuilt() const {
    return static_cast<size_t>(_indexFarm) >= _saveDirector->GetSaveDate().farmSaveDatas.size();
}

// The loop only counts requests; progress comes from _indexFarm, which moves when the ground
// controller calls back. A count larger than what is left is harmless, since the end is tested
// before each request.
void FarmController::BuildFarms(int count) {
    for (int i = 0; i < count && !AllFarmsBuilt(); ++i) _backGroundController->CalculateNewFarm();
}

Routine FarmController::BuildRestOfColumn() {
    // The record count is read again after each frame, so records added during the build get their
    // farms too.
    while (!AllFarmsBuilt()) {
        co_await NextFrame();
        BuildFarms(kFarmsPerFrame);
    }
}

Farm& FarmController::InstanceFarmNewToParent(GameObject& parent) {
    auto& records = _saveDirector->GetSaveDate().farmSaveDatas;
    // Tested before anything is created, so a missing record leaves no half-made farm in the tile.
    if (_indexFarm < 0 || static_cast<size_t>(_indexFarm) >= records.size())
        throw std::out_of_range("no farm record for farm " + std::to_string(_indexFarm));

    // 1.
    GameObject& object = engine().Instantiate(farm, &parent, parent.Position());
    object.SetName("Mine Shaft " + std::to_string(_indexFarm + 1));
    // Replaces the place given to Instantiate: the offset counts from the tile, not from the
    // world.
    object.localPosition = _positionSpawnToGround;
    Farm& created = *object.GetComponent<Farm>();

    // 2.-3.
    created.SetFarmController(*this);
    created.SetSaveDirector(*_saveDirector);
    created.InitializationFarm();
    if (FarmLevel* level = created._farmLevel.Get()) level->SetUIUpgrade(*_uiUpgrade);

    // 4.
    FarmSaveData& record = records[static_cast<size_t>(_indexFarm)];
    // The index is written before the record is handed over, because later look-ups after a commit
    // go by it.
    record.indexFarm = _indexFarm;
    created.SetFarmSaveData(record);

    // 5.-6.
    created.CalculateSaveData();
    _farms.push_back(created.Handle<Farm>());
    ++_indexFarm;
    return created;
}

BigInteger FarmController::GetCountToFarmIndex(int indexFarm) const {
    const Farm* farm = FarmAt(indexFarm);
    return farm ? farm->GetCountFarm() : BigInteger(0);
}

void FarmController::CalculateDifferenceElevatorToFarm(int indexFarm, const BigInteger& maxLoadElevator) {
    Farm* target = FarmAt(indexFarm);
    if (!target) return;
    const BigInteger& old = target->GetCountFarm();
    // Tested on the stock before the withdrawal, and against the elevator's saved load rather than
    // the amount taken. With a load of 50, a stock of 30 gives true and a stock of 50 gives false.
    bool isEmptyFarm = old < _saveDirector->GetSaveDate().elevatorSaveDate.load;
    target->SetCountFarm(old - maxLoadElevator, isEmptyFarm);
}

// Null also for a farm whose turn has not come: in the first frame of a long column, index 150 is
// still out of range.
Farm* FarmController::FarmAt(int indexFarm) const {
    if (indexFarm < 0 || static_cast<size_t>(indexFarm) >= _farms.size()) return nullptr;
    return _farms[static_cast<size_t>(indexFarm)].Get();
}

void FarmController::UpdateSaveDataToFarm() {
    auto& records = _saveDirector->GetSaveDate().farmSaveDatas;
    // Every commit runs this, so look the records up by index once rather
    // than searching the list for every farm; the first record of an index wins.
    // The records normally stand in the order of their indices, each index at
    // its own place, and then the place is the look-up.
    bool inOrder = true;
    for (size_t i = 0; i < records.size() && inOrder; ++i) inOrder = records[i].indexFarm == static_cast<int32_t>(i);
    std::unordered_map<int32_t, FarmSaveData*> byIndex;
    if (!inOrder) {
        // The map holds pointers into the record list, so no record may be added or removed before
        // the loop over the farms ends.
        byIndex.reserve(records.size());
        for (FarmSaveData& record : records) byIndex.try_emplace(record.indexFarm, &record);
    }
    auto find = [&](int32_t index) -> FarmSaveData* {
        if (inOrder)
            return index >= 0 && static_cast<size_t>(index) < records.size() ? &records[static_cast<size_t>(index)]
                                                                              : nullptr;
        auto found = byIndex.find(index);
        return found == byIndex.end() ? nullptr : found->second;
    };
    for (const Ref<Farm>& ref : _farms) {
        Farm* each = ref.Get();
        if (!each) continue;
        FarmSaveData* record = find(each->GetIndexFarmSaveData());
        // A farm whose record has gone (the reset key) keeps what it shows.
        if (!record) continue;
        each->SetFarmSaveData(*record);
        each->CalculateSaveData();
    }
}

// Farms that have gone are skipped, so a place in the list equals the farm index only while none
// is missing.
void FarmController::ReportState(nlohmann::json& state) const {
    nlohmann::json list = nlohmann::json::array();
    for (const Ref<Farm>& ref : _farms) {
        const Farm* each = ref.Get();
        if (!each) continue;
        const FarmSaveData* record = each->GetFarmSaveData();
        int workers = 0;
        nlohmann::json idle = nlohmann::json::array();
        if (const FarmCharacterController* controller = each->_farmCharacterController.Get()) {
            const auto& characters = controller->GetFarmCharacters();
            workers = static_cast<int>(characters.size());
            for (int i = 0; i < workers; ++i) {
                const FarmCharacter* character = characters[static_cast<size_t>(i)].Get();
                // Counted from one, to agree with the object names "Worker 1", "Worker 2" and so
                // on.
                if (character && character->IsWaiting()) idle.push_back(i + 1);
            }
        }
        list.push_back({{"stock", each->GetCountFarm().ToString()},
                        {"workers", workers},
                        {"idle", std::move(idle)},
                        {"level", record ? record->levelFarm : 0}});
    }
    state["farms"] = std::move(list);
}

}  // namespace slime
