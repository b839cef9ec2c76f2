# Fails when a header under SRC includes the whole JSON library: headers name
# its types through <nlohmann/json_fwd.hpp>, and only the sources that build
# or read JSON include <nlohmann/json.hpp>, so that a file that merely reads a
# data asset does not compile the library.
file(GLOB_RECURSE headers ${SRC}/*.h)
set(found)
foreach(header IN LISTS headers)
  file(STRINGS ${header} lines REGEX "^[ \t]*#[ \t]*include[ \t]*<nlohmann/json\\.hpp>")
  if(lines)
    file(RELATIVE_PATH name ${SRC} ${header})
    list(APPEND found ${name})
  endif()
endforeach()
if(found)
  list(JOIN found "\n  " names)
  message(FATAL_ERROR "These headers include <nlohmann/json.hpp>; include <nlohmann/json_fwd.hpp> "
                      "and move the whole library to the sources that need it:\n  ${names}")
endif()
