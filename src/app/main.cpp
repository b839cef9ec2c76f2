// slimemine: reads the command line, finds the assets and the data folder,
// and runs the game headless or in a window.

#include <SDL.h>
#include <SDL_ttf.h>

#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "app/front_ends.h"
#include "driver/launch.h"
#include "engine/resources.h"

namespace {

// The data folder: the one asked for (made if missing), else the platform's preference folder.
bool DataDirectory(const slime::LaunchOptions& options, std::string& dir, std::string& error) {
    if (!options.dataDir.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(options.dataDir, ec);
        if (ec || !std::filesystem::is_directory(options.dataDir)) {
            error = "cannot make the data folder " + options.dataDir + (ec ? ": " + ec.message() : "");
            return false;
        }
        dir = options.dataDir;
        return true;
    }
    char* pref = SDL_GetPrefPath("SlimeMine", "SlimeMine");
    if (!pref) {
        error = std::string("no folder for the saved game: ") + SDL_GetError() + " (use --data-dir DIR)";
        return false;
    }
    dir = pref;
    SDL_free(pref);
    return true;
}

}  // namespace

int main(int argc, char* argv[]) {
    std::vector<std::string_view> args(argv + 1, argv + argc);
    std::string error;
    auto options = slime::ParseLaunchOptions(args, error);
    if (!options) {
        std::cerr << "slimemine: " << error << "\n" << slime::LaunchUsage() << std::endl;
        return 2;
    }
    if (!options->headless && !options->script.empty()) {
        std::cerr << "slimemine: --script runs only with --headless\n" << slime::LaunchUsage() << std::endl;
        return 2;
    }
    std::string assetsDir = slime::FindAssetsDirectory(argc > 0 ? argv[0] : "slimemine");
    std::string dataDir;
    if (!DataDirectory(*options, dataDir, error)) {
        std::cerr << "slimemine: " << error << std::endl;
        return 1;
    }
    // No subsystem yet: the window starts video itself, and headless needs none.
    // Only the window needs the font library from the start; a headless
    // screenshot starts it when it draws.
    if (SDL_Init(0) != 0 || (!options->headless && TTF_Init() != 0)) {
        std::cerr << "slimemine: cannot start SDL: " << SDL_GetError() << std::endl;
        return 1;
    }
    int code;
    try {
        code = options->headless ? slime::RunHeadless(*options, assetsDir, dataDir)
                                 : slime::RunWindow(*options, assetsDir, dataDir);
    } catch (const std::exception& e) {
        std::cerr << "slimemine: " << e.what() << std::endl;
        code = 1;
    }
    TTF_Quit();
    SDL_Quit();
    return code;
}
