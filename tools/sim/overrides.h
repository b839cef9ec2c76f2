#pragma once
// Designer's data overrides, "FILE.KEY=VALUE":
//   FILE.a.b.c=V    the value at a/b/c of the data file assets/FILE.json
//   save.a.b=V      the new game's save record, in the save tree's JSON form
// KEY steps through objects by name and through arrays by index; VALUE is
// JSON (a number, true, "text") or, failing that, taken as a string. The key
// must already exist, and the new value must have the old one's JSON type, so
// a typing slip stops the run with one message instead of going unnoticed.

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace slime::sim {

struct Override {
    std::string text;  // as the designer wrote it
    std::string file;  // data file name, or "save"
    std::vector<std::string> key;
    nlohmann::ordered_json value;
};

// Splits "FILE.KEY=VALUE"; nothing (and `error`) when it has no such shape.
std::optional<Override> ParseOverride(const std::string& text, std::string& error);

// Patches `json` at the override's key; false with `error` naming the file
// and key when the key is missing or the value's type differs.
bool ApplyOverride(const Override& o, nlohmann::ordered_json& json, const std::string& fileName, std::string& error);

// A copy of the assets folder in `into` with every data-file override
// applied, or `error` for the first one that does not fit.
bool WritePatchedAssets(const std::string& assetsDir, const std::vector<Override>& overrides, const std::string& into,
                        std::string& error);

}  // namespace slime::sim
