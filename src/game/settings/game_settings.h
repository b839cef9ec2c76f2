#pragma once
// The player's settings: sound, music, reduced motion, how amounts are written
// and the battery saver. They live in their own small file in the data folder
// ("Settings.json"), apart from the save, so a broken settings file never
// touches the progress and a broken save never loses the settings.
//
// Reading is as careful as the save's: a missing file gives the defaults
// silently; an unreadable, oversized or malformed one gives the defaults and
// one log line, and is rewritten on the next change. Unknown keys are kept
// out; a key of the wrong type falls back to its default alone.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace slime {

// How amounts are written: the game's letters (1.5k, 12.3m, 1ka) or
// scientific (1.23e15) from a million on.
enum class TypeNotation { Letters = 0, Scientific = 1 };

struct GameSettings {
    bool sound = true;
    bool music = true;
    bool reduceMotion = false;
    TypeNotation notation = TypeNotation::Letters;
    // Fewer frames while nothing moves; the app loop reads it.
    bool batterySaver = false;

    bool operator==(const GameSettings&) const = default;
};

inline constexpr const char* kSettingsFileName = "Settings.json";
// A settings file is a few dozen bytes; anything this big is not one.
inline constexpr std::uintmax_t kMaxSettingsFileBytes = 64 * 1024;

// The settings in `text`; nothing when it is not a JSON object (`error` says why).
std::optional<GameSettings> ParseSettings(std::string_view text, std::string* error = nullptr);
std::string WriteSettingsText(const GameSettings& settings);

// Reads `path`; on any failure but a missing file `log` gets one line naming the file.
GameSettings ReadSettingsFile(const std::filesystem::path& path, std::string* log = nullptr);
// Replaces the file in one step (a crash leaves the old or the new one).
bool WriteSettingsFile(const std::filesystem::path& path, const GameSettings& settings, std::string* error = nullptr);

}  // namespace slime
