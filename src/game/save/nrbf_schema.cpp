/*
 * Turns each record's field list into a table of stored layouts, indexed by SaveClass. LayoutOf is
 * handed to save_fields::Fields as a visitor and notes a StoredMember per field; MembersOf
 * collects these into a vector, and Layouts adds the hand-written arrays for lists, big integers
 * and enums. Layout() builds the table on its first call and then hands out references into it.
 */
#include "game/save/nrbf_schema.h"

#include <array>
#include <vector>

#include "game/save/save_fields.h"

namespace slime::nrbf {
namespace {

using BT = BinaryType;
using PT = PrimitiveType;

constexpr StoredMember Bool(std::string_view n) { return {n, BT::Primitive, PT::Boolean}; }
constexpr StoredMember Int(std::string_view n) { return {n, BT::Primitive, PT::Int32}; }
constexpr StoredMember Float(std::string_view n) { return {n, BT::Primitive, PT::Single}; }
constexpr StoredMember Date(std::string_view n) { return {n, BT::Primitive, PT::DateTime}; }
constexpr StoredMember Str(std::string_view n) { return {n, BT::String}; }
constexpr StoredMember Big(std::string_view n) { return {n, BT::Class, PT::Null, kBigIntegerClass, Library::Numerics}; }
constexpr StoredMember Game(std::string_view n, std::string_view cls) { return {n, BT::Class, PT::Null, cls, Library::Game}; }
constexpr StoredMember Rec(std::string_view n, std::string_view cls) { return Game(n, cls); }
// No library is given, so classLibrary stays System; the writer emits only the class name for such
// a member, with no library id.
constexpr StoredMember List(std::string_view n, std::string_view cls) { return {n, BT::SystemClass, PT::Null, cls}; }

// The list is a system class, but its item array is typed as a Game class. The writer emits its
// list values by position, so this order must match its own: items, size, version.
constexpr std::array kFarmList{Game("_items", kFarmArrayClass), Int("_size"), Int("_version")};
constexpr std::array kManagerList{Game("_items", kManagerArrayClass), Int("_size"), Int("_version")};
constexpr std::array kBigInteger{
    Int("_sign"), StoredMember{"_bits", BT::PrimitiveArray, PT::UInt32},
};
constexpr std::array kEnum{Int("value__")};


// Indexed by the SaveClass value without a check, so the order must follow the enum: FarmList is
// 11 and finds kFarmListClass in the twelfth place. A missing entry would still compile and leave
// an empty name at the end.
constexpr std::array<std::string_view, kSaveClassCount> kClassNames{
    "_Core.Scripts.SaveDirector.SaveData", "_Core.Scripts.SaveDirector.FarmSaveData",
    "_Core.Scripts.SaveDirector.ElevatorSaveDate", "_Core.Scripts.SaveDirector.Storage",
    "_Core.Scripts.SaveDirector.ManagerFarm", "_Core.Scripts.SaveDirector.ManagerElevator",
    "_Core.Scripts.SaveDirector.ManagerStorage", "_Core.Scripts.SaveDirector.Manager",
    "_Core.Scripts.SaveDirector.Barrier", "_Core.Scripts.SaveDirector.BuyFarm",
    "_Core.Scripts.SaveDirector.TutorData", kFarmListClass, kManagerListClass, kBigIntegerClass,
    kTypeFarmClass, kTypeContainerManagerClass, kTypeContainerManagerEffectClass,
};

std::string_view ClassName(SaveClass cls) { return kClassNames[static_cast<size_t>(cls)]; }

// The stored layout of a record, taken from its field list.
struct LayoutOf {
    // The value arguments only pick the overload and are never read. The calls spell out
    // slime::nrbf:: because the methods hide the free functions of the same name.
    std::vector<StoredMember> members;
    void Bool(std::string_view n, bool&) { Add(slime::nrbf::Bool(n)); }
    void Int(std::string_view n, int32_t&) { Add(slime::nrbf::Int(n)); }
    void Float(std::string_view n, float&) { Add(slime::nrbf::Float(n)); }
    void Date(std::string_view n, DateTime&) { Add(slime::nrbf::Date(n)); }
    void Str(std::string_view n, SaveString&) { Add(slime::nrbf::Str(n)); }
    void Big(std::string_view n, BigInteger&) { Add(slime::nrbf::Big(n)); }
    // An enum is stored as an object of its own class holding value__, hence a Class member and
    // not a primitive.
    template <class E>
    void Enum(std::string_view n, SaveClass cls, E&) { Add(Game(n, ClassName(cls))); }
    template <class R>
    void Rec(std::string_view n, SaveClass cls, R&) { Add(Game(n, ClassName(cls))); }
    template <class T>
    void List(std::string_view n, SaveClass listClass, SaveClass, std::vector<T>&) {
        Add(slime::nrbf::List(n, ClassName(listClass)));
    }
    void Add(StoredMember m) { members.push_back(m); }
};

template <class R>
std::vector<StoredMember> MembersOf() {
    // The record exists only to give Fields something to bind its references to.
    LayoutOf layout;
    R record{};
    save_fields::Fields(layout, record);
    return std::move(layout.members);
}

// The spans in classes point into records, so a copied Layouts would still refer to the original's
// vectors.
struct Layouts {
    std::array<std::vector<StoredMember>, kSaveClassCount> records{
        MembersOf<SaveData>(), MembersOf<FarmSaveData>(), MembersOf<ElevatorSaveDate>(), MembersOf<Storage>(),
        MembersOf<ManagerFarm>(), MembersOf<ManagerElevator>(), MembersOf<ManagerStorage>(), MembersOf<Manager>(),
        MembersOf<Barrier>(), MembersOf<BuyFarm>(), MembersOf<TutorData>(),
    };
    std::array<StoredClass, kSaveClassCount> classes{};

    Layouts() {
        std::array<std::span<const StoredMember>, kSaveClassCount> members{};
        // Covers indexes 0 to 10, the classes with field lists; a new one must come before
        // FarmList in the enum and take the same place in records.
        for (size_t i = 0; i < static_cast<size_t>(SaveClass::FarmList); ++i) members[i] = records[i];
        members[static_cast<size_t>(SaveClass::FarmList)] = kFarmList;
        members[static_cast<size_t>(SaveClass::ManagerList)] = kManagerList;
        members[static_cast<size_t>(SaveClass::BigInteger)] = kBigInteger;
        for (auto e : {SaveClass::TypeFarm, SaveClass::TypeContainerManager, SaveClass::TypeContainerManagerEffect})
            members[static_cast<size_t>(e)] = kEnum;
        for (size_t i = 0; i < kSaveClassCount; ++i) {
            auto cls = static_cast<SaveClass>(i);
            Library library = cls == SaveClass::FarmList || cls == SaveClass::ManagerList ? Library::System
                              : cls == SaveClass::BigInteger                               ? Library::Numerics
                                                                                           : Library::Game;
            classes[i] = {ClassName(cls), library, members[i]};
        }
    }
};

}  // namespace

std::string_view LibraryName(Library library) {
    switch (library) {
        case Library::Game: return kGameLibrary;
        case Library::Numerics: return kNumericsLibrary;
        case Library::System: break;
    }
    // System has no stored name; the writer returns id 0 for it before asking here.
    return {};
}

const StoredClass& Layout(SaveClass cls) {
    static const Layouts layouts;
    return layouts.classes[static_cast<size_t>(cls)];
}

}  // namespace slime::nrbf
