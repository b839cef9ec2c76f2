#pragma once
// The owner of the live save tree of the main scene.
//
// It loads SaveData.dat when it is created (before any other component of the
// scene starts), and from then on every change to the tree is followed by a
// commit, ChangeUpdateSaveData(): stamp the time, write the whole tree, then
// notify the subscribers synchronously, in subscription order. A subscriber
// may commit again; the nested commit writes and notifies everyone before the
// outer notification goes on. The first subscriber is the director's own gold
// tracker, which reports each net change of the gold balance to analytics.
//
// Writing never leaves a cut file, and never holds up the frame: the commit
// serialises the tree on the main thread and hands the bytes to a writer
// thread, which writes a temporary file beside the save and renames it over
// (save_file.h); pausing and leaving the scene wait until it is on the disk.
// A commit that fails keeps the tree and is tried again with a back-off; the
// failure's cause is logged once and shown (SaveFailure) until a commit
// succeeds.
//
// The R key resets the save to the default game: a first press asks for a
// second one within kResetConfirmSeconds of real time; the second moves the
// current file aside (unless the game holds nothing yet), writes the default
// tree and rebuilds the scene from it, so that nothing of the old scene acts
// on the new tree.

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>

#include "engine/component.h"
#include "engine/event.h"
#include "game/core/numbers/big_integer.h"
#include "game/save/save_records.h"

namespace slime {

class AsyncSaveWriter;
class BackupKeeper;

inline constexpr int kKeptAsideSaves = 5;

// The save file in a data folder.
std::string SaveFilePath(const std::string& dataDir);
// A save-file name stamp from the game's clock (the file's own name for when it was kept aside).
std::chrono::system_clock::time_point SystemTimeOf(const DateTime& utc);
// Whether a tree holds anything of a player's: a farm, a manager, super cash,
// more gold than a new game, a finished tutorial. A reset of a tree without
// any keeps nothing aside.
bool HoldsProgress(const SaveData& data);

class SaveDirector : public Component {
public:
    SaveDirector();
    ~SaveDirector() override;

    Event<> onChangeUpdateSaveData;

    // The live tree; every Part changes it in place and then commits.
    SaveData& GetSaveDate() { return _saveData; }
    void ChangeUpdateSaveData();

    // The save file of this engine's data directory.
    std::string SavePath() const;
    // Waits until every commit so far is on the disk, or one more try has failed.
    void FlushToDisk();
    // Before the game ends: true when every commit reached the disk; otherwise
    // `message` is one line saying what is not saved and why.
    bool FinishSaving(std::string& message);

    static constexpr float kResetConfirmSeconds = 2;
    // A first press of the reset key waits for its second.
    bool ResetAsked() const { return _resetAskedAt >= 0; }
    // While commits fail: what stops them ("the disk is full"); else empty.
    const std::string& SaveFailure() const { return _saveFailure; }
    // Either of the two above changed.
    Event<> onChangeSaveStatus;

    // The rolling backups beside the save (backups.h), taken on the writer thread.
    BackupKeeper& Backups() { return *backups_; }
    // Once another save has been put in the file's place and the scene is to be
    // rebuilt from it: flushes, and from then on no commit of this scene
    // reaches the disk.
    void StopWriting();

protected:
    void OnCreate() override;
    void OnUpdate(float deltaTime) override;
    void OnAppPause(bool paused) override;
    void OnDestroy() override;

private:
    void LoadGame();
    void SaveGame();
    void ResetData();
    void TrackGold();
    void CheckSaveFailure();

    SaveData _saveData;
    BigInteger _lastAllGold;
    double _resetAskedAt = -1;  // real time of the first press, or -1
    bool _resetting = false;    // the scene is about to be rebuilt from the default tree
    std::string _saveFailure;
    size_t _lastSaveBytes = 0;  // the size of the tree last written
    std::string _loggedFailure;  // the cause last written to the log
    std::unique_ptr<BackupKeeper> backups_;  // before the writer, whose thread calls it
    std::unique_ptr<AsyncSaveWriter> writer_;
};

}  // namespace slime
