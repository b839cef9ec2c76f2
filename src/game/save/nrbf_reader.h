#pragma once
// Reads SaveData.dat: first the general record grammar of the binary remoting
// stream into a small object graph (ParseNrbf), then the mapping of that graph
// onto the save tree (ReadSaveData), which checks every class name, library,
// member name, member type and member order against the records' layout.
//
// Hostile bytes are expected: the reader never trusts a length before the
// bytes behind it are there, keeps null runs and sparse arrays compact,
// limits the nesting of in-place objects, charges what it builds against a
// budget proportional to the input size, and refuses a record referenced
// twice (which also rules out cycles). It builds only the generic graph and
// the save records. Any fault ends the read with one message that names the
// byte offset and what was expected there.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "game/save/nrbf_format.h"
#include "game/save/save_records.h"

namespace slime {

namespace nrbf {

// One member value or array slot.
struct Slot {
    enum Kind : uint8_t { Null, Primitive, Reference, Inline };
    Kind kind = Null;
    PrimitiveType primitive = PrimitiveType::Null;
    uint64_t bits = 0;  // Primitive: the raw value; Reference: the id; Inline: the node index
    uint32_t offset = 0;  // where the value starts in the stream
};

struct MemberType {
    BinaryType type;
    PrimitiveType primitive = PrimitiveType::Null;
    std::string className = {};
    int32_t libraryId = 0;
};

struct ClassLayout {
    std::string name;
    bool system = false;  // lives in the system library
    int32_t libraryId = 0;
    std::vector<std::string> memberNames;
    std::vector<MemberType> memberTypes;
};

struct Node {
    enum Kind : uint8_t { Class, String, PrimitiveArray, ObjectArray };
    Kind kind = Class;
    int32_t id = 0;
    uint32_t offset = 0;
    uint32_t layout = 0;        // Class: index into Graph::layouts
    std::vector<Slot> slots = {};  // Class: members in order; ObjectArray: the non-null slots
    std::vector<uint32_t> slotIndex = {};  // ObjectArray: the position of each slot
    int32_t length = 0;         // arrays
    MemberType elementType = {BinaryType::Primitive};  // arrays
    std::string text = {};  // String; PrimitiveArray: the raw little-endian elements
};

struct Graph {
    int32_t rootId = 0;
    std::vector<Node> nodes;
    std::vector<ClassLayout> layouts;
    std::unordered_map<int32_t, uint32_t> nodeById;
    std::unordered_map<int32_t, std::string> libraries;
};

struct ParseError {
    size_t offset = 0;
    std::string expected;
    std::string Message() const;  // "offset 12: expected ..."
};

// Parses the whole stream, up to and including its end record.
bool ParseNrbf(std::span<const uint8_t> bytes, Graph& graph, ParseError& error);

}  // namespace nrbf

// Reads a save tree from the bytes of a save file. On failure returns nullopt
// and sets `error` to one line naming the byte offset and what was expected.
std::optional<SaveData> ReadSaveData(std::span<const uint8_t> bytes, std::string* error = nullptr);

}  // namespace slime
