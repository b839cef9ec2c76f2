#pragma once
// Constants of the binary remoting stream that SaveData.dat holds, shared by
// the reader and the writer: record kinds, member type kinds, primitive codes,
// and the library and class names that the save tree is stored under.

#include <cstdint>
#include <string_view>

namespace slime::nrbf {

enum class RecordType : uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembers = 2,
    ClassWithMembers = 3,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySinglePrimitive = 15,
    ArraySingleObject = 16,
    ArraySingleString = 17,
};

enum class BinaryType : uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

enum class PrimitiveType : uint8_t {
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
    Null = 17,
    String = 18,
};

enum class BinaryArrayType : uint8_t {
    Single = 0, Jagged = 1, Rectangular = 2, SingleOffset = 3, JaggedOffset = 4, RectangularOffset = 5,
};

inline constexpr std::string_view kGameLibrary =
    "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
inline constexpr std::string_view kNumericsLibrary =
    "System.Numerics, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
inline constexpr std::string_view kBigIntegerClass = "System.Numerics.BigInteger";
inline constexpr std::string_view kRecordNamespace = "_Core.Scripts.SaveDirector.";
inline constexpr std::string_view kTypeFarmClass = "_Core.Scripts.Farm.TypeFarm";
inline constexpr std::string_view kTypeContainerManagerClass = "_Core.Scripts.UI.TypeContainerManager";
inline constexpr std::string_view kTypeContainerManagerEffectClass = "_Core.Scripts.UI.TypeContainerManagerEffect";
inline constexpr std::string_view kFarmListClass =
    "System.Collections.Generic.List`1[[_Core.Scripts.SaveDirector.FarmSaveData, Assembly-CSharp, "
    "Version=0.0.0.0, Culture=neutral, PublicKeyToken=null]]";
inline constexpr std::string_view kManagerListClass =
    "System.Collections.Generic.List`1[[_Core.Scripts.SaveDirector.Manager, Assembly-CSharp, "
    "Version=0.0.0.0, Culture=neutral, PublicKeyToken=null]]";

// A date-time is stored as 64 bits: ticks in the low 62, the kind in the top 2.
inline constexpr uint64_t kTicksMask = (uint64_t{1} << 62) - 1;

}  // namespace slime::nrbf
