#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "game/save/nrbf_cursor.h"
#include "game/save/nrbf_reader.h"
#include "game/save/nrbf_schema.h"
#include "game/save/save_fields.h"

namespace slime {
namespace {

using namespace nrbf;
using namespace save_fields;

// The fast road: a file in exactly the form the writer (and the reference
// serializer) produce is mapped straight from its bytes onto the save tree,
// without the generic graph. Objects referenced by a member come in the order
// of their references, so pending references wait in a queue and each
// top-level record must be the one at its head. Anything else - another
// order, a shared or forward reference the writer never makes, a layout that
// is not byte for byte the stored one, a short file - gives up, and the file is
// read again by the generic road, which accepts or refuses it and names the
// fault; so this road only ever decides "same tree, faster".
class DirectReader : ByteCursor<DirectReader> {
    friend ByteCursor<DirectReader>;

public:
    explicit DirectReader(std::span<const uint8_t> bytes)
        : ByteCursor(bytes), budget_(4 * bytes.size() + 65536), idLimit_(bytes.size() / 5 + 8) {}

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
    [[noreturn]] static void Short(size_t) { Bail(); }
    [[noreturn]] static void BadString(size_t, const char*) { Bail(); }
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
        void Bool(std::string_view, bool& out) { out = Bool(); }
        bool Bool() { return r.Byte() != 0; }
        void Int(std::string_view, int32_t& out) { out = Int(); }
        int32_t Int() { return r.Int32(); }
        void Float(std::string_view, float& out) { out = Float(); }
        float Float() { return r.Fixed<float>(); }
        void Date(std::string_view, DateTime& out) { out = Date(); }
        DateTime Date() { return DateFromRaw(r.Fixed<uint64_t>()); }
        void Str(std::string_view, SaveString& out) { out = Str(); }
        SaveString Str() { return r.Str(); }
        void Big(std::string_view, BigInteger& out) { r.Big(out); }
        template <class E>
        void Enum(std::string_view, SaveClass enumClass, E& out) { out = static_cast<E>(Enum(enumClass)); }
        int32_t Enum(SaveClass enumClass) {
            r.Libraries();
            r.ClassRecord(enumClass);
            return r.Int32();
        }
        template <class R>
        void Rec(std::string_view, SaveClass recordClass, R& out) {
            r.Push({Task::Object, recordClass, r.ReferenceTo(), 0, &out});
        }
        template <class T>
        void List(std::string_view, SaveClass listClass, SaveClass, std::vector<T>& out) {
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

}  // namespace slime
