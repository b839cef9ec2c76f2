#pragma once
// The settings panel behind the gear in the wallet header: sound, music,
// reduced motion, how amounts are written, and the battery saver. Each row's
// button shows the current choice and switches it; the change is kept in the
// settings file at once.

#include <array>
#include <string>

#include "engine/component.h"
#include "engine/handle.h"
#include "game/settings/game_settings.h"

namespace slime {

class PanelButton;
class UIPanelRoot;
class UIText;

class UISettings : public Component {
public:
    enum class Row { Sound = 0, Music, ReduceMotion, Notation, BatterySaver };
    static constexpr size_t kRows = 5;
    static const char* RowName(Row row);

    void SetParts(UIPanelRoot& root, const std::array<UIText*, kRows>& values);
    void Open();
    void Close();
    // What a tap on a row's button does.
    void Switch(Row row);
    // The text a row's button shows for these settings.
    static std::string ValueText(Row row, const GameSettings& settings);

protected:
    void OnCreate() override;

private:
    void Refresh();

    Ref<UIPanelRoot> _root;
    std::array<Ref<UIText>, kRows> _values;
};

// The panel "UI/SafeArea/Settings" and the gear "UI/SafeArea/Wallet/Settings" that opens it.
void BuildSettingsPanel(Engine& engine, GameObject& canvas);

}  // namespace slime
