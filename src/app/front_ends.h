#pragma once
// The two ways to run the game: headless (no window, from a script or for a
// number of seconds) and in an SDL window. Both return the process exit code
// and let the game's own errors (StartError, DataError) pass to main, which
// prints them as one line.

#include <string>

#include "driver/launch.h"

namespace slime {

int RunHeadless(const LaunchOptions& options, const std::string& assetsDir, const std::string& dataDir);
int RunWindow(const LaunchOptions& options, const std::string& assetsDir, const std::string& dataDir);

}  // namespace slime
