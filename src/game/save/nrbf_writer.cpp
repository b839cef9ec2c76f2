#include "game/save/nrbf_writer.h"

#include <algorithm>
#include <array>
#include <bit>
#include <initializer_list>
#include <cstring>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>

#include "game/save/nrbf_schema.h"
#include "game/save/save_fields.h"

namespace slime {
namespace {

using namespace nrbf;

// The stream under construction. Writes go through a cursor into a buffer
// kept larger than what is written, so each small write is a store rather
// than a vector insertion; Take() cuts the buffer to what was written.
class Output {
public:
    void Byte(uint8_t v) { *Grow(1) = v; }
    void Int32(int32_t v) { Raw(&v, 4); }
    void UInt32(uint32_t v) { Raw(&v, 4); }
    void Int64(int64_t v) { Raw(&v, 8); }
    void Single(float v) { Raw(&v, 4); }
    void Record(RecordType type) { Byte(static_cast<uint8_t>(type)); }
    // Length-prefixed UTF-8: the byte count in 7-bit groups, low group first.
    void String(std::string_view s) {
        auto n = static_cast<uint32_t>(s.size());
        while (n >= 0x80) {
            Byte(static_cast<uint8_t>(n | 0x80));
            n >>= 7;
        }
        Byte(static_cast<uint8_t>(n));
        Raw(s.data(), s.size());
    }
    void Raw(const void* data, size_t size) {
        static_assert(std::endian::native == std::endian::little, "the stream is little-endian");
        std::memcpy(Grow(size), data, size);
    }
    void Reserve(size_t n) {
        if (bytes_.size() < n) bytes_.resize(n);
    }
    uint8_t* Grow(size_t n) {
        if (bytes_.size() - used_ < n) Enlarge(n);
        uint8_t* p = bytes_.data() + used_;
        used_ += n;
        return p;
    }
    [[gnu::noinline]] void Enlarge(size_t n) { bytes_.resize(std::max(bytes_.size() * 2, used_ + n)); }
    std::vector<uint8_t> Take() {
        bytes_.resize(used_);
        used_ = 0;
        return std::move(bytes_);
    }

private:
    std::vector<uint8_t> bytes_;  // written up to used_; the rest is room
    size_t used_ = 0;
};

// One member of a list object, in the order of its class layout.
struct Value {
    enum Kind : uint8_t { Int, Items } kind;
    int32_t number = 0;
    SaveClass cls = SaveClass::SaveData;  // item array class
    const void* object = nullptr;         // list vector
    size_t capacity = 0;                  // item arrays
};

Value I(int32_t v) { return {.kind = Value::Int, .number = v}; }

// A date as stored: its ticks, with its kind in the top two bits.
int64_t StoredTicks(const DateTime& v) {
    return static_cast<int64_t>((static_cast<uint64_t>(v.ticks) & kTicksMask) | (static_cast<uint64_t>(v.kind) << 62));
}

// A list object's three members; kept off the heap.
struct Values {
    std::array<Value, 3> items;
    size_t count = 0;
    Values() = default;
    Values(std::initializer_list<Value> list) : count(list.size()) { std::copy(list.begin(), list.end(), items.begin()); }
    const Value* begin() const { return items.data(); }
    const Value* end() const { return items.data() + count; }
};

// The lists' stored members.
Values MembersOf(SaveClass cls, const void* p) {
    switch (cls) {
        case SaveClass::FarmList: {
            const auto& v = *static_cast<const std::vector<FarmSaveData>*>(p);
            auto size = static_cast<int32_t>(v.size());
            return {{.kind = Value::Items, .cls = SaveClass::FarmSaveData, .object = p,
                     .capacity = static_cast<size_t>(StoredListCapacity(v.size(), v.capacity()))},
                    I(size), I(size)};
        }
        case SaveClass::ManagerList: {
            const auto& v = *static_cast<const std::vector<Manager>*>(p);
            auto size = static_cast<int32_t>(v.size());
            return {{.kind = Value::Items, .cls = SaveClass::Manager, .object = p,
                     .capacity = static_cast<size_t>(StoredListCapacity(v.size(), v.capacity()))},
                    I(size), I(size)};
        }
        default: break;
    }
    return Values{};
}

class Writer {
public:
    std::vector<uint8_t> Write(const SaveData& root, size_t expectedBytes) {
        out_.Reserve(expectedBytes);
        queue_.reserve(2048);
        int32_t rootId = NewId();
        out_.Record(RecordType::SerializedStreamHeader);
        out_.Int32(rootId);
        out_.Int32(-1);  // no header object
        out_.Int32(1);
        out_.Int32(0);
        // The root's own library comes first, then the walk.
        LibraryId(Library::Game);
        queue_.push_back({Task::Object, SaveClass::SaveData, &root, rootId});
        // Breadth first, as the reference serializer walks: an object's
        // referenced objects are written after everything queued before them.
        for (size_t next = 0; next < queue_.size(); ++next) {
            Task task = queue_[next];
            switch (task.kind) {
                case Task::Object: WriteObject(task.cls, task.object, task.id); break;
                case Task::Bits: WriteBits(*static_cast<const BigInteger*>(task.object), task.id); break;
                case Task::Items: WriteItems(task); break;
            }
        }
        out_.Record(RecordType::MessageEnd);
        return out_.Take();
    }

private:
    struct Task {
        enum Kind : uint8_t { Object, Bits, Items } kind;
        SaveClass cls;         // Object: its class; Items: the element class
        const void* object;    // record, list vector or amount
        int32_t id;
        size_t capacity = 0;   // Items
    };

    // Ids follow the reference serializer's counter: every request for an id
    // moves it on, even one for an object already numbered, except a repeat
    // request for the object asked about just before. Shared objects (equal
    // strings, the empty item arrays) are known by a key; others are new.
    int32_t NewId() {
        havePrevious_ = false;
        isNew_ = true;
        return nextId_++;
    }
    // `emptyArray` is -1 for a string, else the element class of an empty array.
    int32_t SharedId(std::string_view text, int emptyArray = -1) {
        if (havePrevious_ && previousEmptyArray_ == emptyArray && text == previousKey_) {
            isNew_ = false;
            return previousId_;
        }
        int32_t id = nextId_++;
        int32_t* known = nullptr;
        if (emptyArray < 0) {
            known = &shared_.try_emplace(text, 0).first->second;
        } else {
            known = &emptyArrayIds_[static_cast<size_t>(emptyArray)];
        }
        isNew_ = *known == 0;
        if (isNew_) *known = id;
        previousKey_ = text;
        previousEmptyArray_ = emptyArray;
        previousId_ = *known;
        havePrevious_ = true;
        return *known;
    }
    // By-value objects are numbered in place, negatively, without becoming
    // the "previous" object.
    int32_t ValueId() { return -(nextId_++); }

    int32_t LibraryId(Library library) {
        if (library == Library::System) return 0;
        auto& id = libraryIds_[static_cast<size_t>(library)];
        if (id == 0) {
            id = NewId();
            out_.Record(RecordType::BinaryLibrary);
            out_.Int32(id);
            out_.String(LibraryName(library));
        }
        return id;
    }

    void Nulls(size_t count) {
        if (count == 1) {
            out_.Record(RecordType::ObjectNull);
        } else if (count > 1 && count < 256) {
            out_.Record(RecordType::ObjectNullMultiple256);
            out_.Byte(static_cast<uint8_t>(count));
        } else if (count >= 256) {
            out_.Record(RecordType::ObjectNullMultiple);
            out_.Int32(static_cast<int32_t>(count));
        }
    }

    void Reference(int32_t id) {
        out_.Record(RecordType::MemberReference);
        out_.Int32(id);
    }

    void WriteClassHeader(SaveClass cls, int32_t id) {
        int32_t& first = layoutIds_[static_cast<size_t>(cls)];
        // A class met before refers to its first record, whose libraries
        // were all numbered then.
        if (first != 0) {
            uint8_t* p = out_.Grow(9);
            p[0] = static_cast<uint8_t>(RecordType::ClassWithId);
            std::memcpy(p + 1, &id, 4);
            std::memcpy(p + 5, &first, 4);
            return;
        }
        WriteFirstClassHeader(cls, id);
    }

    // Kept out of line: it runs once per class, the short form above for
    // every other object.
    [[gnu::noinline]] void WriteFirstClassHeader(SaveClass cls, int32_t id) {
        int32_t& first = layoutIds_[static_cast<size_t>(cls)];
        const StoredClass& stored = Layout(cls);
        for (const auto& m : stored.members) {
            if (m.type == BinaryType::Class) LibraryId(m.classLibrary);
        }
        first = id;
        bool system = stored.library == Library::System;
        out_.Record(system ? RecordType::SystemClassWithMembersAndTypes : RecordType::ClassWithMembersAndTypes);
        out_.Int32(id);
        out_.String(stored.name);
        out_.Int32(static_cast<int32_t>(stored.members.size()));
        for (const auto& m : stored.members) out_.String(m.name);
        for (const auto& m : stored.members) out_.Byte(static_cast<uint8_t>(m.type));
        for (const auto& m : stored.members) {
            switch (m.type) {
                case BinaryType::Primitive:
                case BinaryType::PrimitiveArray: out_.Byte(static_cast<uint8_t>(m.primitive)); break;
                case BinaryType::SystemClass: out_.String(m.className); break;
                case BinaryType::Class:
                    out_.String(m.className);
                    out_.Int32(LibraryId(m.classLibrary));
                    break;
                default: break;
            }
        }
        if (!system) out_.Int32(LibraryId(stored.library));
    }

    // A record's members, written one by one in the order of its field list.
    struct Members {
        Writer& w;
        void Bool(std::string_view, const bool& v) { w.out_.Byte(v ? 1 : 0); }
        void Int(std::string_view, const int32_t& v) { w.out_.Int32(v); }
        void Float(std::string_view, const float& v) { w.out_.Single(v); }
        void Date(std::string_view, const DateTime& v) { w.out_.Int64(StoredTicks(v)); }
        void Str(std::string_view, const SaveString& v) { w.WriteString(v); }
        void Big(std::string_view, const BigInteger& v) { w.WriteBigInteger(v); }
        template <class E>
        void Enum(std::string_view, SaveClass cls, const E& v) { w.WriteEnum(cls, static_cast<int32_t>(v)); }
        template <class R>
        void Rec(std::string_view, SaveClass cls, const R& r) { w.WriteReferenced(cls, &r); }
        template <class T>
        void List(std::string_view, SaveClass listClass, SaveClass, const std::vector<T>& v) {
            w.WriteReferenced(listClass, &v);
        }
    };

    template <class R>
    void WriteRecord(const void* p) {
        Members members{*this};
        // The field list only hands the members on; nothing is written to the
        // record. (Called directly rather than through FieldsOf: the extra call
        // level changed what the compiler inlines into WriteObject.)
        save_fields::Fields(members, *const_cast<R*>(static_cast<const R*>(p)));
    }

    void WriteObject(SaveClass cls, const void* object, int32_t id) {
        WriteClassHeader(cls, id);
        switch (cls) {
            case SaveClass::SaveData: return WriteRecord<SaveData>(object);
            case SaveClass::FarmSaveData: return WriteRecord<FarmSaveData>(object);
            case SaveClass::ElevatorSaveDate: return WriteRecord<ElevatorSaveDate>(object);
            case SaveClass::Storage: return WriteRecord<Storage>(object);
            case SaveClass::ManagerFarm: return WriteRecord<ManagerFarm>(object);
            case SaveClass::ManagerElevator: return WriteRecord<ManagerElevator>(object);
            case SaveClass::ManagerStorage: return WriteRecord<ManagerStorage>(object);
            case SaveClass::Manager: return WriteRecord<Manager>(object);
            case SaveClass::Barrier: return WriteRecord<Barrier>(object);
            case SaveClass::BuyFarm: return WriteRecord<BuyFarm>(object);
            case SaveClass::TutorData: return WriteRecord<TutorData>(object);
            default: break;  // the lists
        }
        for (const Value& v : MembersOf(cls, object)) WriteMember(v);
    }

    void WriteBigInteger(const BigInteger& value) {
        int32_t id = ValueId();
        WriteClassHeader(SaveClass::BigInteger, id);
        // Values in the int32 range other than its minimum live in the sign alone.
        if (value.FitsInt32() && value.ToInt32() != INT32_MIN) {
            out_.Int32(value.ToInt32());
            out_.Record(RecordType::ObjectNull);
            return;
        }
        out_.Int32(value.Sign());
        int32_t bitsId = NewId();
        Reference(bitsId);
        queue_.push_back({Task::Bits, SaveClass::BigInteger, &value, bitsId});
    }

    void WriteBits(const BigInteger& value, int32_t id) {
        size_t words = value.MagnitudeWordCount();
        out_.Record(RecordType::ArraySinglePrimitive);
        out_.Int32(id);
        out_.Int32(static_cast<int32_t>(words));
        out_.Byte(static_cast<uint8_t>(PrimitiveType::UInt32));
        // Least significant word first, each little-endian: the stored digit order.
        value.CopyMagnitudeBytes(out_.Grow(words * 4));
    }

    void WriteString(const SaveString& value) {
        if (!value.has_value()) {
            out_.Record(RecordType::ObjectNull);
            return;
        }
        const std::string& text = *value;
        int32_t id = SharedId(text);
        if (isNew_) {
            out_.Record(RecordType::BinaryObjectString);
            out_.Int32(id);
            out_.String(text);
        } else {
            Reference(id);
        }
    }

    void WriteEnum(SaveClass cls, int32_t number) {
        int32_t id = ValueId();
        WriteClassHeader(cls, id);
        out_.Int32(number);
    }

    void WriteReferenced(SaveClass cls, const void* object) {
        int32_t id = NewId();
        Reference(id);
        queue_.push_back({Task::Object, cls, object, id});
    }

    void WriteMember(const Value& v) {
        switch (v.kind) {
            case Value::Int: out_.Int32(v.number); break;
            case Value::Items: {
                // .NET's lists that never held an element share one static
                // empty array per element class.
                int32_t id = v.capacity != 0 ? NewId() : SharedId({}, v.cls == SaveClass::Manager ? 1 : 0);
                Reference(id);
                if (isNew_) queue_.push_back({Task::Items, v.cls, v.object, id, v.capacity});
                break;
            }
        }
    }

    void WriteItems(const Task& task) {
        bool farms = task.cls == SaveClass::FarmSaveData;
        const auto* farmList = static_cast<const std::vector<FarmSaveData>*>(task.object);
        const auto* managerList = static_cast<const std::vector<Manager>*>(task.object);
        size_t size = farms ? farmList->size() : managerList->size();
        int32_t library = LibraryId(Library::Game);
        out_.Record(RecordType::BinaryArray);
        out_.Int32(task.id);
        out_.Byte(static_cast<uint8_t>(BinaryArrayType::Single));
        out_.Int32(1);
        out_.Int32(static_cast<int32_t>(task.capacity));
        out_.Byte(static_cast<uint8_t>(BinaryType::Class));
        out_.String(farms ? kFarmElementClass : kManagerElementClass);
        out_.Int32(library);
        for (size_t i = 0; i < size; ++i) {
            const void* element = farms ? static_cast<const void*>(&(*farmList)[i])
                                        : static_cast<const void*>(&(*managerList)[i]);
            int32_t elementId = NewId();
            Reference(elementId);
            queue_.push_back({Task::Object, task.cls, element, elementId});
        }
        Nulls(task.capacity - size);
    }

    Output out_;
    std::vector<Task> queue_;
    int32_t nextId_ = 1;
    std::unordered_map<std::string_view, int32_t> shared_;  // views into the tree being written
    std::array<int32_t, 2> emptyArrayIds_{};  // farms, managers
    std::string_view previousKey_;
    int previousEmptyArray_ = -1;
    int32_t previousId_ = 0;
    bool havePrevious_ = false;
    bool isNew_ = false;
    std::array<int32_t, 3> libraryIds_{};
    std::array<int32_t, kSaveClassCount> layoutIds_{};  // ids are never 0
};

}  // namespace

int32_t StoredListCapacity(size_t count, size_t capacity) {
    size_t wanted = std::max(count, capacity);
    if (wanted == 0) return 0;
    // .NET grows from 0 to 4, then doubles.
    size_t grown = std::max<size_t>(4, std::bit_ceil(wanted));
    return static_cast<int32_t>(std::min<size_t>(grown, INT32_MAX));
}

std::vector<uint8_t> WriteSaveData(const SaveData& data) { return WriteSaveData(data, 96 * 1024); }

std::vector<uint8_t> WriteSaveData(const SaveData& data, size_t expectedBytes) {
    return Writer().Write(data, std::max<size_t>(expectedBytes, 64));
}

}  // namespace slime
