/*
 * Turns a type into a short name for messages: "slime::UIText*" becomes "UIText".
 */
#include "engine/type_name.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace slime {

std::string ReadableTypeName(std::type_index type) {
    int status = 0;
    // __cxa_demangle allocates its buffer with malloc, so the pointer releases it with free; on
    // failure the mangled name is used instead.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    for (std::string prefix : {"(anonymous namespace)::", "slime::"})
        for (size_t at; (at = name.find(prefix)) != std::string::npos;) name.erase(at, prefix.size());
    while (!name.empty() && (name.back() == '*' || name.back() == ' ')) name.pop_back();  // service keys are pointer types
    return name;
}

}  // namespace slime
