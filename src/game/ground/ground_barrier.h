#pragma once
// The ground barrier: after every `_countFarmToBarrier` farms it blocks the
// next buying spot until the player has paid to unlock it and waited out its
// timer. A shared service of the main scene; its state is the save's Barrier
// record, re-read at start and after every commit.
//
//   closed     the farm count is a multiple of the section length, not paid:
//              the lock shows the price, no buying spot is placed
//   unlocked   paid: the lock is gone and the timer counts (isUnlocked)
//   complete   waited out: the next spot is placed (isComplete); buying the
//              next farm clears the completion for the next section
//
// The barrier hangs on one of the fixed tiles under the column, chosen from
// the remainder of the farm count, so that it stands just past the section's
// last farm. While the count is not a multiple (the barrier ahead is not yet
// in the way) and it is not paid, its lock is hidden.

#include "engine/component.h"
#include "engine/editor_fields.h"
#include "engine/event.h"
#include "engine/handle.h"
#include "engine/registry.h"
#include "game/core/numbers/big_integer.h"

namespace slime {

class BackGroundController;
class CreatorFarmController;
class GameObject;
class GroundBarrierTimer;
class SaveDirector;
class TextLabel;

class GroundBarrier : public Component {
public:
    static constexpr float kWaitSeconds = 7200;  // the wait after an unlock: two hours

    int _countFarmToBarrier = 5;

    template <class V>
    void EditorFields(V& v) {
        v("_countFarmToBarrier", _countFarmToBarrier, kAtLeastOne);
    }

    struct Parts {
        GameObject* objectLock = nullptr;
        TextLabel* textPriceUnloced = nullptr;
        GameObject* lockButton = nullptr;
        GameObject* unlocedButton = nullptr;
        GroundBarrierTimer* timeerObject = nullptr;
    };
    void SetParts(const Parts& parts);

    // Pays the unlock price and starts the wait; only while the barrier is closed and blocking.
    void BuyUnlocked();
    int GetRemainderDivision() const { return _remainderDivision; }
    const BigInteger& GetCurrentPriceUnlocked() const { return _currentPriceUnlocked; }

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    void UpdatePositionBarrier();
    void HangOn(size_t defaultGroundIndex);
    void ShowTimer();
    bool IsClosedAndBlocking() const;
    bool IsStartUpdatePosition() const;

    Ref<GameObject> _objectLock;
    Ref<TextLabel> _textPriceUnloced;
    Ref<GameObject> _lockButton;
    Ref<GameObject> _unlocedButton;
    Ref<GroundBarrierTimer> _timeerObject;
    Inject<SaveDirector> _saveDirector{this};
    Inject<BackGroundController> _backGroundController{this};
    Inject<CreatorFarmController> _creatorFarmController{this};
    int _remainderDivision = 0;
    BigInteger _currentPriceUnlocked;
    bool _placed = false;
    Subscription _commitSubscription;  // cut when this barrier goes
};

}  // namespace slime
