#pragma once
// One farm (a mine-shaft level): its stock, and the bond between its save
// record and its parts (workers, level sign, art).
//
// The stock lives in memory only: it starts at 0 whenever the farm object is
// made, rises by the record's workerCapacity with each finished worker trip
// and falls with each elevator pickup; it never goes below 0.
//
// The farm names its record by the record's indexFarm and looks it up in the
// live save tree when it needs it, instead of keeping a reference: the list of
// records grows when a farm is bought and is replaced by the reset key, and a
// reference kept across either would dangle. A farm whose record has gone
// keeps what it shows and produces nothing more.

#include <cstddef>

#include "engine/component.h"
#include "engine/handle.h"
#include "game/core/numbers/big_integer.h"

namespace slime {

class FarmAnimationSlimeToPaddock;
class FarmCharacterController;
class FarmController;
class FarmLevel;
class FarmSelectType;
class IncomeFeedback;
class SaveDirector;
class TextLabel;
struct FarmSaveData;

class Farm : public Component {
public:
    // The farm's own parts, set when its template is built.
    Ref<TextLabel> _textCountFarm;
    Ref<FarmCharacterController> _farmCharacterController;
    Ref<FarmLevel> _farmLevel;
    Ref<FarmSelectType> _farmSelectType;
    Ref<FarmAnimationSlimeToPaddock> _farmAnimationSlimeToPaddock;  // may be empty

    void SetFarmController(FarmController& farmController);
    void SetSaveDirector(SaveDirector& saveDirector);
    // Binds the farm to `farmSaveData`, a record of the live save tree.
    void SetFarmSaveData(const FarmSaveData& farmSaveData);
    int GetIndexFarmSaveData() const { return _indexFarm; }
    // The farm's record in the live tree, or null once it has gone.
    FarmSaveData* GetFarmSaveData() const;

    // A fresh farm: stock 0, and the workers told whose they are.
    void InitializationFarm();
    // Applies the record to the workers, the level sign and the art.
    void CalculateSaveData();

    const BigInteger& GetCountFarm() const { return _countFarm; }
    // `isEmptyFarm`: the pickup left less than a full elevator load behind.
    void SetCountFarm(BigInteger countFarm, bool isEmptyFarm);
    // One worker has dropped its haul into the paddock.
    void UpdateCountFarmToCharacter();

private:
    void ShowCountFarm();
    void HidePaddockSlimes();
    IncomeFeedback* Feedback();

    Ref<FarmController> _farmController;
    Ref<SaveDirector> _saveDirector;
    Ref<IncomeFeedback> _incomeFeedback;  // the scene's, found at the first delivery
    BigInteger _countFarm;
    int _indexFarm = -1;
    mutable size_t _recordPosition = 0;  // where the record was last found
};

}  // namespace slime
