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
#include "game/core/math_vuruz_izad.h"
#include "game/save/get_save_data.h"
#include "game/save/nrbf_reader.h"
#include "game/save/nrbf_writer.h"
#include "game/save/save_file.h"

namespace slime {

std::string SaveFilePath(const std::string& dataDir) {
    return (std::filesystem::path(dataDir) / "SaveData.dat").string();
}

std::chrono::system_clock::time_point SystemTimeOf(const DateTime& utc) {
    auto since = std::chrono::microseconds((utc.ticks - DateTime::kUnixEpochTicks) / 10);
    return std::chrono::system_clock::time_point(std::chrono::duration_cast<std::chrono::system_clock::duration>(since));
}

SaveDirector::SaveDirector() = default;
SaveDirector::~SaveDirector() = default;

std::string SaveDirector::SavePath() const { return SaveFilePath(engine().persistentDataPath()); }

void SaveDirector::OnCreate() {
    writer_ = std::make_unique<AsyncSaveWriter>(SavePath());
    LoadGame();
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
        _saveData = GetSaveData::ResetToDefault();
        return;
    }
    _saveData = std::move(*loaded);
}

void SaveDirector::ChangeUpdateSaveData() {
    _saveData.dateTimeDisableApllication = engine().dateTime().Now();
    SaveGame();
    onChangeUpdateSaveData.Invoke();
}

void SaveDirector::SaveGame() { writer_->Submit(WriteSaveData(_saveData)); }

void SaveDirector::FlushToDisk() {
    if (writer_) writer_->Flush();
}

void SaveDirector::TrackGold() {
    int c = _saveData.allGold.Compare(_lastAllGold);
    if (c == 0) return;
    BigInteger amount = c > 0 ? _saveData.allGold - _lastAllGold : _lastAllGold - _saveData.allGold;
    const char* name = c > 0 ? EventName::kEarnVirtualCurrency : EventName::kSpendVirtualCurrency;
    BaseAnalyticsService().GameInterfaceLogEvents(
        CashEventController(name, MathVuruzIzad::GetInCash(amount), MathVuruzIzad::GetSuffix(amount)));
    _lastAllGold = _saveData.allGold;
}

void SaveDirector::OnUpdate(float) {
    if (engine().input().GetKeyDown(Key::R)) ResetData();
}

void SaveDirector::ResetData() {
    // One stray key press must not lose a game: the old file is kept aside.
    FlushToDisk();
    std::string error;
    auto aside = MoveAside(SavePath(), kKeptAsideSaves, SystemTimeOf(engine().dateTime().UtcNow()), &error);
    if (aside)
        std::cerr << "slimemine: the reset key moved the save aside to " << aside->filename().string() << std::endl;
    _saveData = GetSaveData::ResetToDefault();
    SaveGame();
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
