#pragma once
// Reads SaveData.dat: first the general record grammar of the binary remoting
// stream into a small object graph (ParseNrbf), then the mapping of that graph
// onto the save tree (ReadSaveData), which checks every class name, library,
// member name, member type and member order against the records' layout.
// The parser is nrbf_reader.cpp, the mapping save_graph_decoder.cpp, and the
// direct road tried first save_direct_reader.cpp; all read through one byte
// cursor (nrbf_cursor.h) and one list of each record's members
// (save_fields.h).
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
#include <string_view>
#include <unordered_map>
#include <vector>

#include "game/save/nrbf_format.h"
#include "game/save/save_records.h"

namespace slime {

namespace nrbf {

// One member value or array slot.
// Sixteen bytes, so that it travels in registers.
struct Slot {
    enum Kind : uint8_t { Null, Primitive, Reference, Inline };
    Kind kind = Null;
    PrimitiveType primitive = PrimitiveType::Null;
    uint32_t offset = 0;  // where the value starts in the stream
    uint64_t bits = 0;    // Primitive: the raw value; Reference: the id; Inline: the node index
};

// Names and texts are views into the parsed bytes, which must outlive the graph.
struct MemberType {
    BinaryType type = BinaryType::Primitive;
    PrimitiveType primitive = PrimitiveType::Null;
    std::string_view className = {};
    int32_t libraryId = 0;
};

struct ClassLayout {
    std::string_view name;
    bool system = false;  // lives in the system library
    int32_t libraryId = 0;
    std::vector<std::string_view> memberNames;
    std::vector<MemberType> memberTypes;
};

struct Node {
    enum Kind : uint8_t { Class, String, PrimitiveArray, ObjectArray };
    Kind kind = Class;
    int32_t id = 0;
    uint32_t offset = 0;
    uint32_t layout = 0;     // Class: index into Graph::layouts
    uint32_t firstSlot = 0;  // Class: its members in order; ObjectArray: its non-null slots
    uint32_t slotCount = 0;
    uint32_t firstPosition = 0;  // ObjectArray: Graph::positions from here on gives each slot's index
    int32_t length = 0;      // arrays
    MemberType elementType = {};  // arrays
    std::string_view text = {};  // String; PrimitiveArray: the raw little-endian elements
};

// Object ids to node indexes. The reference serializer numbers objects densely
// from 1 (and by-value objects from -1 down), so small ids live in flat
// tables; any others in a map.
class NodeIndex {
public:
    void Reset(size_t denseLimit);
    // False when the id is taken already.
    bool Add(int32_t id, uint32_t node);
    std::optional<uint32_t> Find(int32_t id) const;

private:
    std::vector<uint32_t> positive_, negative_;  // node + 1; 0 is free
    std::vector<int32_t> used_;  // the dense entries set, to clear just those
    size_t limit_ = 0;
    std::unordered_map<int32_t, uint32_t> sparse_;
};

struct Graph {
    int32_t rootId = 0;
    std::vector<Node> nodes;
    std::vector<Slot> slots;
    std::vector<uint32_t> positions;  // the indexes of object arrays' non-null slots
    std::vector<ClassLayout> layouts;
    NodeIndex nodeById;
    std::unordered_map<int32_t, std::string_view> libraries;

    const Slot& SlotOf(const Node& n, size_t i) const { return slots[n.firstSlot + i]; }
};

struct ParseError {
    size_t offset = 0;
    std::string expected;
    std::string Message() const;  // "offset 12: expected ..."
};

// Parses the whole stream, up to and including its end record. The graph
// refers into `bytes`.
bool ParseNrbf(std::span<const uint8_t> bytes, Graph& graph, ParseError& error);

}  // namespace nrbf

// Reads a save tree from the bytes of a save file. On failure returns nullopt
// and sets `error` to one line naming the byte offset and what was expected.
std::optional<SaveData> ReadSaveData(std::span<const uint8_t> bytes, std::string* error = nullptr);

// The same read through the generic graph alone. ReadSaveData first tries a
// direct road for files of our classes in the usual record order (whoever
// wrote them, strings shared or each stored on its own) and falls back to this for
// anything else; the two always agree, which the tests check.
std::optional<SaveData> ReadSaveDataThroughGraph(std::span<const uint8_t> bytes, std::string* error = nullptr);

}  // namespace slime
