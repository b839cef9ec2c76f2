/*
 * Keeps the scene's save tree in memory and moves it between the file, the game and the writer
 * thread. Creation sets up the backup keeper and the writer, loads the tree and then subscribes
 * the gold tracker, so loading itself reports nothing. Each commit serialises the whole tree and
 * submits the bytes, while the per-frame update polls the writer for failures and handles the
 * reset key. The `_resetting` flag cuts the path to the disk: once it is set, commits still stamp
 * and notify but submit nothing.
 */
#include "game/save/save_director.h"

#include <cstdio>
#include <iostream>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>

#include "engine/engine.h"
#include "game/analytics/base_analytics_service.h"
#include "game/analytics/game_events.h"
#include "game/core/numbers/math_vuruz_izad.h"
#include "game/save/backups.h"
#include "game/save/get_save_data.h"
#include "game/save/mend_save_data.h"
#include "game/save/nrbf_reader.h"
#include "game/save/nrbf_writer.h"
#include "game/save/save_file.h"

namespace slime {

std::string SaveFilePath(const std::string& dataDir) {
    return (std::filesystem::path(dataDir) / "SaveData.dat").string();
}

// Counts ticks from the Unix epoch, ten to a microsecond, and the division drops the remainder: 25
// ticks past the epoch become 2 microseconds. The second cast fits the result to the system
// clock's own unit, which differs between platforms.
std::chrono::system_clock::time_point SystemTimeOf(const DateTime& utc) {
    auto since = std::chrono::microseconds((utc.ticks - DateTime::kUnixEpochTicks) / 10);
    return std::chrono::system_clock::time_point(std::chrono::duration_cast<std::chrono::system_clock::duration>(since));
}

bool HoldsProgress(const SaveData& data) {
    // Gold counts only above the starting balance, so a tree that merely kept its initial gold
    // does not qualify by it.
    return !data.farmSaveDatas.empty() || !data.managerFarm.managers.empty() || !data.managerElevator.managers.empty() ||
           !data.managerStorage.managers.empty() || data.superCash.Sign() > 0 ||
           data.allGold > GetSaveData::ResetToDefault().allGold || data.tutorData.isCompleteTutor;
}

// Constructor and destructor are defined here because the header only forward-declares the two
// classes held by unique_ptr, and deleting them needs their full types.
SaveDirector::SaveDirector() = default;
SaveDirector::~SaveDirector() = default;

std::string SaveDirector::SavePath() const { return SaveFilePath(engine().persistentDataPath()); }

void SaveDirector::OnCreate() {
    backups_ = std::make_unique<BackupKeeper>(engine().persistentDataPath());
    writer_ = std::make_unique<AsyncSaveWriter>(SavePath());
    // The callback holds a plain pointer to the keeper, so the keeper must outlive the writer;
    // members are destroyed in reverse order of declaration, which ends the writer first.
    writer_->SetAfterWrite([keeper = backups_.get()](std::span<const uint8_t> bytes) { keeper->AfterWrite(bytes); });
    LoadGame();
    // The baseline is taken after loading; otherwise the first commit would report the whole
    // loaded balance as earned.
    _lastAllGold = _saveData.allGold;
    onChangeUpdateSaveData.Subscribe(aliveToken(), [this] { TrackGold(); });
    engine().onReportState.Subscribe(aliveToken(), [this](nlohmann::json& state) {
        state["gold"] = _saveData.allGold.ToString();
        state["superCash"] = _saveData.superCash.ToString();
    });
}

void SaveDirector::LoadGame() {
    std::string error;
    auto loaded = LoadSaveFile(SavePath(), &error);
    // The loading scene leaves a loadable file; should it have gone since, the
    // game starts from the default tree and writes it at the next commit.
    if (!loaded || loaded->version != kCurrentSaveVersion) {
        // Another version is treated like a failed load, and the default tree skips the mending
        // below.
        _saveData = GetSaveData::ResetToDefault();
        return;
    }
    _saveData = std::move(*loaded);
    for (const std::string& line : MendSaveData(_saveData))
        std::cerr << "slimemine: the save held a value no game reaches: " << line << std::endl;
}

void SaveDirector::ChangeUpdateSaveData() {
    // The stamp is part of the tree, so it must be set before SaveGame serialises it.
    _saveData.dateTimeDisableApllication = engine().dateTime().Now();
    backups_->OnCommit(_saveData.dateTimeDisableApllication);
    SaveGame();
    onChangeUpdateSaveData.Invoke();
}

void SaveDirector::SaveGame() {
    // The old scene's last commits must not write over the new game.
    if (_resetting) return;
    // Room for about the last tree, which this one hardly differs from.
    std::vector<uint8_t> bytes =
        _lastSaveBytes == 0 ? WriteSaveData(_saveData)
                            : WriteSaveData(_saveData, _lastSaveBytes + _lastSaveBytes / 32 + 1024);
    // Kept for the next commit's estimate: 32000 bytes now ask for 32000 + 1000 + 1024 = 34024
    // then.
    _lastSaveBytes = bytes.size();
    writer_->Submit(std::move(bytes));
}

void SaveDirector::FlushToDisk() {
    if (writer_) writer_->Flush();
}

bool SaveDirector::FinishSaving(std::string& message) {
    FlushToDisk();
    // Refreshes the shown failure after the flush, since no later frame may come to do it.
    CheckSaveFailure();
    if (!writer_ || !writer_->HasUnsaved()) return true;
    message = "the game could not save its last changes (" + writer_->Failure() +
              "); the save file holds the last commit that reached the disk";
    return false;
}

void SaveDirector::CheckSaveFailure() {
    if (!writer_) return;
    // Nothing fails and nothing failed: the usual frame asks no lock.
    if (_saveFailure.empty() && !writer_->Failing()) return;
    // A failure counts only while something is unsaved, so an empty string here means that writing
    // has recovered.
    std::string failure = writer_->HasUnsaved() ? writer_->Failure() : std::string();
    if (failure == _saveFailure) return;
    if (!failure.empty() && failure != _loggedFailure) {
        // Once per cause, not once per try.
        std::cerr << "slimemine: cannot save: " << failure << " (" << writer_->LastError()
                  << "); the game goes on and keeps trying" << std::endl;
        _loggedFailure = failure;
    } else if (failure.empty()) {
        std::cerr << "slimemine: saving works again" << std::endl;
        _loggedFailure.clear();
    }
    // Stored before the event, so that subscribers calling SaveFailure() see the new cause.
    _saveFailure = std::move(failure);
    onChangeSaveStatus.Invoke();
}

void SaveDirector::StopWriting() {
    FlushToDisk();
    _resetting = true;
}

void SaveDirector::TrackGold() {
    int c = _saveData.allGold.Compare(_lastAllGold);
    if (c == 0) return;
    // The smaller balance is subtracted from the larger, so the amount is positive and the event
    // name carries the direction: 100 to 70 is a spend of 30.
    BigInteger amount = c > 0 ? _saveData.allGold - _lastAllGold : _lastAllGold - _saveData.allGold;
    const char* name = c > 0 ? EventName::kEarnVirtualCurrency : EventName::kSpendVirtualCurrency;
    BaseAnalyticsService().GameInterfaceLogEvents(
        CashEventController(name, MathVuruzIzad::GetInCash(amount), MathVuruzIzad::GetSuffix(amount)));
    _lastAllGold = _saveData.allGold;
}

void SaveDirector::OnUpdate(float) {
    CheckSaveFailure();
    const double now = engine().clock().realTime;
    // Expiry is checked before the key. After a press at 10.0 s, one at 12.0 still confirms, while
    // one at 12.5 finds the request expired and starts a new one.
    if (ResetAsked() && now - _resetAskedAt > kResetConfirmSeconds) {
        _resetAskedAt = -1;
        onChangeSaveStatus.Invoke();
    }
    if (!engine().input().GetKeyDown(Key::R)) return;
    if (ResetAsked()) {
        _resetAskedAt = -1;
        onChangeSaveStatus.Invoke();
        ResetData();
    } else {
        _resetAskedAt = now;
        onChangeSaveStatus.Invoke();
    }
}

void SaveDirector::ResetData() {
    if (_resetting) return;
    FlushToDisk();
    // The file about to be moved aside must hold the latest commit, or the kept game would lack
    // its last changes.
    if (writer_->HasUnsaved()) {
        std::cerr << "slimemine: the reset key does nothing while the game cannot save (" << writer_->Failure() << ")"
                  << std::endl;
        return;
    }
    // One stray key press must not lose a game: the old file is kept aside.
    std::optional<std::filesystem::path> aside;
    std::string error;
    if (HoldsProgress(_saveData)) {
        aside = MoveAside(SavePath(), kKeptAsideSaves, SystemTimeOf(engine().dateTime().UtcNow()), &error);
        if (!aside) {
            std::cerr << "slimemine: the reset key does nothing: " << error << "; the game goes on" << std::endl;
            return;
        }
    }
    int code = 0;
    // Written directly rather than through the writer, because the result decides at once whether
    // the scene is rebuilt; the flush above has left the writer nothing to write.
    if (!WriteFileAtomically(SavePath(), WriteSaveData(GetSaveData::ResetToDefault()), &error, &code)) {
        std::error_code ec;
        // Puts the old game back under its usual name. If that fails too, `ec` makes the message
        // name the file where the game remains.
        if (aside) std::filesystem::rename(*aside, SavePath(), ec);
        std::cerr << "slimemine: the reset key does nothing: cannot write a new game (" << SaveFailureCause(code)
                  << "); " << (aside && ec ? "the game stays kept as " + aside->filename().string() : "the game goes on")
                  << std::endl;
        return;
    }
    std::cerr << "slimemine: the reset key "
              << (aside ? "kept the game as " + aside->filename().string() + " and " : std::string())
              << "started a new game" << std::endl;
    // The scene is rebuilt from the file at the end of this frame.
    _resetting = true;
    engine().LoadScene(engine().sceneName());
}

void SaveDirector::OnAppPause(bool paused) {
    if (paused) FlushToDisk();
}

void SaveDirector::OnDestroy() {
    FlushToDisk();
    // Subscribers are scene components that die with the scene.
    onChangeUpdateSaveData.Clear();
}

}  // namespace slime
