#include "game/save/save_transfer_controller.h"

#include <iostream>

#include <nlohmann/json.hpp>

#include "engine/engine.h"
#include "game/core/numbers/math_vuruz_izad.h"
#include "game/save/nrbf_writer.h"
#include "game/save/save_director.h"
#include "game/save/save_file.h"
#include "game/save/save_text.h"

namespace slime {

void SaveTransferController::OnCreate() {
    engine().onReportState.Subscribe(aliveToken(), [this](nlohmann::json& state) {
        // What is on the disk now, without waiting for the writer: bots look often.
        state["backups"] = BackupsJson(_saveDirector->Backups().List());
        state["saveMessage"] = message_;
    });
}

nlohmann::json SaveTransferController::BackupsJson(const std::vector<BackupInfo>& backups) {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& b : backups) {
        nlohmann::json entry = {{"name", b.name}, {"time", StampText(b.stamp)}, {"readable", b.readable}};
        if (b.readable) {
            entry["gold"] = b.gold.ToString();
            entry["goldText"] = MathVuruzIzad::ReturnProcessedNumber(b.gold);
            entry["farms"] = b.farms;
        }
        list.push_back(std::move(entry));
    }
    return list;
}

std::vector<BackupInfo> SaveTransferController::ListBackups() {
    // A backup that is due is taken by the writer; the list waits for it.
    _saveDirector->FlushToDisk();
    return _saveDirector->Backups().List();
}

bool SaveTransferController::RestoreBackup(const std::string& name) {
    std::string why;
    auto bytes = ReadBackup(engine().persistentDataPath(), name, &why);
    if (!bytes) return Refuse("This backup cannot be restored: " + why + ".");
    return PutInPlace(*bytes, name);
}

std::string SaveTransferController::ExportText() {
    return ExportSaveText(WriteSaveData(_saveDirector->GetSaveDate()));
}

bool SaveTransferController::ExportToClipboard() {
    if (!engine().clipboard().SetText(ExportText())) return Refuse("The save could not be copied to the clipboard.");
    message_.clear();
    return true;
}

bool SaveTransferController::ImportText(const std::string& text) {
    std::string why;
    auto imported = ImportSaveText(text, &why);
    if (!imported) return Refuse(why);
    return PutInPlace(imported->bytes, "the imported save");
}

bool SaveTransferController::ImportFromClipboard() { return ImportText(engine().clipboard().GetText()); }

bool SaveTransferController::PutInPlace(const std::vector<uint8_t>& bytes, const std::string& what) {
    std::string why;
    // As for the reset key: while commits fail, the file is behind the game,
    // and replacing it would be the wrong moment to find the disk full.
    if (!_saveDirector->FinishSaving(why)) return Refuse("Nothing was changed: " + why + ".");
    auto aside = ReplaceSaveFile(engine().persistentDataPath(), bytes, SystemTimeOf(engine().dateTime().UtcNow()), &why);
    if (!aside) return Refuse("The save could not be replaced: " + why + ".");
    std::cerr << "slimemine: loaded " << what
              << (aside->empty() ? std::string() : "; the save before it is kept as " + aside->filename().string())
              << std::endl;
    // Nothing of the old game may reach the disk now; the next scene reads the new file.
    _saveDirector->StopWriting();
    message_.clear();
    engine().LoadScene(engine().sceneName());
    return true;
}

bool SaveTransferController::Refuse(std::string message) {
    message_ = std::move(message);
    std::cerr << "slimemine: " << message_ << std::endl;
    return false;
}

}  // namespace slime
