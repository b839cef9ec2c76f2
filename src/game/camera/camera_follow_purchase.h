#pragma once
// After a farm is bought, the view glides to show the new farm and the next
// buying spot below it, so a growing column never leaves the spot off the
// screen. With reduced motion the view jumps there instead.

#include "engine/component.h"
#include "engine/event.h"
#include "engine/handle.h"
#include "engine/registry.h"

namespace slime {

class BackGroundController;
class CameraScroll;
class CreatorFarmController;

class CameraFollowPurchase : public Component {
public:
    void SetCameraScroll(CameraScroll& scroll);

protected:
    void OnStart() override;

private:
    void ShowNewFarm();

    Inject<CreatorFarmController> _creatorFarmController{this};
    Inject<BackGroundController> _backGroundController{this};
    Ref<CameraScroll> _cameraScroll;
    Subscription _bought;
};

}  // namespace slime
