#pragma once
// Fits the camera to the screen's shape so that the column's width always
// fills the screen: the reference screen (720 x 1280) shows the width the
// scene was laid out for, and a narrower screen shows more height instead of
// less width. Runs once, when created; later changes of the screen size are
// not followed.

#include "engine/component.h"
#include "engine/handle.h"

namespace slime {

class VirtualCamera;

class CameraConstantWidth : public Component {
public:
    static constexpr int _defaultResolution[2] = {720, 1280};

    void SetVirtualCamera(VirtualCamera& rig);
    // The vertical field of view that shows `hFovInDeg` across at this aspect (width / height).
    static float CalcVerticalFov(float hFovInDeg, float aspectRatio);
    // The orthographic size that shows the reference width on a screen of this size.
    static float FitOrthographicSize(float size, int screenWidth, int screenHeight);

protected:
    void OnCreate() override;

private:
    Ref<VirtualCamera> _virtualCamera;
    float _targetAspect = 0;
    float _initialFov = 0;
    float _horizontalFov = 0;
};

}  // namespace slime
