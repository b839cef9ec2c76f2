#pragma once
// The player's safety net in the main scene: the rolling backups to go back
// to, and the save as text to carry elsewhere (save_text.h).
//
// Restoring a backup and importing a text both end the same way: the save
// file's current content is moved aside (never deleted), the chosen save is
// written in its place, this scene's director stops writing, and the main
// scene is rebuilt from the file, as at a start. Anything wrong with the
// chosen save (a text cut short, a backup that no longer reads) leaves the
// game as it was and sets one message for the player.

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/component.h"
#include "engine/registry.h"
#include "game/save/backups.h"

namespace slime {

class SaveDirector;

class SaveTransferController : public Component {
public:
    // Newest first, with each backup's time, gold and farms, once every
    // commit so far is on the disk.
    std::vector<BackupInfo> ListBackups();
    // A list as `state` shows it.
    static nlohmann::json BackupsJson(const std::vector<BackupInfo>& backups);
    bool RestoreBackup(const std::string& name);

    // The live save as one line of text.
    std::string ExportText();
    bool ExportToClipboard();
    bool ImportText(const std::string& text);
    bool ImportFromClipboard();

    // Why the last action was refused; empty after one that worked.
    const std::string& message() const { return message_; }

protected:
    void OnCreate() override;

private:
    bool PutInPlace(const std::vector<uint8_t>& bytes, const std::string& what);
    bool Refuse(std::string message);

    Inject<SaveDirector> _saveDirector{this};
    std::string message_;
};

}  // namespace slime
