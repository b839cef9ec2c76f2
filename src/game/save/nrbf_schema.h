#pragma once
// The stored layout of every class in the save tree: class name, library, and
// each member's name and stored type, in member order. The writer emits these
// layouts and the reader accepts a class record only when it matches one
// exactly. Internal to the save folder.

#include <span>
#include <string_view>

#include "game/save/nrbf_format.h"

namespace slime::nrbf {

enum class Library : uint8_t { System = 0, Game = 1, Numerics = 2 };

std::string_view LibraryName(Library library);

struct StoredMember {
    std::string_view name;
    BinaryType type;
    PrimitiveType primitive = PrimitiveType::Null;  // for Primitive and PrimitiveArray
    std::string_view className = {};                // for Class and SystemClass
    Library classLibrary = Library::System;         // for Class
};

struct StoredClass {
    std::string_view name;
    Library library;
    std::span<const StoredMember> members;
};

enum class SaveClass : uint8_t {
    SaveData, FarmSaveData, ElevatorSaveDate, Storage, ManagerFarm, ManagerElevator, ManagerStorage,
    Manager, Barrier, BuyFarm, TutorData, FarmList, ManagerList, BigInteger, TypeFarm,
    TypeContainerManager, TypeContainerManagerEffect,
};
inline constexpr int kSaveClassCount = 17;

const StoredClass& Layout(SaveClass cls);

// The element classes of the two list kinds, for their item arrays.
inline constexpr std::string_view kFarmArrayClass = "_Core.Scripts.SaveDirector.FarmSaveData[]";
inline constexpr std::string_view kManagerArrayClass = "_Core.Scripts.SaveDirector.Manager[]";
inline constexpr std::string_view kFarmElementClass = "_Core.Scripts.SaveDirector.FarmSaveData";
inline constexpr std::string_view kManagerElementClass = "_Core.Scripts.SaveDirector.Manager";

}  // namespace slime::nrbf
