#pragma once
// The save as one line of text, for a player to carry a game to another device
// or keep it somewhere safe: copy it out, paste it back.
//
//   SlimeMine:1:z:20713:5d41402a:eJzt...
//   ^game     ^form of the text
//               ^ z: the save file deflated, r: the bytes as they are
//                 ^ the save file's length in bytes
//                       ^ CRC-32 of everything before it, then the payload
//                                ^ the bytes, base64 with the URL alphabet,
//                                  no padding
//
// The payload is the save file's own bytes, deflated when that makes the text
// shorter. Whitespace anywhere is ignored, so a text that a chat program
// wrapped or indented still reads. Reading is as strict as reading the save
// file: an unknown prefix or form, a wrong length, a wrong checksum, a cut,
// bytes that are no save, or a save of another version each give one message
// and no tree. The base64 must be in its one canonical spelling, so that every
// changed character changes the payload and fails the checksum; zlib's own
// check and the stated length then guard the inflated bytes.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/save/save_records.h"

namespace slime {

inline constexpr int kSaveTextForm = 1;
inline constexpr std::string_view kSaveTextPrefix = "SlimeMine:";

// The text of the save file's bytes.
std::string ExportSaveText(std::span<const uint8_t> saveBytes);

struct ImportedSave {
    std::vector<uint8_t> bytes;  // the save file, as it was exported
    SaveData tree;
};

// Reads a text back; on any fault returns nothing and sets `error` to one
// sentence a player can read.
std::optional<ImportedSave> ImportSaveText(std::string_view text, std::string* error = nullptr);

}  // namespace slime
