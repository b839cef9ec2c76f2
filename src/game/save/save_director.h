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
// The R key resets the save to the default game, after moving the current
// file aside.

#include <chrono>
#include <memory>
#include <string>

#include "engine/component.h"
#include "engine/event.h"
#include "game/core/big_integer.h"
#include "game/save/save_records.h"

namespace slime {

class AsyncSaveWriter;

inline constexpr int kKeptAsideSaves = 5;

// The save file in a data folder.
std::string SaveFilePath(const std::string& dataDir);
// A save-file name stamp from the game's clock (the file's own name for when it was kept aside).
std::chrono::system_clock::time_point SystemTimeOf(const DateTime& utc);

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
    // Waits until every commit so far is on the disk.
    void FlushToDisk();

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

    SaveData _saveData;
    BigInteger _lastAllGold;
    std::unique_ptr<AsyncSaveWriter> writer_;
};

}  // namespace slime
