#pragma once
// Writes a SaveData tree as the binary remoting stream that SaveData.dat holds.
//
// The writer follows the reference serializer's own walk, so that the bytes
// equal what it writes for the same tree: objects are numbered in the order in
// which they are first met, by-value objects (amounts, enumerations) are
// written in place under negative ids, referenced objects are queued and
// written breadth first, a class's layout is written once and then referred
// to, and runs of null array slots are folded.
//
// Lists keep the stored form of a growing .NET list: the item array's length
// is the capacity that list would have after its elements were added one by
// one from empty (0, then 4, 8, 16, ...), or, for a vector whose capacity is
// larger (a list that was emptied, or one read from a file), that growth
// applied to the vector's capacity. The change counter is the element count,
// which is what a list that only ever grew has. Lists that never held an
// element share one empty item array per element class, as .NET's do. Equal
// strings are written once and referred to after that. Amounts never share a
// digit array.

#include <cstdint>
#include <vector>

#include "game/save/save_records.h"

namespace slime {

std::vector<uint8_t> WriteSaveData(const SaveData& data);
// The same bytes, with room made at first for about `expectedBytes` (the
// size of the last tree written, say) rather than for a large tree: the
// room is cleared, and on fresh memory each page of it is a fault.
std::vector<uint8_t> WriteSaveData(const SaveData& data, size_t expectedBytes);

// The length of the item array that a list of `count` elements and vector
// capacity `capacity` is stored with.
int32_t StoredListCapacity(size_t count, size_t capacity);

}  // namespace slime
