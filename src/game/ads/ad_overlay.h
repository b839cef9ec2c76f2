#pragma once
// How the local ad stand-in's ads look: while one plays, a full-screen
// overlay over everything with a countdown and a close button. Closing a
// video before its countdown ends skips it (nothing earned). A phone build
// has the SDK's own screens and no overlay.

#include "engine/component.h"
#include "engine/handle.h"

namespace slime {

class GameObject;
class OutsideServices;
class UIText;

class AdOverlay : public Component {
public:
    void SetParts(GameObject& overlay, UIText& title, UIText& countdown);
    void Close();

protected:
    void OnUpdate(float deltaTime) override;

private:
    OutsideServices& Services();
    Ref<GameObject> overlay_;
    Ref<UIText> title_;
    Ref<UIText> countdown_;
    Ref<OutsideServices> services_;  // found once: asked every frame
};

}  // namespace slime
