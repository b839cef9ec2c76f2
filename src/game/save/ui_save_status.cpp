/*
 * Builds two hidden text lines at the bottom of the safe area and shows or hides them as the save
 * director's state changes. BuildSaveStatus reads the layout and creates the objects, then passes
 * their texts to a UISaveStatus on the parent. From its start on, that component recalculates both
 * lines when the director signals a change.
 */
#include "game/save/ui_save_status.h"

#include "engine/engine.h"
#include "engine/ui.h"
#include "game/save/save_director.h"

namespace slime {

// A null part leaves its handle as it was; CalculateSaveStatus skips a line whose handle gives no
// text.
void UISaveStatus::SetParts(const Parts& parts) {
    if (parts.textFailure) _textFailure = parts.textFailure->Handle<UIText>();
    if (parts.textResetAsked) _textResetAsked = parts.textResetAsked->Handle<UIText>();
}

void UISaveStatus::OnStart() {
    _saveDirector->onChangeSaveStatus.Subscribe(aliveToken(), [this] { CalculateSaveStatus(); });
    // The subscription only brings later changes, so a failure that is already present needs this
    // first pass.
    CalculateSaveStatus();
}

void UISaveStatus::CalculateSaveStatus() {
    const std::string& failure = _saveDirector->SaveFailure();
    if (UIText* text = _textFailure.Get()) {
        text->text = "Cannot save: " + failure;
        // An empty string means no failure, and hides the banner with its bare prefix.
        text->gameObject().SetActive(!failure.empty());
    }
    if (UIText* text = _textResetAsked.Get()) text->gameObject().SetActive(_saveDirector->ResetAsked());
}

namespace {

UIText& AddLine(GameObject& parent, const char* name, float y, float height, float fontSize, Color colour,
                Color background) {
    GameObject& object = parent.AddChild(name);
    auto& rect = object.AddComponent<UIRect>();
    // Anchors and pivot at the bottom centre make y the height of the line's lower edge above the
    // parent's foot.
    rect.anchorMin = rect.anchorMax = rect.pivot = {0.5f, 0};
    rect.anchoredPosition = {0, y};
    rect.sizeDelta = {680, height};
    object.AddComponent<UIImage>().color = background;
    auto& text = object.AddComponent<UIText>();
    text.fontSize = fontSize;
    text.color = colour;
    object.SetActive(false);
    return text;
}

}  // namespace

void BuildSaveStatus(Engine& engine, GameObject& safeArea) {
    DataNode data = engine.resources().Load("save_status");
    float y = data.Float("bottom", 40);
    float height = data.Float("height", 64);
    float fontSize = data.Float("fontSize", 30);
    // Written as a negated test so that NaN is refused too.
    if (!(height > 0)) data["height"].Fail("a positive number");
    if (!(fontSize > 0)) data["fontSize"].Fail("a positive number");
    Color text = data.Has("textColour") ? data["textColour"].Colour() : Color::White();
    Color failure = data.Has("failureColour") ? data["failureColour"].Colour() : Color::Rgb(170, 30, 40);
    Color asked = data.Has("askColour") ? data["askColour"].Colour() : Color{0.08f, 0.05f, 0.12f, 0.85f};
    std::string prompt = data.String("resetPrompt", "Press R again to start a new game");

    GameObject& root = safeArea.AddChild("SaveStatus");
    root.AddComponent<UIRect>().SetStretch();
    UIText& failureText = AddLine(root, "Failure", y, height, fontSize, text, failure);
    // Leaves a gap of 12 above the first line: with the defaults, 40 + 64 + 12 = 116.
    UIText& askedText = AddLine(root, "ResetAsked", y + height + 12, height, fontSize, text, asked);
    askedText.text = std::move(prompt);
    root.AddComponent<UISaveStatus>().SetParts({&failureText, &askedText});
}

}  // namespace slime
