#pragma once
// The player's safety-net panel: the newest backups with their time, gold
// and farms, each restored after a confirmation; the save copied to the
// clipboard as text, and a text pasted from it loaded after a confirmation.
// Every button plays its press animation first; the action re-reads what it
// acts on (the backup file, the clipboard) when it runs. A refusal shows as
// one message at the panel's foot, and nothing changes.
//
// Built by BuildSaveBackupsPanel at UI/SafeArea/SaveBackups, hidden, after
// every other part of the screen so that it draws over them; the settings
// panel opens it with Open().

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/handle.h"
#include "game/save/backups.h"

namespace slime {

class Engine;
class GameObject;
class PanelButton;
class PanelRows;
class SaveTransferController;
class UIPanelRoot;
class UIText;

class UISaveBackups : public Component {
public:
    static constexpr size_t kRowsShown = 6;

    // The panel of the running main scene, or null.
    static UISaveBackups* Find(Engine& engine);

    void Open();
    void Close();
    bool IsOpen() const;

    // What the buttons do once their press animation has played.
    void AskRestore(const std::string& name);
    void AskImport();
    void Export();
    void Confirm();
    void Cancel();

    // Set by the builder.
    Ref<UIPanelRoot> _panel;
    Ref<PanelRows> _rows;
    Ref<GameObject> _empty;
    Ref<GameObject> _confirm;
    Ref<UIText> _question;
    Ref<UIText> _message;

protected:
    void OnCreate() override;

private:
    void Rebuild();
    void ShowMessage(const std::string& text);
    void Ask(const std::string& question);

    SaveTransferController* Transfer() const;

    enum class Pending { None, Restore, Import } pending_ = Pending::None;
    std::string pendingName_;  // the backup to restore
    std::string pendingText_;  // the text to import, as it was pasted
    std::string message_;
};

void BuildSaveBackupsPanel(Engine& engine, GameObject& safeArea);

}  // namespace slime
