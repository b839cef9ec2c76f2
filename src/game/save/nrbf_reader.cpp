/*
 * Turns a byte stream into a graph of nodes and slots, checking each record as it goes. ParseNrbf
 * empties the graph and runs a Parser, whose loop passes top-level records to ValueRecord; that
 * picks a handler by record code and is called again for nested members and array elements.
 * AddNode files an object once its contents are read, and NodeIndex maps object ids to node
 * numbers. Any fault is thrown as a Failure and becomes a ParseError in ParseNrbf. Member names
 * and other views point into the input bytes, which must therefore outlive the graph.
 */
#include "game/save/nrbf_reader.h"

#include <array>
#include <cstring>

#include "game/save/nrbf_cursor.h"
#include "game/save/save_fields.h"

// The record grammar of the binary remoting stream, into the generic graph.

namespace slime {
namespace nrbf {
namespace {

// In-place objects nest only a level or two in a save file; far deeper means a
// hostile stream that would otherwise exhaust the stack.
constexpr int kMaxNesting = 32;

// A result of 0 means "no fixed size" and callers must test for it: PrimitiveValue reads Char and
// Decimal in its own way, while PrimitiveElements refuses such arrays.
size_t PrimitiveSize(PrimitiveType t) {
    switch (t) {
        case PrimitiveType::Boolean:
        case PrimitiveType::Byte:
        case PrimitiveType::SByte: return 1;
        case PrimitiveType::Int16:
        case PrimitiveType::UInt16: return 2;
        case PrimitiveType::Int32:
        case PrimitiveType::UInt32:
        case PrimitiveType::Single: return 4;
        case PrimitiveType::Int64:
        case PrimitiveType::UInt64:
        case PrimitiveType::Double:
        case PrimitiveType::TimeSpan:
        case PrimitiveType::DateTime: return 8;
        default: return 0;  // Char and Decimal have variable size; Null and String are no primitives
    }
}

// Serves one stream, from construction through a single Parse. The base is private, so the friend
// line is needed for ByteCursor to cast itself to Parser and reach the private Short and
// BadString.
class Parser : ByteCursor<Parser> {
    friend ByteCursor<Parser>;

public:
    // The budget limits what the graph may grow to in relation to the input: a file of 1000 bytes
    // gets 32 * 1000 + 65536 = 97536 bytes. The same file gets a dense id limit of 1000 / 5 + 8 =
    // 208.
    Parser(std::span<const uint8_t> bytes, Graph& graph)
        : ByteCursor(bytes), graph_(graph), budget_(32 * bytes.size() + 65536) {
        // Every object takes at least 5 bytes of the stream.
        graph_.nodeById.Reset(bytes.size() / 5 + 8);
        // Records that bring a layout are far fewer than objects, so a smaller dense table is
        // enough; 1000 bytes give 1000 / 64 + 8 = 23. Higher ids still work, through the map.
        layoutByObject_.Reset(bytes.size() / 64 + 8);
    }

    void Parse() {
        Expect(RecordType::SerializedStreamHeader, "the stream header record (0)");
        graph_.rootId = Int32();
        Int32();  // header id
        // The version pair starts at offset 9, after the record code (1 byte), the root id (4) and
        // the header id (4), and a wrong version is reported there.
        size_t at = pos_;
        int32_t major = Int32();
        int32_t minor = Int32();
        if (major != 1 || minor != 0) Fail(at, "format version 1.0");
        // Offset 1 is where the root id stands, right after the header's record code. The check
        // after the loop reports the same place.
        if (graph_.rootId <= 0) Fail(1, "a positive root object id");
        for (;;) {
            size_t start = pos_;
            auto type = static_cast<RecordType>(Byte());
            if (type == RecordType::MessageEnd) break;
            // The code was only peeked at, to tell the end record from the others. ValueRecord
            // reads it again itself, so the position has to go back.
            pos_ = start;
            switch (type) {
                case RecordType::BinaryLibrary:
                case RecordType::ClassWithId:
                case RecordType::SystemClassWithMembersAndTypes:
                case RecordType::ClassWithMembersAndTypes:
                case RecordType::BinaryObjectString:
                case RecordType::BinaryArray:
                case RecordType::ArraySinglePrimitive:
                case RecordType::ArraySingleObject:
                case RecordType::ArraySingleString: {
                    Slot s = ValueRecord(0);
                    // Needed although the switch has already filtered the codes: ValueRecord reads
                    // past a library record to the one behind it, which may be a reference, a null
                    // or a boxed primitive, and those cannot stand at top level.
                    if (s.kind != Slot::Inline) Fail(start, "an object record");
                    break;
                }
                default: Fail(start, "an object record or the end record (11)");
            }
        }
        // Can be checked only at the end, because the root may be defined anywhere in the stream.
        if (!graph_.nodeById.Find(graph_.rootId)) Fail(1, "a root object that the stream defines");
    }

private:
    // `expected` completes the sentence that ParseError::Message builds, as in "offset 9: expected
    // format version 1.0", so phrase it as a thing, not as a complaint. It must not return, since
    // callers go on as if the check had passed.
    [[noreturn, gnu::cold, gnu::noinline]] void Fail(size_t at, std::string expected) {
        throw Failure{at, std::move(expected)};
    }
    // Reports the current position, which Need has not moved: an empty input gives "offset 0:
    // expected at least 1 more byte(s)".
    [[noreturn, gnu::cold, gnu::noinline]] void FailNeed(size_t n) {
        Fail(pos_, "at least " + std::to_string(n) + " more byte(s)");
    }

    [[noreturn]] void Short(size_t n) { FailNeed(n); }
    [[noreturn]] void BadString(size_t at, const char* expected) { Fail(at, expected); }
    // Charges are never given back, so the budget covers the whole stream and not just the current
    // object. Comparing before subtracting keeps the unsigned value from wrapping. Call it before
    // the allocation it pays for.
    void Charge(size_t n) {
        if (n > budget_) Fail(pos_, "content in proportion to the file size");
        budget_ -= n;
    }
    int32_t Count(const char* what) {
        size_t at = pos_;
        int32_t n = Int32();
        if (n < 0) Fail(at, std::string("a non-negative ") + what);
        return n;
    }
    void Expect(RecordType t, const char* what) {
        size_t at = pos_;
        if (Byte() != static_cast<uint8_t>(t)) Fail(at, what);
    }

    // Returns the raw bits, zero-extended to 64: an Int32 of -1 comes back as 0xFFFFFFFF and a
    // Single as its bit pattern. Whoever uses the value has to narrow or reinterpret it by the
    // primitive type kept beside it.
    uint64_t PrimitiveValue(PrimitiveType t) {
        size_t at = pos_;
        size_t size = PrimitiveSize(t);
        if (size == 0) {
            if (t == PrimitiveType::Char || t == PrimitiveType::Decimal) {
                // Not in a save tree; read past it so the rest can be checked.
                if (t == PrimitiveType::Decimal) {
                    String();
                    return 0;
                }
                uint8_t lead = Byte();
                // The lead byte of a UTF-8 character gives the number of bytes that follow: 0x41
                // none, 0xC3 one, 0xE2 two, 0xF0 three. They are skipped and only the lead byte is
                // returned.
                int extra = lead < 0x80 ? 0 : lead >= 0xf0 ? 3 : lead >= 0xe0 ? 2 : 1;
                Need(extra);
                pos_ += extra;
                return lead;
            }
            Fail(at, "a primitive type code");
        }
        Need(size);
        uint64_t v = 0;
        const uint8_t* p = bytes_.data() + pos_;
        // Fixed-size copies; a copy of variable length costs more than the rest.
        switch (size) {
            case 1: v = *p; break;
            case 2: { uint16_t x; std::memcpy(&x, p, 2); v = x; break; }
            case 4: { uint32_t x; std::memcpy(&x, p, 4); v = x; break; }
            default: std::memcpy(&v, p, 8); break;
        }
        pos_ += size;
        return v;
    }

    PrimitiveType PrimitiveCode() {
        size_t at = pos_;
        uint8_t c = Byte();
        // Code 4 has no entry in PrimitiveType, and 17 and 18 (Null and String) do not describe a
        // stored primitive. Refusing them here means that PrimitiveValue gets only types it can
        // read.
        if (c < 1 || c > 18 || c == 4 || c == 17 || c == 18) Fail(at, "a primitive type code (1-16)");
        return static_cast<PrimitiveType>(c);
    }

    // Reads just the extra data that belongs to a type code; the code itself comes from
    // BinaryTypeCode. They are separate because a class record stores all its codes first and the
    // extra data afterwards. Kinds without extra data consume nothing.
    MemberType TypeInfo(BinaryType type) {
        MemberType m{type};
        switch (type) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray: m.primitive = PrimitiveCode(); break;
            case BinaryType::SystemClass: m.className = String(); break;
            case BinaryType::Class:
                m.className = String();
                m.libraryId = Int32();
                break;
            default: break;
        }
        return m;
    }

    BinaryType BinaryTypeCode() {
        size_t at = pos_;
        uint8_t c = Byte();
        if (c > 7) Fail(at, "a member type code (0-7)");
        return static_cast<BinaryType>(c);
    }

    // Zero is refused but negative ids are accepted, and NodeIndex has a table for them. A
    // MemberReference can name only a positive id.
    int32_t ObjectId() {
        size_t at = pos_;
        int32_t id = Int32();
        if (id == 0) Fail(at, "a non-zero object id");
        if (graph_.nodeById.Find(id)) Fail(at, "a new object id, not " + std::to_string(id) + " again");
        return id;
    }

    // Runs after an object's contents are read, so nested objects get lower node numbers than the
    // object that holds them. `positions` is passed for object arrays only, where nulls are left
    // out and each kept slot needs its element number; a class has one slot per member and needs
    // none.
    uint32_t AddNode(Node node, std::vector<Slot>* slots = nullptr, std::vector<uint32_t>* positions = nullptr) {
        Charge(sizeof(Node) + 16);
        if (slots) {
            Charge(slots->size() * (sizeof(Slot) + sizeof(uint32_t)));
            // The start has to be taken before the insert, while the pool's size is still the
            // index of the first new slot.
            node.firstSlot = static_cast<uint32_t>(graph_.slots.size());
            node.slotCount = static_cast<uint32_t>(slots->size());
            graph_.slots.insert(graph_.slots.end(), slots->begin(), slots->end());
            if (positions) {
                node.firstPosition = static_cast<uint32_t>(graph_.positions.size());
                graph_.positions.insert(graph_.positions.end(), positions->begin(), positions->end());
            }
        }
        auto index = static_cast<uint32_t>(graph_.nodes.size());
        graph_.nodeById.Add(node.id, index);
        graph_.nodes.push_back(node);
        return index;
    }

    // Slots are gathered per nesting level and moved to the graph's pool when
    // their object is complete, so an object's slots stay together.
    std::vector<Slot>& Scratch(int depth) {
        // Clearing here means that the next object at this depth overwrites the last one, so a
        // handler must pass its slots to AddNode before it returns. Nested values use deeper
        // entries and leave this one alone.
        auto& s = scratch_[static_cast<size_t>(depth)];
        s.clear();
        return s;
    }
    std::vector<uint32_t>& ScratchPositions(int depth) {
        auto& s = scratchPositions_[static_cast<size_t>(depth)];
        s.clear();
        return s;
    }

    void CheckLibrary(size_t at, int32_t id) {
        if (!graph_.libraries.contains(id)) Fail(at, "a library id defined before, not " + std::to_string(id));
    }

    // A record that stands for a value: an object, a reference, a null or a
    // boxed primitive. `nulls` receives the count of a null run.
    Slot ValueRecord(int depth, int32_t* nulls = nullptr) {
        // Members and array elements are read at depth + 1, so depth 33 is the first to fail. The
        // test also comes before any handler uses the depth as an index into the scratch arrays.
        if (depth > kMaxNesting) Fail(pos_, "objects nested at most " + std::to_string(kMaxNesting) + " deep");
        for (;;) {
            size_t start = pos_;
            uint8_t code = Byte();
            Slot slot{.offset = static_cast<uint32_t>(start)};
            switch (static_cast<RecordType>(code)) {
                case RecordType::BinaryLibrary: {
                    size_t at = pos_;
                    int32_t id = Int32();
                    if (id <= 0 || graph_.libraries.contains(id)) Fail(at, "a new positive library id");
                    graph_.libraries.emplace(id, String());
                    // A library record is no value by itself; the loop goes on to the record
                    // behind it. This is the one case that repeats the loop.
                    continue;
                }
                case RecordType::ObjectNull: return slot;
                case RecordType::ObjectNullMultiple256:
                case RecordType::ObjectNullMultiple: {
                    size_t at = pos_;
                    // Record 13 stores its count in one byte and record 14 in four.
                    int32_t n = code == 13 ? Byte() : Int32();
                    // Only ObjectElements passes `nulls`. A class member is exactly one slot, so a
                    // run of nulls there would shift the members after it.
                    if (!nulls) Fail(start, "a value, not a run of nulls");
                    if (n < 1) Fail(at, "a null count of at least 1");
                    *nulls = n;
                    return slot;
                }
                case RecordType::MemberReference: {
                    size_t at = pos_;
                    int32_t id = Int32();
                    if (id <= 0) Fail(at, "a positive object id");
                    slot.kind = Slot::Reference;
                    // The object id is kept unresolved, because the object may come later in the
                    // stream. It has to be looked up in nodeById once parsing is done.
                    slot.bits = static_cast<uint32_t>(id);
                    return slot;
                }
                case RecordType::MemberPrimitiveTyped: {
                    slot.primitive = PrimitiveCode();
                    slot.kind = Slot::Primitive;
                    slot.bits = PrimitiveValue(slot.primitive);
                    return slot;
                }
                case RecordType::BinaryObjectString: {
                    Node n{.kind = Node::String, .offset = slot.offset};
                    n.id = ObjectId();
                    n.text = String();
                    return Inline(slot, AddNode(std::move(n)));
                }
                case RecordType::ClassWithId: return Inline(slot, ClassWithId(start, depth));
                case RecordType::SystemClassWithMembersAndTypes:
                // Code 4 marks a system class, whose record ends without a library id.
                case RecordType::ClassWithMembersAndTypes: return Inline(slot, ClassWithTypes(start, code == 4, depth));
                case RecordType::ArraySinglePrimitive: {
                    Node n{.kind = Node::PrimitiveArray, .offset = slot.offset};
                    n.id = ObjectId();
                    n.length = Count("array length");
                    n.elementType = {BinaryType::Primitive, PrimitiveCode()};
                    PrimitiveElements(n);
                    return Inline(slot, AddNode(std::move(n)));
                }
                case RecordType::ArraySingleObject:
                case RecordType::ArraySingleString: {
                    Node n{.kind = Node::ObjectArray, .offset = slot.offset};
                    n.id = ObjectId();
                    n.length = Count("array length");
                    n.elementType = {code == 16 ? BinaryType::Object : BinaryType::String};
                    auto& slots = Scratch(depth);
                    auto& positions = ScratchPositions(depth);
                    ObjectElements(n, slots, positions, depth);
                    return Inline(slot, AddNode(n, &slots, &positions));
                }
                case RecordType::BinaryArray: return Inline(slot, BinaryArray(slot.offset, depth));
                default:
                    Fail(start, "a value record (object, reference, null, string or array)");
            }
        }
    }

    // For an inline slot, `bits` is a node number, whereas for a reference it is an object id. The
    // slot's kind must be checked before `bits` is used.
    static Slot Inline(Slot slot, uint32_t node) {
        slot.kind = Slot::Inline;
        slot.bits = node;
        return slot;
    }

    // Elements are not decoded: the node's text covers their raw bytes, so three Int32 values are
    // a view of 12 bytes. Both callers have just read the element type code, which is why a bad
    // one is reported at pos_ - 1.
    void PrimitiveElements(Node& n) {
        size_t size = PrimitiveSize(n.elementType.primitive);
        if (size == 0) Fail(pos_ - 1, "an array of fixed-size primitives");
        // Checked against the bytes left before anything is allocated.
        if (static_cast<uint64_t>(n.length) * size > bytes_.size() - pos_)
            Fail(pos_, std::to_string(n.length) + " array elements of " + std::to_string(size) + " byte(s)");
        size_t total = static_cast<size_t>(n.length) * size;
        n.text = std::string_view(reinterpret_cast<const char*>(bytes_.data() + pos_), total);
        pos_ += total;
    }

    // Fills only the elements that are not null and notes where each belongs. An array of 5
    // holding a reference, a run of three nulls and another reference gives two slots with
    // positions 0 and 4. Nulls take no memory, so a huge length covered by one short null run
    // allocates nothing for them.
    void ObjectElements(Node& n, std::vector<Slot>& slots, std::vector<uint32_t>& positions, int depth) {
        int64_t filled = 0;
        while (filled < n.length) {
            int32_t nulls = 0;
            Slot s = ValueRecord(depth + 1, &nulls);
            // Set only by a run record. A single null leaves it at 0, adds no slot and counts as
            // one element below.
            if (nulls > 0) {
                if (nulls > n.length - filled) Fail(s.offset, "a null run within the array's length");
                filled += nulls;
                continue;
            }
            if (s.kind != Slot::Null) {
                Charge(sizeof(Slot));
                slots.push_back(s);
                positions.push_back(static_cast<uint32_t>(filled));
            }
            ++filled;
        }
    }

    // Arrays of several dimensions are flattened: 2 by 3 becomes a length of 6, with positions
    // counted in stream order. The shape, the separate lengths and the lower bounds are read but
    // not kept.
    uint32_t BinaryArray(uint32_t start, int depth) {
        Node n{.kind = Node::ObjectArray, .offset = start};
        n.id = ObjectId();
        size_t at = pos_;
        uint8_t arrayType = Byte();
        if (arrayType > 5) Fail(at, "an array shape code (0-5)");
        at = pos_;
        int32_t rank = Int32();
        if (rank < 1 || rank > 32) Fail(at, "an array rank of 1 to 32");
        int64_t total = 1;
        for (int i = 0; i < rank; ++i) {
            int64_t len = Count("array length");
            // Cannot overflow 64 bits, since both factors are at most 2^31 - 1: the running total
            // is checked after each step. The fault offset, pos_ - 4, is the length just read.
            total *= len;
            if (total > INT32_MAX) Fail(pos_ - 4, "an array of fewer than 2^31 elements");
        }
        if (arrayType >= 3) {
            for (int i = 0; i < rank; ++i) Int32();  // lower bounds
        }
        n.length = static_cast<int32_t>(total);
        n.elementType = TypeInfo(BinaryTypeCode());
        if (n.elementType.type == BinaryType::Class) CheckLibrary(pos_ - 4, n.elementType.libraryId);
        if (n.elementType.type == BinaryType::Primitive) {
            n.kind = Node::PrimitiveArray;
            PrimitiveElements(n);
            return AddNode(n);
        }
        auto& slots = Scratch(depth);
        auto& positions = ScratchPositions(depth);
        ObjectElements(n, slots, positions, depth);
        return AddNode(n, &slots, &positions);
    }

    // An object that borrows its class layout. The second number is the id of the object whose
    // record brought the layout, not a layout number: if object 5 was stored with its layout,
    // object 9 can name 5 and store only its values.
    uint32_t ClassWithId(size_t start, int depth) {
        Node n{.kind = Node::Class, .offset = static_cast<uint32_t>(start)};
        n.id = ObjectId();
        size_t at = pos_;
        int32_t meta = Int32();
        auto layout = layoutByObject_.Find(meta);
        if (!layout) Fail(at, "the id of an earlier object with a class layout, not " + std::to_string(meta));
        n.layout = *layout;
        auto& slots = Scratch(depth);
        Members(n, slots, depth);
        return AddNode(n, &slots);
    }

    uint32_t ClassWithTypes(size_t start, bool system, int depth) {
        Node n{.kind = Node::Class, .offset = static_cast<uint32_t>(start)};
        n.id = ObjectId();
        ClassLayout layout;
        layout.system = system;
        layout.name = String();
        int32_t count = Count("member count");
        // Every member costs at least a name byte and a type byte.
        Need(static_cast<size_t>(count) * 2);
        Charge(static_cast<size_t>(count) * (sizeof(std::string_view) + sizeof(MemberType)));
        for (int32_t i = 0; i < count; ++i) layout.memberNames.push_back(String());
        std::vector<BinaryType> types;
        for (int32_t i = 0; i < count; ++i) types.push_back(BinaryTypeCode());
        for (int32_t i = 0; i < count; ++i) {
            layout.memberTypes.push_back(TypeInfo(types[i]));
            // The library id is the last thing TypeInfo reads for a class type, so it starts 4
            // bytes back.
            if (types[i] == BinaryType::Class) CheckLibrary(pos_ - 4, layout.memberTypes.back().libraryId);
        }
        if (!system) {
            size_t at = pos_;
            layout.libraryId = Int32();
            CheckLibrary(at, layout.libraryId);
        }
        n.layout = static_cast<uint32_t>(graph_.layouts.size());
        graph_.layouts.push_back(std::move(layout));
        // Registered before the members are read, because an object nested inside this one may be
        // of the same class and refer back to this id for its layout.
        layoutByObject_.Add(n.id, n.layout);
        auto& slots = Scratch(depth);
        Members(n, slots, depth);
        return AddNode(n, &slots);
    }

    // Adds one slot per member in layout order, nulls included, so slot i belongs to
    // memberNames[i]. A primitive stands in the stream as bare bytes without a record code, as its
    // type is known from the layout; any other member is a full record.
    void Members(Node& n, std::vector<Slot>& slots, int depth) {
        const ClassLayout& layout = graph_.layouts[n.layout];
        Charge(layout.memberTypes.size() * sizeof(Slot));
        for (const MemberType& m : layout.memberTypes) {
            Slot s{.offset = static_cast<uint32_t>(pos_)};
            if (m.type == BinaryType::Primitive) {
                s.kind = Slot::Primitive;
                s.primitive = m.primitive;
                s.bits = PrimitiveValue(m.primitive);
            } else {
                s = ValueRecord(depth + 1);
            }
            slots.push_back(s);
        }
    }

    Graph& graph_;
    size_t budget_;
    NodeIndex layoutByObject_;  // object id to the layout its record brought
    // Kept per thread: a fresh set per file would be allocated and grown anew
    // each time, which costs more than the whole parse.
    static thread_local std::array<std::vector<Slot>, kMaxNesting + 2> scratch_;
    // Depths 0 to 32 can ask for an entry, which the kMaxNesting + 2 = 34 entries cover.
    static thread_local std::array<std::vector<uint32_t>, kMaxNesting + 2> scratchPositions_;
};

thread_local std::array<std::vector<Slot>, kMaxNesting + 2> Parser::scratch_;
thread_local std::array<std::vector<uint32_t>, kMaxNesting + 2> Parser::scratchPositions_;

}  // namespace

// Must run before a new stream is indexed. It also fixes the limit that Add and Find both use to
// choose between table and map, so the two agree on where an id lives.
void NodeIndex::Reset(size_t denseLimit) {
    // Clearing only what the last file set keeps a reused index cheap.
    for (int32_t id : used_) (id < 0 ? negative_[static_cast<size_t>(-static_cast<int64_t>(id))] : positive_[static_cast<size_t>(id)]) = 0;
    used_.clear();
    if (positive_.size() < denseLimit) {
        positive_.resize(denseLimit);
        negative_.resize(denseLimit);
    }
    // The tables may be larger from an earlier file; ids beyond this file's
    // limit still go to the map, so the memory used follows this file.
    limit_ = denseLimit;
    sparse_.clear();
}

// Tables hold node + 1, leaving 0 to mean "empty": node 0 is stored as 1. With a limit of 208, id
// 207 goes into the table, 208 into the map and -5 into negative_[5]. A repeated id returns false
// and keeps the first node.
bool NodeIndex::Add(int32_t id, uint32_t node) {
    // Widened before negating, because the lowest int32 has no positive counterpart in 32 bits.
    int64_t magnitude = id < 0 ? -static_cast<int64_t>(id) : id;
    auto& dense = id < 0 ? negative_ : positive_;
    if (static_cast<uint64_t>(magnitude) < limit_) {
        if (dense[static_cast<size_t>(magnitude)] != 0) return false;
        dense[static_cast<size_t>(magnitude)] = node + 1;
        used_.push_back(id);
        return true;
    }
    return sparse_.emplace(id, node).second;
}

std::optional<uint32_t> NodeIndex::Find(int32_t id) const {
    int64_t magnitude = id < 0 ? -static_cast<int64_t>(id) : id;
    const auto& dense = id < 0 ? negative_ : positive_;
    if (static_cast<uint64_t>(magnitude) < limit_) {
        uint32_t v = dense[static_cast<size_t>(magnitude)];
        if (v == 0) return std::nullopt;
        return v - 1;
    }
    auto it = sparse_.find(id);
    if (it == sparse_.end()) return std::nullopt;
    return it->second;
}

std::string ParseError::Message() const { return "offset " + std::to_string(offset) + ": expected " + expected; }

// The graph is meaningful only when this returns true; after a fault it holds whatever was read up
// to there. nodeById is not emptied here but by the Parser's constructor.
bool ParseNrbf(std::span<const uint8_t> bytes, Graph& graph, ParseError& error) {
    // Cleared, not replaced: a graph reused for the next file keeps its storage.
    graph.rootId = 0;
    graph.nodes.clear();
    graph.slots.clear();
    graph.positions.clear();
    graph.layouts.clear();
    graph.libraries.clear();
    // Offsets are stored in 32 bits throughout the graph, so a larger input could not be
    // addressed.
    if (bytes.size() > UINT32_MAX) {
        error = {0, "a file smaller than 4 GiB"};
        return false;
    }
    try {
        // Only a Failure is turned into an error result. Other exceptions, such as running out of
        // memory, pass on to the caller.
        Parser(bytes, graph).Parse();
        return true;
    } catch (const Failure& f) {
        error = {f.offset, f.expected};
        return false;
    }
}

}  // namespace nrbf

}  // namespace slime
