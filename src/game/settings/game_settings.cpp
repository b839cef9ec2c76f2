/*
 * Turns the player's settings into JSON text and back, and reads or writes them as a file. A
 * missing or mistyped value keeps its default, and a file that cannot be used gives a full set of
 * defaults, so ReadSettingsFile has settings to return in either case. The keys and words that
 * WriteSettingsText puts out must stay the ones ParseSettings looks for.
 */
#include "game/settings/game_settings.h"

#include <nlohmann/json.hpp>
#include <string>
#include <system_error>
#include <vector>

#include "game/save/save_file.h"

namespace slime {

namespace {

// A wrong type counts as absent: "sound": 1 leaves the field as it was.
void Flag(const nlohmann::json& object, const char* key, bool& field) {
    auto it = object.find(key);
    if (it != object.end() && it->is_boolean()) field = it->get<bool>();
}

}  // namespace

std::optional<GameSettings> ParseSettings(std::string_view text, std::string* error) {
    // The last argument turns exceptions off; bad text, an empty one included, gives a discarded
    // value instead.
    nlohmann::json json = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        if (error) *error = json.is_discarded() ? "not JSON" : "not a JSON object";
        return std::nullopt;
    }
    GameSettings settings;
    Flag(json, "sound", settings.sound);
    Flag(json, "music", settings.music);
    Flag(json, "reduceMotion", settings.reduceMotion);
    Flag(json, "batterySaver", settings.batterySaver);
    // Any other word keeps the default notation.
    if (auto it = json.find("notation"); it != json.end() && it->is_string()) {
        if (*it == "scientific") settings.notation = TypeNotation::Scientific;
        else if (*it == "letters") settings.notation = TypeNotation::Letters;
    }
    return settings;
}

std::string WriteSettingsText(const GameSettings& s) {
    // ordered_json keeps the keys in the order set here; plain json would sort them.
    nlohmann::ordered_json json;
    json["sound"] = s.sound;
    json["music"] = s.music;
    json["reduceMotion"] = s.reduceMotion;
    json["notation"] = s.notation == TypeNotation::Scientific ? "scientific" : "letters";
    json["batterySaver"] = s.batterySaver;
    return json.dump(2) + "\n";
}

GameSettings ReadSettingsFile(const std::filesystem::path& path, std::string* log) {
    std::error_code ec;
    // Having no file is not a fault, so nothing is logged.
    if (!std::filesystem::exists(path, ec)) return {};
    auto fail = [&](const std::string& why) {
        if (log) *log = "the settings file " + path.filename().string() + " cannot be used (" + why + "); using the defaults";
        return GameSettings{};
    };
    auto size = std::filesystem::file_size(path, ec);
    if (ec) return fail(ec.message());
    // Checked before the read, so that an oversized file is not loaded into memory first.
    if (size > kMaxSettingsFileBytes) return fail("too large");
    std::string error;
    auto bytes = ReadWholeFile(path, &error);
    if (!bytes) return fail(error);
    // The view borrows from bytes, which must outlive the parse.
    auto settings = ParseSettings(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), &error);
    if (!settings) return fail(error);
    return *settings;
}

bool WriteSettingsFile(const std::filesystem::path& path, const GameSettings& settings, std::string* error) {
    std::string text = WriteSettingsText(settings);
    std::vector<uint8_t> bytes(text.begin(), text.end());
    return WriteFileAtomically(path, bytes, error);
}

}  // namespace slime
