/*
 * Shows the game's settings as rows of a label and a button, and changes one when its button is
 * pressed. The values live in SettingsDirector, not here: Switch copies them, alters one, hands
 * the whole set back through Change, and Refresh then writes the button texts from what the
 * director holds. BuildSettingsPanel makes the gear button, the panel and the rows, and passes the
 * value texts to SetParts in Row order, because Refresh uses the index as the Row. The panel also
 * leads to the backups panel, closing itself first.
 */
#include "game/ui/settings/ui_settings.h"

#include <nlohmann/json.hpp>

#include "engine/engine.h"
#include "engine/ui.h"
#include "game/settings/settings_director.h"
#include "game/ui/panel/panel_button.h"
#include "game/ui/panel/panel_kit.h"
#include "game/ui/panel/ui_panel_root.h"
#include "game/ui/save/ui_save_backups.h"

namespace slime {

// The result serves as the label's text and also as the name of the row's button object, so
// rewording a label renames that object too. A value outside the enum gives an empty string.
const char* UISettings::RowName(Row row) {
    switch (row) {
        case Row::Sound: return "Sound";
        case Row::Music: return "Music";
        case Row::ReduceMotion: return "Reduce motion";
        case Row::Notation: return "Numbers";
        case Row::BatterySaver: return "Battery saver";
    }
    return "";
}

// The notation row shows a sample of the style instead of a word: "1.5e6" for Scientific, "1.5m"
// otherwise.
std::string UISettings::ValueText(Row row, const GameSettings& s) {
    auto onOff = [](bool on) { return std::string(on ? "On" : "Off"); };
    switch (row) {
        case Row::Sound: return onOff(s.sound);
        case Row::Music: return onOff(s.music);
        case Row::ReduceMotion: return onOff(s.reduceMotion);
        case Row::Notation: return s.notation == TypeNotation::Scientific ? "1.5e6" : "1.5m";
        case Row::BatterySaver: return onOff(s.batterySaver);
    }
    return "";
}

// A null entry is skipped and leaves its Ref empty, which Refresh then passes over. The position
// in the array must equal the Row number.
void UISettings::SetParts(UIPanelRoot& root, const std::array<UIText*, kRows>& values) {
    _root = root.Handle<UIPanelRoot>();
    for (size_t i = 0; i < kRows; ++i)
        if (values[i]) _values[i] = values[i]->Handle<UIText>();
}

void UISettings::OnCreate() {
    engine().onReportState.Subscribe(aliveToken(), [this](nlohmann::json& state) {
        SettingsDirector* director = SettingsDirector::Find(engine());
        // Without a director the "settings" key is left out of the report altogether, not filled
        // with defaults.
        if (!director) return;
        const GameSettings& s = director->Get();
        UIPanelRoot* root = _root.Get();
        state["settings"] = {{"open", root && root->IsOpen()},
                             {"sound", s.sound},
                             {"music", s.music},
                             {"reduceMotion", s.reduceMotion},
                             {"notation", s.notation == TypeNotation::Scientific ? "scientific" : "letters"},
                             {"batterySaver", s.batterySaver}};
    });
}

// The texts are refreshed before the panel is shown, since the builder gives every value button
// the text "Off" and settings may have changed elsewhere.
void UISettings::Open() {
    Refresh();
    if (UIPanelRoot* root = _root.Get()) root->Open();
}

void UISettings::Close() {
    if (UIPanelRoot* root = _root.Get()) root->Close();
}

void UISettings::Switch(Row row) {
    SettingsDirector* director = SettingsDirector::Find(engine());
    if (!director) return;
    // A working copy: the other fields go back to Change as they were, and the director's own
    // settings are replaced only through that call.
    GameSettings s = director->Get();
    switch (row) {
        case Row::Sound: s.sound = !s.sound; break;
        case Row::Music: s.music = !s.music; break;
        case Row::ReduceMotion: s.reduceMotion = !s.reduceMotion; break;
        case Row::Notation:
            s.notation = s.notation == TypeNotation::Scientific ? TypeNotation::Letters : TypeNotation::Scientific;
            break;
        case Row::BatterySaver: s.batterySaver = !s.batterySaver; break;
    }
    director->Change(s);
    // Reads the director again instead of using the copy, so the buttons show what it holds after
    // Change.
    Refresh();
}

void UISettings::Refresh() {
    SettingsDirector* director = SettingsDirector::Find(engine());
    if (!director) return;
    for (size_t i = 0; i < kRows; ++i)
        if (UIText* text = _values[i].Get()) text->text = ValueText(Row(i), director->Get());
}

void BuildSettingsPanel(Engine& engine, GameObject& canvas) {
    const PanelStyle style = PanelStyle::Load(engine);
    GameObject* safeArea = canvas.Find("SafeArea");
    GameObject* wallet = canvas.Find("SafeArea/Wallet");
    // Both parents are required: the panel goes under SafeArea and the gear under Wallet. Throwing
    // here comes before anything has been added.
    if (!safeArea || !wallet) throw StartError("The settings panel needs the main canvas UI/SafeArea/Wallet");

    GameObject& root = safeArea->AddChild("Settings");
    root.AddComponent<UIRect>().SetStretch();
    auto& dim = root.AddComponent<UIImage>();
    dim.color = style.dim;
    auto& panelRoot = root.AddComponent<UIPanelRoot>();
    // The gear holds the panel's logic: it is always there, the panel mostly hidden.
    PanelButton& gear = AddPanelButton(*wallet, "Settings", "", {1, 1}, {-20, -92}, {52, 52}, Color::White(), 20,
                                       "ui/gear");
    auto& settings = gear.gameObject().AddComponent<UISettings>();
    Ref<UISettings> ref = settings.Handle<UISettings>();

    const float rowH = 84, width = 600;
    // With five settings this is 150 + 84 * 6 + 120 = 774: the title area, six rows counting
    // Backups, and room for Close.
    const float height = 150 + rowH * float(UISettings::kRows + 1) + 120;  // the rows, then Backups
    GameObject& body = AddPanelChild(root, "Panel", {0.5f, 0.5f}, {0, 0}, {width, height});
    auto& card = body.AddComponent<UIImage>();
    card.color = style.card;
    card.cornerRadius = 28;
    AddPanelText(body, "Title", {0.5f, 1}, {0, -30}, {width - 60, 70}, style.titleSize, UIText::Align::Center, style.title)
        .text = "Settings";

    // Starts as nulls, so a button without a text child is simply skipped by SetParts.
    std::array<UIText*, UISettings::kRows> values{};
    for (size_t i = 0; i < UISettings::kRows; ++i) {
        auto row = UISettings::Row(i);
        const char* name = UISettings::RowName(row);
        // Offsets run downward from the top edge: row 0 is at -130, row 1 at -214, row 2 at -298.
        float y = -130 - rowH * float(i);
        AddPanelText(body, std::string(name) + " Label", {0, 1}, {40, y}, {320, rowH - 14}, style.textSize,
                     UIText::Align::Left, style.text)
            .text = name;
        PanelButton& button = AddPanelButton(body, name, "Off", {1, 1}, {-40, y}, {200, rowH - 14}, style.inset,
                                             style.textSize);
        // row is captured by value, so each button keeps its own Row after the loop has moved on.
        button.SetAction([ref, row] {
            if (UISettings* s = ref.Get()) s->Switch(row);
        });
        values[i] = button.gameObject().GetComponentInChildren<UIText>();
    }
    // The save's backups and its text have a panel of their own, opened in this one's place.
    const float backupsY = -130 - rowH * float(UISettings::kRows);
    AddPanelText(body, "Backups Label", {0, 1}, {40, backupsY}, {320, rowH - 14}, style.textSize, UIText::Align::Left,
                 style.text)
        .text = "Backups";
    PanelButton& backups = AddPanelButton(body, "Backups", "Open", {1, 1}, {-40, backupsY}, {200, rowH - 14},
                                          style.inset, style.textSize);
    // Closing first keeps the two panels from being open together. s is still used after Close,
    // which works because the component sits on the gear and not on the panel being hidden. If
    // there is no backups panel, the press just closes this one.
    backups.SetAction([ref] {
        UISettings* s = ref.Get();
        if (!s) return;
        s->Close();
        if (UISaveBackups* panel = UISaveBackups::Find(s->engine())) panel->Open();
    });
    PanelButton& close = AddPanelButton(body, "Close", "Close", {0.5f, 0}, {0, 30}, {260, 76}, style.close,
                                        style.textSize);
    close.SetAction([ref] {
        if (UISettings* s = ref.Get()) s->Close();
    });
    style.panelRoot.ApplyTo(panelRoot);
    panelRoot.SetParts(root, body);
    // Has to follow the loop that fills values; until then Open and Close have no panel to act on
    // and Refresh has no texts.
    settings.SetParts(panelRoot, values);
    root.SetActive(false);

    // The gear: in the header's second row, at the right, under the shop button.
    gear.SetAction([ref] {
        if (UISettings* s = ref.Get()) s->Open();
    });
}

}  // namespace slime
