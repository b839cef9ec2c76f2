/*
 * Plays the real game in process for a span of game hours under a bot and gathers samples,
 * milestones and a replayable script. Simulate builds one Run, whose Start must succeed before
 * Play, since it writes the data and then creates the bot, engine and runner that Play uses. Play
 * alternates between a look by the bot and stepping frames until the span ends. The bot acts back
 * through Run's Tap, which scrolls the target into view and sends a line to the script runner.
 * Stepped frames are held as a count and written out before the next command, so the script keeps
 * the order of play.
 */
#include "sim/simulation.h"

#include <chrono>
#include <cstdlib>
#include <algorithm>
#include <cmath>
#include <exception>
#include <filesystem>
#include <memory>
#include <sstream>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "driver/launch.h"
#include "driver/script.h"
#include "engine/drawables.h"
#include "engine/engine.h"
#include "engine/ui.h"
#include "game/core/game_controller.h"
#include "game/game.h"
#include "game/save/get_save_data.h"
#include "game/save/nrbf_writer.h"
#include "game/save/save_director.h"
#include "game/save/save_file.h"
#include "game/save/save_json.h"
#include "sim/bots.h"

namespace slime::sim {

namespace fs = std::filesystem;

double FrameSeconds() { return 1.0 / GameController::kTargetFrameRate; }

namespace {

// A folder of its own for the run's save and patched data, gone afterwards.
class TempFolder {
public:
    TempFolder() {
        // The process id keeps parallel processes apart, and the counter keeps apart the runs
        // within one process.
        static int counter = 0;
        // The game writes its save crash-safe at every commit, flushing it to
        // the disk: in memory those flushes cost nothing. TMPDIR still rules.
        std::error_code ec;
        auto base = fs::temp_directory_path();
        if (!std::getenv("TMPDIR") && fs::is_directory("/dev/shm", ec) && ::access("/dev/shm", W_OK) == 0)
            base = "/dev/shm";
        for (;;) {
            path_ = base / ("slimemine-sim-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
            // False means the folder is already there, perhaps left by an earlier process with the
            // same id, so the next number is tried. Other failures throw, so the loop does not
            // spin on them.
            if (fs::create_directory(path_)) break;
        }
    }
    ~TempFolder() {
        std::error_code ec;
        // The error code form keeps a failed removal from throwing out of the destructor.
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// The save the run starts from: the given file or none (a new game), with
// the save overrides applied. False with `error` when something does not fit.
bool PrepareSave(const RunSettings& settings, const fs::path& dataDir, std::string& error) {
    std::vector<const Override*> saveOverrides;
    for (const Override& o : settings.overrides)
        if (o.file == "save") saveOverrides.push_back(&o);
    // Nothing is written here, so the data folder holds no save and the game starts a new one.
    if (saveOverrides.empty() && settings.saveFile.empty()) return true;

    SaveData save = GetSaveData::ResetToDefault();
    if (!settings.saveFile.empty()) {
        auto loaded = LoadSaveFile(settings.saveFile, &error);
        // The comma form sets the message first and then returns false. The old error is read
        // before it is replaced, so the loader's reason stays at the end.
        if (!loaded) return error = "--save " + settings.saveFile + ": " + error, false;
        save = std::move(*loaded);
    } else {
        save.dateTimeDisableApllication = FakeDateTime().Now();  // a fresh game, made just now
    }
    if (!saveOverrides.empty()) {
        // Overrides edit the record as JSON, in the order given, so a later one works on the
        // result of an earlier one. The whole record is converted back once, after the last edit.
        nlohmann::ordered_json json = SaveDataToJson(save);
        for (const Override* o : saveOverrides)
            if (!ApplyOverride(*o, json, "the save record", error)) return false;
        std::string why;
        auto patched = SaveDataFromJson(json, &why);
        if (!patched) return error = "--set: the save record does not take it: " + why, false;
        save = std::move(*patched);
    }
    // The save must be on disk before Start calls CreateGame with this same data folder.
    if (!WriteFileAtomically(SaveFilePath(dataDir.string()), WriteSaveData(save)))
        return error = "cannot write the starting save", false;
    return true;
}

class Run final : public Hand {
public:
    Run(const RunSettings& settings, RunResult& result) : settings_(settings), result_(result) {}

    bool Start(const std::string& assetsDir, std::string& error) {
        bot_ = MakeBot(settings_.bot);
        // Checked before any data is patched, so a wrong bot name fails early.
        if (!bot_) return error = "unknown bot \"" + settings_.bot + "\"", false;
        fs::path data = folder_.path() / "data";
        fs::create_directory(data);
        // The bots know the mine, not the tutorial's asked taps: they play with the tutorial off unless the
        // designer keeps it on (--set tutor.enabled=true).
        std::vector<Override> overrides = settings_.overrides;
        bool tutorialGiven = false;
        for (const Override& o : overrides)
            tutorialGiven |= o.file == "tutor" && o.key == std::vector<std::string>{"enabled"};
        // Added to the local copy only: settings_ keeps what the caller asked for. A given
        // tutor.enabled stops this default whatever its value is.
        if (!tutorialGiven) overrides.push_back({"tutor.enabled=false", "tutor", {"enabled"}, false});
        std::string assets = (folder_.path() / "assets").string();
        if (!WritePatchedAssets(assetsDir, overrides, assets, error)) return Hint(error), false;
        if (!PrepareSave(settings_, data, error)) return false;
        LaunchOptions options;
        options.seed = settings_.seed;
        options.seedGiven = true;
        try {
            engine_ = CreateGame(options, assets, data.string(), std::make_unique<FakeDateTime>());
        } catch (const std::exception& e) {
            return error = e.what(), false;
        }
        runner_ = std::make_unique<ScriptRunner>(*engine_, GameController::kTargetFrameRate);
        return true;
    }

    bool Play(std::string& error, const std::function<void(const RunResult&)>& progress) {
        const double end = settings_.hours * 3600;
        // Without a given spacing, one hour gives floor(3600 / 1000) = 3 s between rows, and a
        // tenth of an hour gives 0, which is raised to 1 s.
        const double sampleEvery =
            settings_.sampleEvery > 0 ? settings_.sampleEvery : std::max(1.0, std::floor(end / 1000));
        double nextSample = 0, nextHour = 3600, hourWall = 0;
        try {
            while (Time() < end) {
                // There is no director until the loading scene is over, and without its save the
                // bot has nothing to look at.
                if (SaveDirector* director = Director()) {
                    const SaveData& save = director->GetSaveDate();
                    auto lookStart = std::chrono::steady_clock::now();
                    tracker_.Check(save, Time());
                    nlohmann::json state = engine_->ReportState();
                    result_.lookSeconds +=
                        std::chrono::duration<double>(std::chrono::steady_clock::now() - lookStart).count();
                    if (Time() >= nextSample) {
                        Record(state, save);
                        // One look records at most one row, and the next time moves by a fixed
                        // step. After a skip of 1800 s at 3 s spacing, each look records a row
                        // until the schedule catches up.
                        nextSample += sampleEvery;
                    }
                    // A look can itself run frames, when a tap has to scroll. They are taken off
                    // the wait below: with 60 frames due and 25 spent scrolling, 35 remain.
                    long long before = Frame();
                    ++result_.looks;
                    bot_->Look(View{state, save, Time()}, *this);
                    // The state is still the report from before Look, while the time is read
                    // afresh. The skip is cut to what is left of the span, rounded up because Away
                    // jumps whole seconds: with 10.4 s left it skips 11, not 10.
                    if (double away = bot_->AwayAfter(View{state, save, Time()}); away > 0)
                        Away(std::min(away, std::ceil(end - Time())));
                    // At least one frame per look, so a very short look interval cannot leave the
                    // loop standing still.
                    const long long lookFrames = std::max(1LL, std::llround(bot_->LookEvery() / FrameSeconds()));
                    Step(std::max(0LL, lookFrames - (Frame() - before)));
                } else {
                    Step(1);  // the loading scene
                }
                // One hour is closed per round. A skip over several hours closes them on
                // successive rounds, and the later ones get only the little wall time of their own
                // round.
                if (Time() >= nextHour) {
                    double wall = Wall();
                    result_.wallPerHour.push_back(wall - hourWall);
                    hourWall = wall;
                    nextHour += 3600;
                    if (progress) progress(result_);
                }
            }
            // A last check and row at the true end, wherever the sample schedule stands. A span
            // that ends while still loading has neither.
            if (SaveDirector* director = Director()) {
                tracker_.Check(director->GetSaveDate(), Time());
                Record(engine_->ReportState(), director->GetSaveDate());
                director->FlushToDisk();
            }
        } catch (const std::exception& e) {
            // Failures thrown by Line also end here. The samples and counters gathered so far stay
            // in the result, but the milestones, script and totals below are not filled in.
            return error = std::string("the game stopped: ") + e.what(), false;
        }
        // Frames stepped since the last command are still pending; without this the replay would
        // stop at that command.
        FlushFrames();
        result_.milestones = tracker_.milestones();
        result_.script = script_.str();
        result_.frames = Frame();
        result_.wallSeconds = Wall();
        return true;
    }

    bool Tap(const std::string& path) override {
        // An object that is not found is left to the runner, whose error then tells why the tap
        // missed.
        if (GameObject* object = engine_->Find(path)) Reveal(*object);
        std::ostringstream out;
        std::string error;
        bool quit = false;
        if (!runner_->RunLine("tap " + path, out, error, quit)) {
            if (result_.missedTaps++ == 0) result_.firstMiss = error;
            return false;
        }
        // Written only once the tap has worked. A miss leaves no line, and the frames around it
        // merge into one count.
        FlushFrames();
        script_ << "tap " << path << "\n";
        ++result_.taps;
        // Checked at once, so what the tap changed is noted at this moment and not at the next
        // look.
        if (SaveDirector* director = Director()) tracker_.Check(director->GetSaveDate(), Time());
        return true;
    }

private:
    long long Frame() const { return static_cast<long long>(engine_->clock().frame); }

    // Where a tap on the object lands, and whether it lands in the world: on
    // the screen and under no screen control (which the tap guard would heed).
    bool Tappable(GameObject& object, Vec2& at) const {
        // `at` stays unset for screen controls and for objects without a collider. It is set
        // whenever the answer is false, the only case in which Reveal reads it.
        auto* collider = object.GetComponent<Collider>();
        if (!collider || object.GetComponent<UIRect>()) return true;  // screen controls never scroll away
        Rect r = collider->WorldBounds();
        at = engine_->WorldToScreen({r.x + r.w / 2, r.y + r.h / 2});
        const Screen& screen = engine_->screen();
        if (at.x < 0 || at.y < 0 || at.x >= screen.width || at.y >= screen.height) return false;
        return engine_->RaycastUI(at).empty();
    }

    // A player scrolls what they want to tap into view: drags the world
    // (from a spot that holds nothing tappable) until the object lies in the
    // open, letting each fling settle.
    void Reveal(GameObject& object) {
        const Screen& screen = engine_->screen();
        // Drag lines are written in a 720 by 1280 space, while hit tests use screen pixels. On a
        // 1440 by 2560 screen both factors are 0.5, so a start at 1180 is tested at pixel 2360.
        const float sx = 720.f / float(screen.width), sy = 1280.f / float(screen.height);
        // One drag covers a limited distance, so a far object may need several.
        for (int attempt = 0; attempt < 4; ++attempt) {
            Vec2 at;
            if (Tappable(object, at)) return;
            // Aims to bring the object to mid-screen. On a 1280 high screen an object at y = -300
            // needs 940 down: the finger starts at 360 and would end at 1300, which is clamped to
            // 1260, leaving the rest to the next attempt.
            float travel = (screen.height / 2.f - at.y) * sy;  // a finger going down brings the world down
            float from = travel > 0 ? 360 : 1180;
            float to = std::clamp(from + travel, 200.f, 1260.f);
            // The first spot under no screen control and no box. The controls
            // are asked first: they often cover all three (a panel, the bottom
            // bar), and then the column's boxes need no look at all.
            float x = -1;
            const float candidates[] = {700.f, 20.f, 360.f};
            Vec2 points[3];
            for (int i = 0; i < 3; ++i) points[i] = {candidates[i] / sx, from / sy};
            auto open = [&](int i) { return engine_->RaycastUI(points[i]).empty(); };
            int first = 0;
            while (first < 3 && !open(first)) ++first;
            if (first < 3) {
                // Only the entries from `first` on are filled, and the loop below starts there
                // too.
                GameObject* hits[3];
                // The boxes worked out once for the rest.
                engine_->HitColliders({points + first, points + 3}, {hits + first, hits + 3});
                for (int i = first; i < 3; ++i)
                    if (!hits[i] && (i == first || open(i))) {
                        x = candidates[i];
                        break;
                    }
            }
            // No free column, or the object is already at mid-screen and scrolling cannot uncover
            // it. Tap still tries and reports the miss.
            if (x < 0 || std::fabs(to - from) < 1) return;
            std::ostringstream drag;
            drag << "drag " << x << ' ' << from << ' ' << x << ' ' << to << " 0.5";
            Line(drag.str());
            for (int i = 0; i < 180; ++i) {  // the fling dies down
                // Waits until the camera moves less than 0.0001 in a frame, or for 180 frames at
                // most, so that the next attempt measures a world at rest.
                float y = engine_->camera().position.y;
                Step(1);
                if (std::fabs(engine_->camera().position.y - y) < 1e-4f) break;
            }
        }
    }

    // A farm record field under the farm data file's name is a common slip:
    // say where it lives.
    void Hint(std::string& error) const {
        // A save with one default farm, turned into JSON, gives the current field names without a
        // second list to maintain.
        SaveData one;
        one.farmSaveDatas.push_back(GetSaveData::GetDefaultFarmSaveData());
        nlohmann::ordered_json farm = SaveDataToJson(one);
        for (const Override& o : settings_.overrides)
            if (o.file == "farm" && o.key.size() == 1 && farm["farmSaveDatas"][0].contains(o.key[0]) &&
                error.find(o.text) != std::string::npos)
                error += " (" + o.key[0] +
                         " is a field of the farm records, whose defaults for new farms are in the game's code; "
                         "set it on a farm of the save with save.farmSaveDatas.N." + o.key[0] + ")";
    }

    // Seconds skipped by Away are not in the engine's clock time, so they are added here. The
    // span, samples and milestones all use this sum.
    double Time() const { return engine_->clock().time + away_; }
    double Wall() const { return std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart_).count(); }

    SaveDirector* Director() {
        // The handle is kept between calls; when it yields nothing, the scene is searched again.
        if (SaveDirector* d = director_.Get()) return d;
        if (engine_->sceneName() == kLoadingSceneName) return nullptr;
        if (auto* d = engine_->FindComponent<SaveDirector>()) director_ = d->Handle<SaveDirector>();
        return director_.Get();
    }

    void Step(long long n) {
        if (n <= 0) return;
        runner_->Frames(n);
        // Only counted here. Steps of 12, 1 and 30 before a tap become a single "frames 43" line.
        pendingFrames_ += n;
    }
    void FlushFrames() {
        if (pendingFrames_ > 0) script_ << "frames " << pendingFrames_ << "\n";
        pendingFrames_ = 0;
    }
    void Line(const std::string& line) {
        std::ostringstream out;
        std::string error;
        bool quit = false;
        FlushFrames();
        // Unlike a missed tap, a failure here throws and ends the run, because the run itself
        // issued the command. Pending frames are flushed first, as they came before it.
        if (!runner_->RunLine(line, out, error, quit)) throw std::runtime_error(line + ": " + error);
        script_ << line << "\n";
    }

    // The player closes the game (it goes to the background) and comes back.
    void Away(double seconds) {
        // The clock jumps between pause and resume, so the time passes while the game is in the
        // background.
        Line("pause");
        std::ostringstream jump;
        jump << "clock +" << std::llround(seconds);
        Line(jump.str());
        // Rounded just as in the script line, so Time() agrees with a replay: 90.6 adds 91 in both
        // places.
        away_ += std::llround(seconds);
        Line("resume");
    }

    void Record(const nlohmann::json& state, const SaveData& save) {
        Sample s;
        s.time = Time();
        s.gold = save.allGold;
        // The rate comes from the state report, the other game values from the save. Without a
        // wallet or a text rate it keeps its default, and text that does not parse counts as zero.
        if (auto w = state.find("wallet"); w != state.end() && (*w)["rate"].is_string())
            s.rate = BigInteger::Parse((*w)["rate"].get<std::string>()).value_or(BigInteger(0));
        s.farms = static_cast<int>(save.farmSaveDatas.size());
        for (const FarmSaveData& f : save.farmSaveDatas) s.farmLevels += f.levelFarm;
        s.elevatorLevel = save.elevatorSaveDate.levelElevator;
        s.storageLevel = save.storage.levelStorage;
        s.managers = static_cast<int>(HiredManagers(save));
        s.taps = result_.taps;
        s.purchases = tracker_.purchases();
        s.wallSeconds = Wall();
        result_.samples.push_back(std::move(s));
    }

    const RunSettings& settings_;
    RunResult& result_;
    // Declared before the engine and so destroyed after it: the folder outlives the game that uses
    // it. The runner, which is built on the engine, goes before the engine for the same reason.
    TempFolder folder_;
    std::unique_ptr<Bot> bot_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<ScriptRunner> runner_;
    Ref<SaveDirector> director_;
    MilestoneTracker tracker_;
    std::ostringstream script_;
    long long pendingFrames_ = 0;
    double away_ = 0;
    // Set when the Run is built, so wall times include Start, and the first game hour carries that
    // setup.
    std::chrono::steady_clock::time_point wallStart_ = std::chrono::steady_clock::now();
};

}  // namespace

bool Simulate(const RunSettings& settings, const std::string& assetsDir, RunResult& result, std::string& error,
              const std::function<void(const RunResult&)>& progress) {
    result = RunResult{};
    result.settings = settings;
    // Run keeps references to both arguments. Its settings are the copy inside the result, which
    // outlives it.
    Run run(result.settings, result);
    if (!run.Start(assetsDir, error)) return false;
    return run.Play(error, progress);
}

}  // namespace slime::sim
