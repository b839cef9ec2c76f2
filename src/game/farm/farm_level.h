#pragma once
// A farm's level sign: shows the farm's level and, when the player releases
// a press on it, plays the press animation and then opens the farm's
// upgrade panel. A tap meant for a screen control above it does nothing.

#include <cstdint>
#include <optional>

#include "engine/component.h"
#include "engine/handle.h"

namespace slime {

class GameObject;
class TextLabel;
class UIUpgrade;
struct FarmSaveData;

class FarmLevel : public Component {
public:
    Ref<GameObject> _buttonLevel;  // the sign that plays the press animation
    Ref<TextLabel> _textLevel;

    // The upgrade panel, handed over by the farm controller.
    void SetUIUpgrade(UIUpgrade& uiUpgrade);
    // Keeps the record's farm and shows its level.
    void CalculateFarmLevel(const FarmSaveData& farmSaveData);
    int GetIndexFarm() const { return _indexFarm; }

protected:
    void OnPointerUpAsButton() override;

private:
    void OpenUpgrade();
    void ClickToLevelTutor();

    int _indexFarm = -1;
    std::optional<int32_t> _shownLevel;  // the level the sign's text holds
    Ref<UIUpgrade> _uiUpgrade;  // the farm whose record was last shown; the record itself is looked up when needed
};

}  // namespace slime
