#pragma once
// Fits the camera to the screen's shape. A screen as narrow as the reference
// (720 x 1280) or narrower shows the column's whole width and more height
// instead of less width; a wider screen (landscape, a tablet) shows the
// reference height, the column centred with ground on both sides. The same
// rule runs when created and again at every change of the screen's size.

#include "engine/component.h"
#include "engine/event.h"
#include "engine/handle.h"
#include "game/camera/virtual_camera.h"

namespace slime {

class CameraConstantWidth : public Component {
public:
    static constexpr int _defaultResolution[2] = {720, 1280};

    void SetVirtualCamera(VirtualCamera& rig);
    // The vertical field of view that shows `hFovInDeg` across at this aspect (width / height).
    static float CalcVerticalFov(float hFovInDeg, float aspectRatio);
    // The orthographic size that shows the reference width on a screen of
    // this size, and never less than the reference height.
    static float FitOrthographicSize(float size, int screenWidth, int screenHeight);

protected:
    void OnCreate() override;

private:
    void Fit();

    Ref<VirtualCamera> _virtualCamera;
    Subscription _screenChanged;
    CameraLens _initialLens;
    float _targetAspect = 0;
    float _initialFov = 0;
    float _horizontalFov = 0;
};

}  // namespace slime
