#pragma once
// The save tree as JSON, for the save tool, support and tests. One object per
// record, keys are the members' stored names in stored order (the records'
// field lists, save_fields.h, which this mapping walks). bool and int32 are
// JSON booleans and integers; a float is the shortest number that reads back
// to the same single-precision value ("NaN", "Infinity" and "-Infinity" as
// strings, which JSON has no number for); a string is a string or null; an
// amount is a string of decimal digits with "-" when negative; an enumeration
// is its member name, or the integer when no member has that value; a date is
// {"ticks": the low 62 bits, "kind": "Unspecified" | "Utc" | "Local"}; a list
// is the array of its elements.
//
// Reading accepts exactly that shape: every field present, no others, each of
// its type and range; the first fault stops it with one message naming the
// JSON path ("/farmSaveDatas/2/levelFarm: expected an integer").

#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "game/save/save_records.h"

namespace slime {

nlohmann::ordered_json SaveDataToJson(const SaveData& data);
// One record of the tree in the same form.
nlohmann::ordered_json BarrierToJson(const Barrier& barrier);
std::optional<SaveData> SaveDataFromJson(const nlohmann::ordered_json& json, std::string* error = nullptr);

// The JSON text of a tree, two-space indented and ending in a newline.
std::string SaveDataToJsonText(const SaveData& data);
// Parses JSON text (syntax errors are reported with their byte position).
std::optional<SaveData> SaveDataFromJsonText(const std::string& text, std::string* error = nullptr);

}  // namespace slime
