#pragma once
// The tap targets of a buying spot. A tap (a release over the button's
// collider) is ignored while the pointer is over a screen control. The gold
// button buys with gold and then tells the spot's tutorial step; the
// super-cash button buys with super cash.

#include "engine/component.h"
#include "engine/handle.h"

namespace slime {

class CreatorFarm;

class CreatorFarmButton : public Component {
public:
    void SetCreatorFarm(CreatorFarm& creatorFarm);

protected:
    void OnPointerUpAsButton() override;
    virtual void OnTap();
    CreatorFarm* creatorFarm() const { return _creatorFarm.Get(); }

private:
    void NotifyTutorFarmBought();

    Ref<CreatorFarm> _creatorFarm;
};

}  // namespace slime
