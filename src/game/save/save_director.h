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
// Writing never leaves a cut file: the bytes go to a temporary file beside the
// save, which then replaces it (see save_file.h). The R key resets the save to
// the default game, after moving the current file aside.

#include <string>

#include "engine/component.h"
#include "engine/event.h"
#include "game/core/big_integer.h"
#include "game/save/save_records.h"

namespace slime {

class SaveDirector : public Component {
public:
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
};

}  // namespace slime
