#include "game/save/nrbf_reader.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "game/save/nrbf_schema.h"

namespace slime {
namespace nrbf {
namespace {

struct Failure {
    size_t offset;
    std::string expected;
};

// In-place objects nest only a level or two in a save file; far deeper means a
// hostile stream that would otherwise exhaust the stack.
constexpr int kMaxNesting = 32;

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

class Parser {
public:
    Parser(std::span<const uint8_t> bytes, Graph& graph)
        : bytes_(bytes), graph_(graph), budget_(32 * bytes.size() + 65536) {
        // Every object takes at least 5 bytes of the stream.
        graph_.nodeById.Reset(bytes.size() / 5 + 8);
        layoutByObject_.Reset(bytes.size() / 64 + 8);
    }

    void Parse() {
        Expect(RecordType::SerializedStreamHeader, "the stream header record (0)");
        graph_.rootId = Int32();
        Int32();  // header id
        size_t at = pos_;
        int32_t major = Int32();
        int32_t minor = Int32();
        if (major != 1 || minor != 0) Fail(at, "format version 1.0");
        if (graph_.rootId <= 0) Fail(1, "a positive root object id");
        for (;;) {
            size_t start = pos_;
            auto type = static_cast<RecordType>(Byte());
            if (type == RecordType::MessageEnd) break;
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
                    if (s.kind != Slot::Inline) Fail(start, "an object record");
                    break;
                }
                default: Fail(start, "an object record or the end record (11)");
            }
        }
        if (!graph_.nodeById.Find(graph_.rootId)) Fail(1, "a root object that the stream defines");
    }

private:
    [[noreturn, gnu::cold, gnu::noinline]] void Fail(size_t at, std::string expected) {
        throw Failure{at, std::move(expected)};
    }
    [[noreturn, gnu::cold, gnu::noinline]] void FailNeed(size_t n) {
        Fail(pos_, "at least " + std::to_string(n) + " more byte(s)");
    }

    void Need(size_t n) {
        if (bytes_.size() - pos_ < n) [[unlikely]] FailNeed(n);
    }
    void Charge(size_t n) {
        if (n > budget_) Fail(pos_, "content in proportion to the file size");
        budget_ -= n;
    }
    uint8_t Byte() {
        Need(1);
        return bytes_[pos_++];
    }
    template <class T>
    T Fixed() {
        Need(sizeof(T));
        T v;
        std::memcpy(&v, bytes_.data() + pos_, sizeof(T));
        pos_ += sizeof(T);
        return v;
    }
    int32_t Int32() { return Fixed<int32_t>(); }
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
    std::string_view String() {
        size_t at = pos_;
        uint32_t length = 0;
        for (int shift = 0;; shift += 7) {
            if (shift > 28) Fail(at, "a string length of at most 5 bytes");
            uint8_t b = Byte();
            length |= static_cast<uint32_t>(b & 0x7f) << shift;
            if (!(b & 0x80)) break;
        }
        if (length > INT32_MAX) Fail(at, "a string length below 2^31");
        Need(length);
        std::string_view s(reinterpret_cast<const char*>(bytes_.data() + pos_), length);
        pos_ += length;
        return s;
    }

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
        if (c < 1 || c > 18 || c == 4 || c == 17 || c == 18) Fail(at, "a primitive type code (1-16)");
        return static_cast<PrimitiveType>(c);
    }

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

    int32_t ObjectId() {
        size_t at = pos_;
        int32_t id = Int32();
        if (id == 0) Fail(at, "a non-zero object id");
        if (graph_.nodeById.Find(id)) Fail(at, "a new object id, not " + std::to_string(id) + " again");
        return id;
    }

    uint32_t AddNode(Node node, std::vector<Slot>* slots = nullptr, std::vector<uint32_t>* positions = nullptr) {
        Charge(sizeof(Node) + 16);
        if (slots) {
            Charge(slots->size() * (sizeof(Slot) + sizeof(uint32_t)));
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
                    continue;
                }
                case RecordType::ObjectNull: return slot;
                case RecordType::ObjectNullMultiple256:
                case RecordType::ObjectNullMultiple: {
                    size_t at = pos_;
                    int32_t n = code == 13 ? Byte() : Int32();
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

    static Slot Inline(Slot slot, uint32_t node) {
        slot.kind = Slot::Inline;
        slot.bits = node;
        return slot;
    }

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

    void ObjectElements(Node& n, std::vector<Slot>& slots, std::vector<uint32_t>& positions, int depth) {
        int64_t filled = 0;
        while (filled < n.length) {
            int32_t nulls = 0;
            Slot s = ValueRecord(depth + 1, &nulls);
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
            if (types[i] == BinaryType::Class) CheckLibrary(pos_ - 4, layout.memberTypes.back().libraryId);
        }
        if (!system) {
            size_t at = pos_;
            layout.libraryId = Int32();
            CheckLibrary(at, layout.libraryId);
        }
        n.layout = static_cast<uint32_t>(graph_.layouts.size());
        graph_.layouts.push_back(std::move(layout));
        layoutByObject_.Add(n.id, n.layout);
        auto& slots = Scratch(depth);
        Members(n, slots, depth);
        return AddNode(n, &slots);
    }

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

    std::span<const uint8_t> bytes_;
    Graph& graph_;
    size_t pos_ = 0;
    size_t budget_;
    NodeIndex layoutByObject_;  // object id to the layout its record brought
    // Kept per thread: a fresh set per file would be allocated and grown anew
    // each time, which costs more than the whole parse.
    static thread_local std::array<std::vector<Slot>, kMaxNesting + 2> scratch_;
    static thread_local std::array<std::vector<uint32_t>, kMaxNesting + 2> scratchPositions_;
};

thread_local std::array<std::vector<Slot>, kMaxNesting + 2> Parser::scratch_;
thread_local std::array<std::vector<uint32_t>, kMaxNesting + 2> Parser::scratchPositions_;

}  // namespace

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

bool NodeIndex::Add(int32_t id, uint32_t node) {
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

bool ParseNrbf(std::span<const uint8_t> bytes, Graph& graph, ParseError& error) {
    // Cleared, not replaced: a graph reused for the next file keeps its storage.
    graph.rootId = 0;
    graph.nodes.clear();
    graph.slots.clear();
    graph.positions.clear();
    graph.layouts.clear();
    graph.libraries.clear();
    if (bytes.size() > UINT32_MAX) {
        error = {0, "a file smaller than 4 GiB"};
        return false;
    }
    try {
        Parser(bytes, graph).Parse();
        return true;
    } catch (const Failure& f) {
        error = {f.offset, f.expected};
        return false;
    }
}

}  // namespace nrbf

namespace {

using namespace nrbf;

DateTime DateFromRaw(uint64_t raw) {
    auto kind = static_cast<uint8_t>(raw >> 62);
    // Kind 3 is .NET's local time in the repeated hour of a clock change.
    return {static_cast<int64_t>(raw & kTicksMask), kind == 0   ? DateTimeKind::Unspecified
                                                    : kind == 1 ? DateTimeKind::Utc
                                                                : DateTimeKind::Local};
}

// Each record's fields in member order, for both readers below. M is where
// the members come from: Bool(), Int(), Float(), Date(), Str(), Big(out),
// Enum(class), Rec(class, out) and List(list class, element class, out), each
// taking the next member.
template <class M>
void Fields(M& m, SaveData& r) {
    r.notADS = m.Bool();
    r.version = m.Int();
    m.Big(r.allGold);
    m.Big(r.superCash);
    m.Rec(SaveClass::ElevatorSaveDate, r.elevatorSaveDate);
    m.Rec(SaveClass::ManagerElevator, r.managerElevator);
    m.List(SaveClass::FarmList, SaveClass::FarmSaveData, r.farmSaveDatas);
    m.Rec(SaveClass::ManagerFarm, r.managerFarm);
    m.Rec(SaveClass::Storage, r.storage);
    m.Rec(SaveClass::ManagerStorage, r.managerStorage);
    m.Rec(SaveClass::Barrier, r.barrier);
    m.Rec(SaveClass::BuyFarm, r.buyFarm);
    r.dateTimeDisableApllication = m.Date();
    m.Rec(SaveClass::TutorData, r.tutorData);
}
template <class M>
void Fields(M& m, FarmSaveData& r) {
    r.levelFarm = m.Int();
    r.indexFarm = m.Int();
    r.typeFarm = static_cast<TypeFarm>(m.Enum(SaveClass::TypeFarm));
    r.speedMoveCharacter = m.Float();
    r.countFarmCharacter = m.Int();
    r.speedFarmCharacter = m.Float();
    m.Big(r.miningSpeed);
    m.Big(r.percentMiningSpeed);
    m.Big(r.workerCapacity);
    m.Big(r.percentWorkerCapacity);
    m.Big(r.priceUpgradeFarm);
    r.percentPriceUpgradeFarm = m.Int();
    m.Big(r.farmGoldSecond);
}
template <class M>
void Fields(M& m, ElevatorSaveDate& r) {
    r.levelElevator = m.Int();
    r.speedFillingElevator = m.Float();
    r.defaultSpedMoveElevator = m.Float();
    r.speedMoveElevator = m.Float();
    r.percentTimeMoveElevator = m.Float();
    m.Big(r.totalTransportation);
    r.percentTotalTransportation = m.Int();
    m.Big(r.load);
    r.percentLoad = m.Int();
    m.Big(r.unloadingSpeedElevator);
    m.Big(r.percentUnloadingSpeedElevator);
    m.Big(r.priceUpgradeElevator);
    r.percentPriceUpgradeElevator = m.Int();
    r.defaultTimeUnlockedFarmToElevator = m.Float();
}
template <class M>
void Fields(M& m, Storage& r) {
    r.levelStorage = m.Int();
    r.countTrolleys = m.Int();
    r.defaultSpedMoveTrolley = m.Float();
    r.speedMoveTrolley = m.Float();
    r.percentSpeedMoveTrolley = m.Float();
    m.Big(r.trolleyCargo);
    m.Big(r.percentTrolleyCargo);
    m.Big(r.speedLoading);
    m.Big(r.percentSpeedLoading);
    m.Big(r.priceUpgradeStorage);
    r.percentPriceUpgradeStorage = m.Int();
    r.totalTransportation = m.Float();
    r.percentTotalTransportation = m.Float();
}
template <class M>
void Fields(M& m, ManagerFarm& r) {
    m.Big(r.priceManager);
    m.Big(r.priceManagerLast);
    r.nextCostToPriceManagerToMinimal = m.Int();
    r.nextCostToPriceManagerToNormal = m.Int();
    r.nextCostToPriceManagerToMaximal = m.Int();
    m.List(SaveClass::ManagerList, SaveClass::Manager, r.managers);
}
template <class M, class Area>
void AreaFields(M& m, Area& r) {
    m.Big(r.priceManager);
    m.Big(r.priceManagerLast);
    r.nextCostToPriceManagerToMinimal = m.Int();
    r.nextCostToPriceManagerToMaximal = m.Int();
    m.List(SaveClass::ManagerList, SaveClass::Manager, r.managers);
}
template <class M>
void Fields(M& m, ManagerElevator& r) { AreaFields(m, r); }
template <class M>
void Fields(M& m, ManagerStorage& r) { AreaFields(m, r); }
template <class M>
void Fields(M& m, Manager& r) {
    r.isSelectManager = m.Bool();
    r.typeContainerManager = static_cast<TypeContainerManager>(m.Enum(SaveClass::TypeContainerManager));
    r.nameManager = m.Str();
    r.typeContainerManagerEffect =
        static_cast<TypeContainerManagerEffect>(m.Enum(SaveClass::TypeContainerManagerEffect));
    r.typeContainerManagerEffectPlus =
        static_cast<TypeContainerManagerEffect>(m.Enum(SaveClass::TypeContainerManagerEffect));
    r.countFactorEffect = m.Float();
    r.nameFactorEffect = m.Str();
    r.countFactorEffectPlus = m.Float();
    r.indexFarm = m.Int();
    r.timeEffect = m.Int();
    r.timeUpdateEffect = m.Int();
    r.isWorking = m.Bool();
    r.isRepeatWorking = m.Bool();
    r.isNotRepeatNotWorking = m.Bool();
    r.dateTimeStartActivateEffect = m.Date();
}
template <class M>
void Fields(M& m, Barrier& r) {
    m.Big(r.priceBarrier);
    m.Big(r.defaulrPriceBarrier);
    r.indexBarrier = m.Int();
    r.timeBarrier = m.Float();
    r.progressTimeBarrier = m.Float();
    r.isUnlocked = m.Bool();
    r.isInitBarrier = m.Bool();
    r.isComplete = m.Bool();
}
template <class M>
void Fields(M& m, BuyFarm& r) {
    r.countBuyFarm = m.Int();
    m.Big(r.priceGold);
    m.Big(r.priceGoldLast);
    r.minimalPriceGold = m.Int();
    r.maximalPriceGold = m.Int();
    r.percentSuperCash = m.Int();
}
template <class M>
void Fields(M& m, TutorData& r) {
    r.isCompleteTutor = m.Bool();
    r.stepTutor = m.Int();
}

// Maps the generic graph onto the save tree, checking each class layout
// against the records' own.
class Decoder {
public:
    Decoder(const Graph& graph, size_t fileSize)
        : g_(graph), budget_(4 * fileSize + 65536), claimed_(graph.nodes.size()), checked_(graph.layouts.size(), -1) {}

    SaveData Decode() {
        SaveData data;
        const Node& root = g_.nodes[*g_.nodeById.Find(g_.rootId)];
        if (root.kind != Node::Class) Fail(root.offset, "the root object, a SaveData record");
        Record(root, SaveClass::SaveData, data);
        return data;
    }

private:
    [[noreturn, gnu::cold, gnu::noinline]] void Fail(size_t at, std::string expected) {
        throw Failure{at, std::move(expected)};
    }

    // The node that a member slot stands for, or null. `what` names the
    // member for a message and is only looked at on failure.
    const Node* Resolve(const Slot& s, std::string_view what) {
        switch (s.kind) {
            case Slot::Null: return nullptr;
            case Slot::Inline: return &g_.nodes[s.bits];
            case Slot::Reference: {
                auto index = g_.nodeById.Find(static_cast<int32_t>(s.bits));
                if (!index)
                    Fail(s.offset, std::string(what) + ": object " + std::to_string(s.bits) +
                                       ", which the stream never defines");
                return &g_.nodes[*index];
            }
            case Slot::Primitive: break;
        }
        Fail(s.offset, std::string(what) + ": an object, not a primitive value");
    }

    const Node& Required(const Slot& s, std::string_view what) {
        const Node* n = Resolve(s, what);
        if (!n) Fail(s.offset, std::string(what) + ", not null");
        return *n;
    }

    std::string_view LibraryOf(int32_t id) const { return g_.libraries.at(id); }

    void CheckLayout(const Node& n, SaveClass cls) {
        const StoredClass& stored = Layout(cls);
        if (n.kind != Node::Class) Fail(n.offset, "a " + std::string(stored.name) + " record");
        // A layout is written once and shared by every object of its class.
        int8_t& checked = checked_[n.layout];
        if (checked == static_cast<int8_t>(cls)) return;
        const ClassLayout& l = g_.layouts[n.layout];
        std::string name(stored.name);
        if (l.name != stored.name) Fail(n.offset, "class " + name + ", not " + std::string(l.name));
        bool system = stored.library == Library::System;
        if (l.system != system || (!system && LibraryOf(l.libraryId) != LibraryName(stored.library)))
            Fail(n.offset, "class " + name + " in library " +
                               (system ? std::string("mscorlib") : std::string(LibraryName(stored.library))));
        if (l.memberNames.size() != stored.members.size())
            Fail(n.offset, std::to_string(stored.members.size()) + " members in " + name + ", not " +
                               std::to_string(l.memberNames.size()));
        for (size_t i = 0; i < stored.members.size(); ++i) {
            const StoredMember& want = stored.members[i];
            const MemberType& have = l.memberTypes[i];
            std::string where = name + " member " + std::to_string(i + 1);
            if (l.memberNames[i] != want.name)
                Fail(n.offset, where + " named " + std::string(want.name) + ", not " + std::string(l.memberNames[i]));
            bool same = have.type == want.type;
            if (same && (want.type == BinaryType::Primitive || want.type == BinaryType::PrimitiveArray))
                same = have.primitive == want.primitive;
            if (same && (want.type == BinaryType::Class || want.type == BinaryType::SystemClass))
                same = have.className == want.className;
            if (same && want.type == BinaryType::Class) same = LibraryOf(have.libraryId) == LibraryName(want.classLibrary);
            if (!same) Fail(n.offset, where + " (" + std::string(want.name) + ") of its stored type");
        }
        checked = static_cast<int8_t>(cls);
    }

    // Records and lists belong to exactly one place in the tree.
    void Claim(const Node& n) {
        auto index = static_cast<size_t>(&n - g_.nodes.data());
        if (claimed_[index]) Fail(n.offset, "object " + std::to_string(n.id) + " to be referenced only once");
        claimed_[index] = true;
    }

    void Spend(size_t n, size_t at) {
        if (n > budget_) Fail(at, "shared content in proportion to the file size");
        budget_ -= n;
    }

    // Member access by position; the layout check guarantees the kinds.
    struct Members {
        Decoder& d;
        const Node& n;
        SaveClass cls;
        size_t i = 0;
        const Slot& Next() { return d.g_.SlotOf(n, i++); }
        std::string_view What() const { return Layout(cls).members[i].name; }
        bool Bool() { return Next().bits != 0; }
        int32_t Int() { return static_cast<int32_t>(static_cast<uint32_t>(Next().bits)); }
        float Float() {
            auto b = static_cast<uint32_t>(Next().bits);
            float f;
            std::memcpy(&f, &b, 4);
            return f;
        }
        DateTime Date() { return DateFromRaw(Next().bits); }
        SaveString Str() {
            std::string_view what = What();
            const Slot& s = Next();
            const Node* node = d.Resolve(s, what);
            if (!node) return std::nullopt;
            if (node->kind != Node::String) d.Fail(s.offset, std::string(what) + ": a string");
            d.Spend(node->text.size(), s.offset);
            return std::string(node->text);
        }
        void Big(BigInteger& out) {
            std::string_view what = What();
            out = d.Big(d.Required(Next(), what));
        }
        int32_t Enum(SaveClass enumClass) {
            std::string_view what = What();
            const Node& node = d.Required(Next(), what);
            d.CheckLayout(node, enumClass);
            return static_cast<int32_t>(static_cast<uint32_t>(d.g_.SlotOf(node, 0).bits));
        }
        template <class R>
        void Rec(SaveClass recordClass, R& out) {
            std::string_view what = What();
            d.Record(d.Required(Next(), what), recordClass, out);
        }
        template <class T>
        void List(SaveClass listClass, SaveClass elementClass, std::vector<T>& out) {
            std::string_view what = What();
            d.List(d.Required(Next(), what), listClass, elementClass, out);
        }
    };

    BigInteger Big(const Node& node) {
        CheckLayout(node, SaveClass::BigInteger);
        auto sign = static_cast<int32_t>(static_cast<uint32_t>(g_.SlotOf(node, 0).bits));
        const Slot& bitsSlot = g_.SlotOf(node, 1);
        const Node* bits = Resolve(bitsSlot, "_bits");
        if (!bits) return BigInteger(sign);
        if (bits->kind != Node::PrimitiveArray || bits->elementType.primitive != PrimitiveType::UInt32)
            Fail(bitsSlot.offset, "_bits: an array of UInt32");
        if (sign != 1 && sign != -1) Fail(node.offset, "_sign of 1 or -1 beside a digit array");
        Spend(bits->text.size(), bitsSlot.offset);
        words_.resize(static_cast<size_t>(bits->length));
        // An empty array is 0; memcpy may not be handed its null data.
        if (!bits->text.empty()) std::memcpy(words_.data(), bits->text.data(), bits->text.size());
        return BigInteger::FromSignAndWords(sign, words_);
    }

    template <class T>
    void List(const Node& node, SaveClass listClass, SaveClass elementClass, std::vector<T>& out) {
        CheckLayout(node, listClass);
        Claim(node);
        const Node& items = Required(g_.SlotOf(node, 0), "_items");
        auto size = static_cast<int32_t>(static_cast<uint32_t>(g_.SlotOf(node, 1).bits));
        std::string_view elementName = Layout(elementClass).name;
        if (items.kind != Node::ObjectArray || items.elementType.type != BinaryType::Class ||
            items.elementType.className != elementName || LibraryOf(items.elementType.libraryId) != kGameLibrary)
            Fail(items.offset, "an array of " + std::string(elementName));
        if (size < 0 || size > items.length)
            Fail(node.offset, "_size between 0 and the item array's length " + std::to_string(items.length));
        for (int32_t i = 0; i < size; ++i) {
            if (static_cast<uint32_t>(i) >= items.slotCount ||
                g_.positions[items.firstPosition + static_cast<size_t>(i)] != static_cast<uint32_t>(i))
                Fail(items.offset, std::string(elementName) + " at index " + std::to_string(i) + ", not null");
            T record;
            Record(Required(g_.SlotOf(items, static_cast<size_t>(i)), elementName), elementClass, record);
            out.push_back(std::move(record));
        }
        // Keep the capacity, so the list is written back as it was; only as
        // much as the list could plausibly have grown to, though. This comes
        // after the elements, which have proved `size` real: a hostile `_size`
        // over a run of nulls a few bytes long must not reserve gigabytes.
        if (items.length <= std::max(int64_t{2} * size, int64_t{64})) out.reserve(static_cast<size_t>(items.length));
    }

    template <class R>
    void Record(const Node& n, SaveClass cls, R& r) {
        Begin(n, cls);
        Members m{*this, n, cls};
        Fields(m, r);
    }

    void Begin(const Node& n, SaveClass cls) {
        CheckLayout(n, cls);
        Claim(n);
    }

    const Graph& g_;
    size_t budget_;
    std::vector<bool> claimed_;    // by node index
    std::vector<int8_t> checked_;  // by layout index: the class it was found to match
    std::vector<uint32_t> words_;  // scratch for digit arrays
};

// The fast road: a file in exactly the form the writer (and the reference
// serializer) produce is mapped straight from its bytes onto the save tree,
// without the generic graph. Objects referenced by a member come in the order
// of their references, so pending references wait in a queue and each
// top-level record must be the one at its head. Anything else - another
// order, a shared or forward reference the writer never makes, a layout that
// is not byte for byte the stored one, a short file - gives up, and the file is
// read again by the generic road, which accepts or refuses it and names the
// fault; so this road only ever decides "same tree, faster".
class DirectReader {
public:
    explicit DirectReader(std::span<const uint8_t> bytes)
        : bytes_(bytes), budget_(4 * bytes.size() + 65536), idLimit_(bytes.size() / 5 + 8) {}

    // Nullopt when the file needs the generic road.
    std::optional<SaveData> Read() {
        std::optional<SaveData> data(std::in_place);
        try {
            Run(*data);
        } catch (const GiveUp&) {
            return std::nullopt;
        }
        return data;
    }

private:
    struct GiveUp {};
    struct Task {
        enum Kind : uint8_t { Object, List, Items, Bits } kind;
        SaveClass cls;       // Object: its class; List: the list class; Items: the element class
        int32_t id;
        int32_t number = 0;  // Bits: the sign; Items: the list's size
        void* target;        // record, vector or amount
    };

    [[noreturn, gnu::cold, gnu::noinline]] static void Bail() { throw GiveUp{}; }

    void Need(size_t n) const {
        if (bytes_.size() - pos_ < n) Bail();
    }
    uint8_t Byte() {
        Need(1);
        return bytes_[pos_++];
    }
    template <class T>
    T Fixed() {
        Need(sizeof(T));
        T v;
        std::memcpy(&v, bytes_.data() + pos_, sizeof(T));
        pos_ += sizeof(T);
        return v;
    }
    int32_t Int32() { return Fixed<int32_t>(); }
    std::string_view String() {
        uint32_t length = 0;
        for (int shift = 0;; shift += 7) {
            if (shift > 28) Bail();
            uint8_t b = Byte();
            length |= static_cast<uint32_t>(b & 0x7f) << shift;
            if (!(b & 0x80)) break;
        }
        Need(length);
        std::string_view s(reinterpret_cast<const char*>(bytes_.data() + pos_), length);
        pos_ += length;
        return s;
    }
    void Spend(size_t n) {
        if (n > budget_) Bail();
        budget_ -= n;
    }

    // Every object id once; ids beyond the dense range are left to the
    // generic road.
    int32_t NewId() {
        int32_t id = Int32();
        int64_t magnitude = id < 0 ? -static_cast<int64_t>(id) : id;
        if (id == 0 || static_cast<uint64_t>(magnitude) >= idLimit_) Bail();
        auto& seen = id < 0 ? seenNegative_ : seenPositive_;
        if (seen[static_cast<size_t>(magnitude)]) Bail();
        seen[static_cast<size_t>(magnitude)] = 1;
        return id;
    }

    void Libraries() {
        while (pos_ < bytes_.size() && bytes_[pos_] == static_cast<uint8_t>(RecordType::BinaryLibrary)) {
            ++pos_;
            int32_t id = Int32();
            if (id <= 0 || id == gameLibrary_ || id == numericsLibrary_) Bail();
            std::string_view name = String();
            if (name == LibraryName(Library::Game) && gameLibrary_ == 0) {
                gameLibrary_ = id;
            } else if (name == LibraryName(Library::Numerics) && numericsLibrary_ == 0) {
                numericsLibrary_ = id;
            } else {
                Bail();
            }
        }
    }

    int32_t LibraryId(Library library) const {
        if (library == Library::System) return 0;
        int32_t id = library == Library::Game ? gameLibrary_ : numericsLibrary_;
        if (id == 0) Bail();
        return id;
    }

    // The bytes of a class record after its object id, as the writer puts them.
    void ExpectedLayout(SaveClass cls, std::string& out) const {
        const StoredClass& stored = Layout(cls);
        auto int32 = [&](int32_t v) { out.append(reinterpret_cast<const char*>(&v), 4); };
        auto string = [&](std::string_view s) {
            auto n = static_cast<uint32_t>(s.size());
            for (; n >= 0x80; n >>= 7) out.push_back(static_cast<char>(n | 0x80));
            out.push_back(static_cast<char>(n));
            out.append(s);
        };
        string(stored.name);
        int32(static_cast<int32_t>(stored.members.size()));
        for (const auto& m : stored.members) string(m.name);
        for (const auto& m : stored.members) out.push_back(static_cast<char>(m.type));
        for (const auto& m : stored.members) {
            switch (m.type) {
                case BinaryType::Primitive:
                case BinaryType::PrimitiveArray: out.push_back(static_cast<char>(m.primitive)); break;
                case BinaryType::SystemClass: string(m.className); break;
                case BinaryType::Class:
                    string(m.className);
                    int32(LibraryId(m.classLibrary));
                    break;
                default: break;
            }
        }
        if (stored.library != Library::System) int32(LibraryId(stored.library));
    }

    // A class record of `cls`, up to its member values; returns its id.
    int32_t ClassRecord(SaveClass cls) {
        auto code = static_cast<RecordType>(Byte());
        auto& layoutId = layoutIds_[static_cast<size_t>(cls)];
        if (code == RecordType::ClassWithId) {
            int32_t id = NewId();
            if (layoutId == 0 || Int32() != layoutId) Bail();
            return id;
        }
        bool system = Layout(cls).library == Library::System;
        if (code != (system ? RecordType::SystemClassWithMembersAndTypes : RecordType::ClassWithMembersAndTypes) ||
            layoutId != 0)
            Bail();
        int32_t id = NewId();
        std::string& expected = expected_;
        expected.clear();
        ExpectedLayout(cls, expected);
        Need(expected.size());
        if (std::memcmp(bytes_.data() + pos_, expected.data(), expected.size()) != 0) Bail();
        pos_ += expected.size();
        layoutId = id;
        return id;
    }

    int32_t ReferenceTo() {
        Libraries();
        if (Byte() != static_cast<uint8_t>(RecordType::MemberReference)) Bail();
        int32_t id = Int32();
        if (id <= 0) Bail();
        return id;
    }

    void Push(Task task) {
        // Every pending reference took five bytes of the file.
        queue_.push_back(task);
    }

    // Members read straight from the bytes, in the order Fields asks for them.
    struct Members {
        DirectReader& r;
        bool Bool() { return r.Byte() != 0; }
        int32_t Int() { return r.Int32(); }
        float Float() { return r.Fixed<float>(); }
        DateTime Date() { return DateFromRaw(r.Fixed<uint64_t>()); }
        SaveString Str() { return r.Str(); }
        void Big(BigInteger& out) { r.Big(out); }
        int32_t Enum(SaveClass enumClass) {
            r.Libraries();
            r.ClassRecord(enumClass);
            return r.Int32();
        }
        template <class R>
        void Rec(SaveClass recordClass, R& out) {
            r.Push({Task::Object, recordClass, r.ReferenceTo(), 0, &out});
        }
        template <class T>
        void List(SaveClass listClass, SaveClass, std::vector<T>& out) {
            r.Push({Task::List, listClass, r.ReferenceTo(), 0, &out});
        }
    };

    SaveString Str() {
        Libraries();
        auto code = static_cast<RecordType>(Byte());
        std::string_view text;
        if (code == RecordType::ObjectNull) return std::nullopt;
        if (code == RecordType::BinaryObjectString) {
            int32_t id = NewId();
            text = String();
            // Any number of texts, shared or each stored on its own: a string
            // is found again by its id in a table as dense as the ids.
            if (id < 0) Bail();
            strings_.push_back(text);
            stringById_[static_cast<size_t>(id)] = static_cast<uint32_t>(strings_.size());
        } else if (code == RecordType::MemberReference) {
            int32_t id = Int32();
            if (id <= 0 || static_cast<uint64_t>(id) >= idLimit_) Bail();
            uint32_t at = stringById_[static_cast<size_t>(id)];
            if (at == 0) Bail();
            text = strings_[at - 1];
        } else {
            Bail();
        }
        Spend(text.size());
        return std::string(text);
    }

    void Big(BigInteger& out) {
        Libraries();
        ClassRecord(SaveClass::BigInteger);
        int32_t sign = Int32();
        auto code = static_cast<RecordType>(Byte());
        if (code == RecordType::ObjectNull) {
            out = BigInteger(sign);
            return;
        }
        if (code != RecordType::MemberReference || (sign != 1 && sign != -1)) Bail();
        int32_t id = Int32();
        if (id <= 0) Bail();
        Push({Task::Bits, SaveClass::BigInteger, id, sign, &out});
    }

    void Run(SaveData& data) {
        if (Byte() != static_cast<uint8_t>(RecordType::SerializedStreamHeader)) Bail();
        int32_t rootId = Int32();
        Int32();  // header id
        if (Int32() != 1 || Int32() != 0 || rootId <= 0) Bail();
        seenPositive_.assign(idLimit_, 0);
        seenNegative_.assign(idLimit_, 0);
        queue_.clear();
        strings_.clear();
        stringById_.assign(idLimit_, 0);
        queue_.push_back({Task::Object, SaveClass::SaveData, rootId, 0, &data});
        for (size_t next = 0; next < queue_.size(); ++next) {
            const Task task = queue_[next];
            Libraries();
            switch (task.kind) {
                case Task::Object: Object(task); break;
                case Task::List: ListRecord(task); break;
                case Task::Items:
                    if (task.cls == SaveClass::FarmSaveData) {
                        Items(task, *static_cast<std::vector<FarmSaveData>*>(task.target));
                    } else {
                        Items(task, *static_cast<std::vector<Manager>*>(task.target));
                    }
                    break;
                case Task::Bits: Bits(task); break;
            }
        }
        // More objects before the end are not the writer's; the generic road
        // reads them and decides.
        if (Byte() != static_cast<uint8_t>(RecordType::MessageEnd)) Bail();
    }

    template <class R>
    void Fill(const Task& task) {
        Members m{*this};
        Fields(m, *static_cast<R*>(task.target));
    }

    void Object(const Task& task) {
        if (ClassRecord(task.cls) != task.id) Bail();
        switch (task.cls) {
            case SaveClass::SaveData: Fill<SaveData>(task); break;
            case SaveClass::FarmSaveData: Fill<FarmSaveData>(task); break;
            case SaveClass::ElevatorSaveDate: Fill<ElevatorSaveDate>(task); break;
            case SaveClass::Storage: Fill<Storage>(task); break;
            case SaveClass::ManagerFarm: Fill<ManagerFarm>(task); break;
            case SaveClass::ManagerElevator: Fill<ManagerElevator>(task); break;
            case SaveClass::ManagerStorage: Fill<ManagerStorage>(task); break;
            case SaveClass::Manager: Fill<Manager>(task); break;
            case SaveClass::Barrier: Fill<Barrier>(task); break;
            case SaveClass::BuyFarm: Fill<BuyFarm>(task); break;
            case SaveClass::TutorData: Fill<TutorData>(task); break;
            default: Bail();
        }
    }

    void ListRecord(const Task& task) {
        if (ClassRecord(task.cls) != task.id) Bail();
        int32_t items = ReferenceTo();
        int32_t size = Int32();
        Int32();  // the change counter
        if (size < 0) Bail();
        SaveClass element = task.cls == SaveClass::FarmList ? SaveClass::FarmSaveData : SaveClass::Manager;
        Push({Task::Items, element, items, size, task.target});
    }

    template <class T>
    void Items(const Task& task, std::vector<T>& out) {
        if (Byte() != static_cast<uint8_t>(RecordType::BinaryArray)) Bail();
        if (NewId() != task.id) Bail();
        if (Byte() != static_cast<uint8_t>(BinaryArrayType::Single) || Int32() != 1) Bail();
        int32_t length = Int32();
        int32_t size = task.number;
        if (length < 0 || size > length || Byte() != static_cast<uint8_t>(BinaryType::Class)) Bail();
        if (String() != Layout(task.cls).name || Int32() != gameLibrary_ || gameLibrary_ == 0) Bail();
        // The generic road grows the list element by element when it does not
        // keep the capacity; that growth is left to it.
        if (length > std::max(2 * static_cast<int64_t>(size), int64_t{64})) Bail();
        // A reference takes five bytes, which bounds what is built here.
        Need(static_cast<size_t>(size) * 5);
        out.reserve(static_cast<size_t>(length));
        out.resize(static_cast<size_t>(size));
        for (int32_t i = 0; i < size; ++i) Push({Task::Object, task.cls, ReferenceTo(), 0, &out[static_cast<size_t>(i)]});
        int64_t nulls = length - size;
        while (nulls > 0) {
            Libraries();
            auto code = static_cast<RecordType>(Byte());
            int64_t run = code == RecordType::ObjectNull             ? 1
                          : code == RecordType::ObjectNullMultiple256 ? Byte()
                          : code == RecordType::ObjectNullMultiple    ? Int32()
                                                                      : 0;
            if (run < 1 || run > nulls) Bail();
            nulls -= run;
        }
    }

    void Bits(const Task& task) {
        if (Byte() != static_cast<uint8_t>(RecordType::ArraySinglePrimitive)) Bail();
        if (NewId() != task.id) Bail();
        int32_t length = Int32();
        if (length < 0 || Byte() != static_cast<uint8_t>(PrimitiveType::UInt32)) Bail();
        size_t size = static_cast<size_t>(length) * 4;
        Need(size);
        Spend(size);
        words_.resize(static_cast<size_t>(length));
        if (size != 0) std::memcpy(words_.data(), bytes_.data() + pos_, size);
        pos_ += size;
        *static_cast<BigInteger*>(task.target) = BigInteger::FromSignAndWords(task.number, words_);
    }

    std::span<const uint8_t> bytes_;
    size_t pos_ = 0;
    size_t budget_;
    size_t idLimit_;
    int32_t gameLibrary_ = 0, numericsLibrary_ = 0;
    std::array<int32_t, kSaveClassCount> layoutIds_{};  // the object that brought each class's layout
    std::string expected_;
    // Kept per thread, like the generic road's graph, so a read reuses their storage.
    static thread_local std::vector<Task> queue_;
    static thread_local std::vector<uint8_t> seenPositive_, seenNegative_;
    static thread_local std::vector<std::string_view> strings_;
    static thread_local std::vector<uint32_t> stringById_;  // id to strings_ index + 1; 0: no string
    static thread_local std::vector<uint32_t> words_;
};

thread_local std::vector<DirectReader::Task> DirectReader::queue_;
thread_local std::vector<uint8_t> DirectReader::seenPositive_, DirectReader::seenNegative_;
thread_local std::vector<std::string_view> DirectReader::strings_;
thread_local std::vector<uint32_t> DirectReader::stringById_;
thread_local std::vector<uint32_t> DirectReader::words_;

}  // namespace

std::optional<SaveData> ReadSaveData(std::span<const uint8_t> bytes, std::string* error) {
    // The direct road first; a file outside its form takes the generic one.
    if (auto data = DirectReader(bytes).Read()) return data;
    return ReadSaveDataThroughGraph(bytes, error);
}

std::optional<SaveData> ReadSaveDataThroughGraph(std::span<const uint8_t> bytes, std::string* error) {
    // The game reads the same file size again and again; keeping the graph's
    // storage per thread spares allocating and touching it anew each time.
    thread_local Graph graph;
    ParseError parseError;
    if (!ParseNrbf(bytes, graph, parseError)) {
        if (error) *error = parseError.Message();
        return std::nullopt;
    }
    try {
        return Decoder(graph, bytes.size()).Decode();
    } catch (const Failure& f) {
        if (error) *error = ParseError{f.offset, f.expected}.Message();
        return std::nullopt;
    }
}

}  // namespace slime
