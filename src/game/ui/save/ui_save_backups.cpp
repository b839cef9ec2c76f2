/*
 * Lists the saved backups and lets the player go back to one, copy the save out as text or load a
 * pasted one. Replacing the game takes two steps: AskRestore or AskImport stores what was chosen
 * in pending_ with its name or text and shows the question, then Confirm hands it to
 * SaveTransferController, or Cancel drops it. Rebuild redraws the rows and shows or hides the
 * question from pending_, so pending_ has to be set before it runs. BuildSaveBackupsPanel creates
 * the objects and fills the Refs that the methods test before use.
 */
#include "game/ui/save/ui_save_backups.h"

#include <utility>

#include <nlohmann/json.hpp>

#include "engine/engine.h"
#include "engine/ui.h"
#include "game/core/numbers/math_vuruz_izad.h"
#include "game/save/save_text.h"
#include "game/save/save_transfer_controller.h"
#include "game/ui/panel/panel_button.h"
#include "game/ui/panel/panel_kit.h"
#include "game/ui/panel/panel_rows.h"
#include "game/ui/panel/ui_panel_root.h"

namespace slime {

namespace {

// One farm gives "1 farm"; other counts, zero included, take the plural: "0 farms", "3 farms".
std::string Farms(int farms) { return std::to_string(farms) + (farms == 1 ? " farm" : " farms"); }

// Ties a button to a method of the panel through a Ref instead of a raw pointer, so a press whose
// panel is gone does nothing. The action is copied into the closure and called as const, so it
// can't be a mutable lambda.
template <class F>
void OnAction(PanelButton& button, Ref<UISaveBackups> panel, F action) {
    button.SetAction([panel, action] {
        if (UISaveBackups* p = panel.Get()) action(*p);
    });
}

}  // namespace

UISaveBackups* UISaveBackups::Find(Engine& engine) { return engine.FindComponent<UISaveBackups>(); }

// Looked up anew on each call and not stored; callers have to handle null.
SaveTransferController* UISaveBackups::Transfer() const { return engine().FindComponent<SaveTransferController>(); }

void UISaveBackups::OnCreate() {
    // Adds "backupsPanel" to the reported state: whether the panel is open, the message shown, and
    // "confirm", which is empty, "restore" or "import" after the question that is waiting.
    engine().onReportState.Subscribe(aliveToken(), [this](nlohmann::json& state) {
        nlohmann::json panel = {{"open", IsOpen()}, {"message", message_}};
        panel["confirm"] = pending_ == Pending::None ? "" : pending_ == Pending::Restore ? "restore" : "import";
        state["backupsPanel"] = std::move(panel);
    });
}

// pending_ is cleared before Rebuild because Rebuild reads it: a question left over from the last
// time is hidden instead of coming back. The list is read again here, so backups made since the
// last opening appear.
void UISaveBackups::Open() {
    pending_ = Pending::None;
    ShowMessage("");
    Rebuild();
    if (UIPanelRoot* panel = _panel.Get()) panel->Open();
}

// Dropping the pending choice makes a later Confirm do nothing. The question box itself is not
// hidden here; the Rebuild in the next Open does that.
void UISaveBackups::Close() {
    pending_ = Pending::None;
    if (UIPanelRoot* panel = _panel.Get()) panel->Close();
}

bool UISaveBackups::IsOpen() const {
    UIPanelRoot* panel = _panel.Get();
    return panel && panel->IsOpen();
}

void UISaveBackups::Rebuild() {
    // Done before the early return below, so the question follows pending_ even when there are no
    // rows or no controller to list from.
    if (GameObject* confirm = _confirm.Get()) confirm->SetActive(pending_ != Pending::None);
    PanelRows* rows = _rows.Get();
    SaveTransferController* transfer = Transfer();
    if (!rows || !transfer) return;
    rows->Clear();
    std::vector<BackupInfo> backups = transfer->ListBackups();
    if (GameObject* empty = _empty.Get()) empty->SetActive(backups.empty());
    Ref<UISaveBackups> self = Handle<UISaveBackups>();
    // Takes the first kRowsShown entries in the order ListBackups gives them: of nine backups, the
    // last three get no row.
    for (size_t i = 0; i < backups.size() && i < kRowsShown; ++i) {
        const BackupInfo& b = backups[i];
        GameObject& row = rows->Add();
        // The three children are found by name and used without a null check, so "Time", "Gold"
        // and "Restore" must match the names in the row template of BuildSaveBackupsPanel.
        row.Find("Time")->GetComponent<UIText>()->text = StampText(b.stamp);
        row.Find("Gold")->GetComponent<UIText>()->text =
            b.readable ? MathVuruzIzad::ReturnProcessedNumber(b.gold) + " gold, " + Farms(b.farms) : "cannot be read";
        auto* restore = row.Find("Restore")->GetComponent<PanelButton>();
        // An unreadable backup keeps its row, so the player sees that it exists, but its button is
        // disabled.
        restore->SetInteractable(b.readable);
        // The name is copied into the action: backups is a local list that is gone by the time the
        // button is pressed.
        OnAction(*restore, self, [name = b.name](UISaveBackups& p) { p.AskRestore(name); });
    }
}

// The time in the question is parsed out of the backup's name, so the list isn't needed here. The
// name waits in pendingName_ until Confirm.
void UISaveBackups::AskRestore(const std::string& name) {
    int64_t stamp = 0;
    IsBackupName(name, &stamp);
    pending_ = Pending::Restore;
    pendingName_ = name;
    Ask("Go back to the game of " + StampText(stamp) + "? The game as it is now is kept aside.");
}

// Parses the clipboard text to check it and to quote its gold and farms, without loading it. The
// raw text is kept for Confirm, so what is loaded is the text the question described, even if the
// clipboard changes in between.
void UISaveBackups::AskImport() {
    std::string text = engine().clipboard().GetText();
    std::string why;
    auto imported = ImportSaveText(text, &why);
    if (!imported) {
        // A refused text also withdraws a question that was already open, so Yes can't act on an
        // earlier choice while the refusal is shown.
        pending_ = Pending::None;
        Rebuild();
        return ShowMessage(why);
    }
    pending_ = Pending::Import;
    pendingText_ = std::move(text);
    Ask("Load the pasted game (" + MathVuruzIzad::ReturnProcessedNumber(imported->tree.allGold) + " gold, " +
        Farms(static_cast<int>(imported->tree.farmSaveDatas.size())) + ")? The game as it is now is kept aside.");
}

// Leaves pending_ alone: a question that is open stays open. The controller's message is read
// after the export has failed, since it holds the reason.
void UISaveBackups::Export() {
    SaveTransferController* transfer = Transfer();
    if (!transfer) return;
    ShowMessage(transfer->ExportToClipboard() ? "Copied. Paste the text on the other device, or keep it safe."
                                              : transfer->message());
}

void UISaveBackups::Confirm() {
    SaveTransferController* transfer = Transfer();
    // The choice is taken and cleared in one step, so a second press of Yes finds None and returns
    // instead of loading twice.
    Pending pending = std::exchange(pending_, Pending::None);
    if (!transfer || pending == Pending::None) return;
    // On success the scene is rebuilt from the new save at the end of this frame.
    bool ok = pending == Pending::Restore ? transfer->RestoreBackup(pendingName_) : transfer->ImportText(pendingText_);
    // pending_ is already None, so Rebuild hides the question and reads the list again; then the
    // controller's reason is shown.
    if (!ok) {
        Rebuild();
        ShowMessage(transfer->message());
    }
}

void UISaveBackups::Cancel() {
    pending_ = Pending::None;
    Rebuild();
}

// Shows the question but doesn't set pending_; the caller does that first, or Yes would have
// nothing to carry out. An old message is blanked so that it isn't taken for an answer to the new
// question.
void UISaveBackups::Ask(const std::string& question) {
    if (UIText* text = _question.Get()) text->text = question;
    ShowMessage("");
    if (GameObject* confirm = _confirm.Get()) confirm->SetActive(true);
}

// The text is also kept in message_, which the state report reads, so the report works without the
// label.
void UISaveBackups::ShowMessage(const std::string& text) {
    message_ = text;
    if (UIText* label = _message.Get()) label->text = text;
}

void BuildSaveBackupsPanel(Engine& engine, GameObject& safeArea) {
    PanelStyle style = PanelStyle::Load(engine);
    GameObject& root = safeArea.AddChild("SaveBackups");
    root.AddComponent<UIRect>().SetStretch();
    root.AddComponent<UIImage>().color = style.dim;
    auto& panel = root.AddComponent<UIPanelRoot>();
    auto& backups = root.AddComponent<UISaveBackups>();
    Ref<UISaveBackups> self = backups.Handle<UISaveBackups>();

    const float width = 660, height = 1040, inner = 600;
    GameObject& body = AddPanelImage(root, "Body", "", {0.5f, 0.5f}, {0, 0}, {width, height}, style.card, 28)
                           .gameObject();
    style.panelRoot.ApplyTo(panel);
    panel.SetParts(root, body);
    backups._panel = panel.Handle<UIPanelRoot>();

    AddPanelText(body, "Title", {0.5f, 1}, {0, -30}, {inner - 120, 60}, style.titleSize, UIText::Align::Center,
                 style.title)
        .text = "Backups";
    PanelButton& close =
        AddPanelButton(body, "Close", "X", {1, 1}, {-24, -24}, {76, 76}, style.close, style.textSize);
    OnAction(close, self, [](UISaveBackups& p) { p.Close(); });
    AddPanelText(body, "Hint", {0.5f, 1}, {0, -100}, {inner, 40}, style.smallSize, UIText::Align::Center, style.muted)
        .text = "Taken as you play, to go back to.";

    // Rows are 84 high and start 94 apart, which leaves a gap of 10; six of them make the list 564
    // high.
    const float rowHeight = 84, spacing = 94;
    GameObject& list =
        AddPanelChild(body, "List", {0.5f, 1}, {0, -160}, {inner, spacing * UISaveBackups::kRowsShown});
    auto& rows = list.AddComponent<PanelRows>();
    rows._spacing = spacing;
    // The template runs later, when Rebuild adds a row, so it captures the style and sizes by
    // value and not by reference to this function's locals.
    rows._rowTemplate = {"Row", [style, inner, rowHeight](GameObject& row) {
                             AddPanelRect(row, {0.5f, 1}, {0, 0}, {inner, rowHeight});
                             row.AddComponent<UIImage>().color = style.inset;
                             row.GetComponent<UIImage>()->cornerRadius = 16;
                             AddPanelText(row, "Time", {0, 0.5f}, {20, 0}, {200, 40}, style.smallSize,
                                          UIText::Align::Left, style.text);
                             UIText& gold = AddPanelText(row, "Gold", {0, 0.5f}, {226, 0}, {210, 40}, style.smallSize,
                                                         UIText::Align::Left, style.muted);
                             gold.shrinkToFit = true;
                             AddPanelButton(row, "Restore", "Restore", {1, 0.5f}, {-12, 0}, {140, 62}, style.accent,
                                            style.smallSize);
                         }};
    backups._rows = rows.Handle<PanelRows>();
    GameObject& empty = AddPanelChild(body, "Empty", {0.5f, 1}, {0, -200}, {inner, 40});
    auto& emptyText = empty.AddComponent<UIText>();
    emptyText.text = "No backups yet: the first comes as you play.";
    emptyText.fontSize = style.smallSize;
    emptyText.color = style.muted;
    emptyText.shrinkToFit = true;
    // Rebuild shows this line when the list is empty and hides it otherwise.
    backups._empty = empty.Handle();

    // The question before a restore or an import replaces the game.
    GameObject& confirm = AddPanelChild(body, "Confirm", {0.5f, 0}, {0, 250}, {inner, 240});
    confirm.AddComponent<UIImage>().color = style.inset;
    confirm.GetComponent<UIImage>()->cornerRadius = 16;
    // Labels wrap at their width: room for three lines.
    backups._question = AddPanelText(confirm, "Question", {0.5f, 1}, {0, -12}, {inner - 30, 112}, style.smallSize,
                                     UIText::Align::Center, style.text)
                            .Handle<UIText>();
    PanelButton& yes = AddPanelButton(confirm, "Yes", "Yes", {0.5f, 0}, {-110, 18}, {190, 76}, style.accent,
                                      style.textSize);
    OnAction(yes, self, [](UISaveBackups& p) { p.Confirm(); });
    PanelButton& no = AddPanelButton(confirm, "No", "No", {0.5f, 0}, {110, 18}, {190, 76}, style.close,
                                     style.textSize);
    OnAction(no, self, [](UISaveBackups& p) { p.Cancel(); });
    backups._confirm = confirm.Handle();
    // Matches the initial pending_ of None; Ask turns it on.
    confirm.SetActive(false);

    backups._message = AddPanelText(body, "Message", {0.5f, 0}, {0, 146}, {inner, 84}, style.smallSize,
                                    UIText::Align::Center, style.title)
                           .Handle<UIText>();
    PanelButton& exportButton = AddPanelButton(body, "Export", "Copy as text", {0, 0}, {30, 36}, {290, 90},
                                               style.accent, style.textSize);
    OnAction(exportButton, self, [](UISaveBackups& p) { p.Export(); });
    PanelButton& importButton = AddPanelButton(body, "Import", "Paste a text", {1, 0}, {-30, 36}, {290, 90},
                                               style.accent, style.textSize);
    OnAction(importButton, self, [](UISaveBackups& p) { p.AskImport(); });

    // Hidden once the parts are built and wired; Open brings the panel up.
    root.SetActive(false);
}

}  // namespace slime
