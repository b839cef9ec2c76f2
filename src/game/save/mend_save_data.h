#pragma once
// Values that no game reaches, mended when a save is loaded.
//
// A damaged or edited file may hold a negative gold balance, price, stock,
// capacity or rate, a level below 1 or a negative count. The game never
// produces them, and taken as they stand they do harm: a negative farm price
// makes buying a farm add gold, a negative rate shows "-2905/s". Each such
// value is mended to the nearest one a game can hold (0 for amounts and
// counts, 1 for levels) and named in one line. Nothing else in the tree is
// touched, and no file is refused for these values.

#include <cstddef>
#include <string>
#include <vector>

#include "game/save/save_records.h"

namespace slime {

// Mends `data` in place; one line per value mended, e.g.
// "farm 2 levelFarm -3 reads as 1".
std::vector<std::string> MendSaveData(SaveData& data);

// The bytes that the tree's amounts take in a save file (4 a stored word,
// every amount counted where it stands).
size_t AmountBytes(const SaveData& data);

}  // namespace slime
