#pragma once
// The command line of `slimemine`, and the game's engine built from it.
//
//   slimemine [--headless] [--data-dir DIR] [--seed N] [--fps N]
//             [--seconds S] [--script FILE|-] [--screenshot FILE [--after S]]
//             [--size WxH] [--resize WxH@S] [--safe-area L,T,R,B] [--analytics-log FILE]
//             [--battery-saver] [--unfocused]
//
// Shared by the window and the headless front end, so both start the same
// game the same way.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine.h"

namespace slime {

struct LaunchOptions {
    bool headless = false;
    std::string dataDir;     // empty: the platform's preference folder
    uint64_t seed = 0;       // 0: from the clock
    bool seedGiven = false;
    int fps = 60;
    std::optional<double> seconds;
    std::string script;      // "-" reads standard input
    std::string screenshot;
    double screenshotAfter = 0;
    int width = 0, height = 0;           // window or headless screen; 0 = default
    std::optional<Rect> safeAreaInsets;  // left, top, right, bottom in pixels (x, y, w, h hold them)
    std::string analyticsLog;            // a second copy of the analytics call log
    // The window (or the headless screen) changes to this size after this many seconds.
    struct Resize {
        int width = 0, height = 0;
        double after = 0;
    };
    std::optional<Resize> resize;
    // The window runs at the battery saver's rate, whatever the settings say.
    bool batterySaver = false;
    // The window runs as if it were in the background, whatever focus it is
    // given (for measuring where no window manager hands the focus around).
    bool unfocused = false;
};

// How many frames a second the window draws: the game's own rate, at most
// 30 with the battery saver, and 10 while the window is in the background
// (without the focus, or minimised), where the game keeps running.
inline constexpr int kBatterySaverFrameRate = 30;
inline constexpr int kBackgroundFrameRate = 10;
int WindowFrameRate(int gameFrameRate, bool batterySaver, bool focused, bool minimised);

// Parses the arguments after the program name; on a bad argument returns
// nothing and sets `error` to one line naming it.
std::optional<LaunchOptions> ParseLaunchOptions(const std::vector<std::string_view>& args, std::string& error);
std::string LaunchUsage();

// The safe area for a screen of this size, given insets from the screen's edges.
Rect SafeAreaFromInsets(int width, int height, const std::optional<Rect>& insets);

// An engine with the game installed and its first scene loaded. `assetsDir`
// and `dataDir` must exist; the game's own StartError or DataError comes out
// of here when the data is wrong.
std::unique_ptr<Engine> CreateGame(const LaunchOptions& options, std::string assetsDir, std::string dataDir,
                                   std::unique_ptr<DateTimeSource> dateTime);

// Before the process ends: waits for the game's last commit. False, with one
// line for the console in `message`, when progress since the last commit that
// reached the disk could not be saved; the front end then exits non-zero.
bool FinishGame(Engine& engine, std::string& message);

}  // namespace slime
