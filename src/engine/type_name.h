#pragma once
// Readable type names for messages ("SaveDirector", not a mangled name).

#include <string>
#include <typeindex>

namespace slime {

std::string ReadableTypeName(std::type_index type);

template <class T>
std::string TypeName() {
    return ReadableTypeName(std::type_index(typeid(T)));
}

}  // namespace slime
