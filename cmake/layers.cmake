# The layers of the code as build targets, each with an include root of its own.
#
# Every header is included by its path under src/ ("engine/event.h",
# "game/save/save_director.h"). No target has src/ itself on its include path:
# each layer gets a folder in the build tree, layers/<target>/, holding links
# to its own folders and files and to those of the layers it stands on, at
# their paths under src/, and nothing else. A header of a layer above is not
# there, so including it fails to compile, in the layer's sources and in
# anything that links only that layer (the engine's tests link only the engine).

set(SLIMEMINE_SRC ${PROJECT_SOURCE_DIR}/src)

# slimemine_layer_root(<target>
#   [FOLDERS <folder>...]    folders under src/ that belong wholly to the target
#   [FILES_OF <folder>...]   folders whose own files (not their subfolders) belong to it
#   [DEPENDS <layer>...])    the layers it stands on
# Makes the target's include root and puts it on the target's include path
# (PUBLIC: whatever links the target sees the same headers).
function(slimemine_layer_root name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "FOLDERS;FILES_OF;DEPENDS")
  set(entries ${arg_FOLDERS})
  foreach(folder IN LISTS arg_FILES_OF)
    file(GLOB found CONFIGURE_DEPENDS RELATIVE ${SLIMEMINE_SRC} ${SLIMEMINE_SRC}/${folder}/*.h)
    list(APPEND entries ${found})
  endforeach()
  foreach(dep IN LISTS arg_DEPENDS)
    get_property(known GLOBAL PROPERTY SLIMEMINE_LAYER_ENTRIES_${dep} SET)
    if(NOT known)
      message(FATAL_ERROR "layer ${name}: ${dep} is not a layer defined before it")
    endif()
    get_property(dep_entries GLOBAL PROPERTY SLIMEMINE_LAYER_ENTRIES_${dep})
    list(APPEND entries ${dep_entries})
  endforeach()
  list(REMOVE_DUPLICATES entries)
  set_property(GLOBAL PROPERTY SLIMEMINE_LAYER_ENTRIES_${name} ${entries})

  # A link inside a linked folder would land in the source tree.
  foreach(a IN LISTS entries)
    foreach(b IN LISTS entries)
      string(FIND "${b}" "${a}/" at)
      if(at EQUAL 0)
        message(FATAL_ERROR "layer ${name}: ${b} lies inside ${a}; give each layer folders that do not nest")
      endif()
    endforeach()
  endforeach()

  # Made afresh at every configure, so a removed folder or header leaves no link
  # behind (removing a link never touches what it points to).
  set(root ${PROJECT_BINARY_DIR}/layers/${name})
  file(REMOVE_RECURSE ${root})
  foreach(entry IN LISTS entries)
    get_filename_component(parent ${root}/${entry} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${SLIMEMINE_SRC}/${entry} ${root}/${entry} SYMBOLIC)
  endforeach()
  target_include_directories(${name} PUBLIC ${root})
endfunction()

# slimemine_layer(<target> [FOLDERS ...] [FILES_OF ...] [DEPENDS ...] [LIBS <library>...])
# A static library of every .cpp in its folders (found again when files are
# added), with its include root, linking the layers below it and LIBS.
function(slimemine_layer name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "FOLDERS;FILES_OF;DEPENDS;LIBS")
  set(sources)
  foreach(folder IN LISTS arg_FOLDERS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${SLIMEMINE_SRC}/${folder}/*.cpp ${SLIMEMINE_SRC}/${folder}/*.h)
    list(APPEND sources ${found})
  endforeach()
  foreach(folder IN LISTS arg_FILES_OF)
    file(GLOB found CONFIGURE_DEPENDS ${SLIMEMINE_SRC}/${folder}/*.cpp ${SLIMEMINE_SRC}/${folder}/*.h)
    list(APPEND sources ${found})
  endforeach()
  list(FILTER sources EXCLUDE REGEX "/\\.[^/]*$")
  set(compiled ${sources})
  list(FILTER compiled INCLUDE REGEX "\\.cpp$")
  if(NOT compiled)
    message(FATAL_ERROR "layer ${name}: no .cpp file in ${arg_FOLDERS} ${arg_FILES_OF}")
  endif()
  add_library(${name} STATIC ${sources})
  slimemine_layer_root(${name} FOLDERS ${arg_FOLDERS} FILES_OF ${arg_FILES_OF} DEPENDS ${arg_DEPENDS})
  target_link_libraries(${name} PUBLIC ${arg_DEPENDS} ${arg_LIBS})
  set_property(GLOBAL APPEND PROPERTY SLIMEMINE_LAYERS ${name})
  set_property(GLOBAL APPEND PROPERTY SLIMEMINE_LAYER_SOURCES ${compiled})
endfunction()

# Stops the configure when a .cpp under src/<folder> belongs to no layer.
function(slimemine_check_every_source_has_a_layer folder)
  file(GLOB_RECURSE all CONFIGURE_DEPENDS ${SLIMEMINE_SRC}/${folder}/*.cpp)
  list(FILTER all EXCLUDE REGEX "/\\.[^/]*$")
  get_property(claimed GLOBAL PROPERTY SLIMEMINE_LAYER_SOURCES)
  if(claimed)
    list(REMOVE_ITEM all ${claimed})
  endif()
  if(all)
    list(JOIN all "\n  " lost)
    message(FATAL_ERROR "These files belong to no layer (put them in a layer's folder, "
                        "or give their folder a layer in CMakeLists.txt):\n  ${lost}")
  endif()
endfunction()
