#pragma once
// The local store stand-in's question before a purchase: a dialog saying
// that this is a test store and nothing is charged, with Buy and Cancel.
// It shows while the stand-in waits for an answer.

#include "engine/component.h"
#include "engine/handle.h"

namespace slime {

class GameObject;
class OutsideServices;
class UIText;

class TestStoreQuestion : public Component {
public:
    void SetParts(GameObject& dialog, UIText& text);
    void Confirm();
    void Cancel();

protected:
    void OnUpdate(float deltaTime) override;

private:
    OutsideServices& Services();
    Ref<GameObject> dialog_;
    Ref<UIText> text_;
    Ref<OutsideServices> services_;  // found once: asked every frame
};

}  // namespace slime
