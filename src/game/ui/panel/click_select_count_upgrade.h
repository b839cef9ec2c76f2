#pragma once
// A choice label of the count selector: a press on it moves the knob there.

#include "engine/component.h"
#include "engine/event.h"
#include "engine/handle.h"

namespace slime {

class SelectCountUpgrade;

class ClickSelectCountUpgrade : public Component {
public:
    Ref<SelectCountUpgrade> _selectCountUpgrade;
    int _index = 0;

protected:
    void OnCreate() override;

private:
    Subscription down_;
};

}  // namespace slime
