# Includes point down the layers only, in any spelling ("app/x.h",
# <app/x.h>, "../app/x.h"), and the plain libraries include no Qt.
#
#   cmake -DROOT=<source tree> -P check_layers.cmake
#   cmake -DROOT=<tree> -DEXPECT=<n> -P check_layers.cmake   (self-test:
#       passes only when exactly n violations are found)
#
# Layers, lowest first; a folder may include its own files and those of
# lower layers, never those of its own layer's other folders.
cmake_minimum_required(VERSION 3.25)

set(TAV_LAYERS
  "model"
  "output exchange analysis layout platform"
  "fuzz"
  "resources"
  "dialogs"
  "views"
  "app cli")
# Folders whose code must build without Qt.
set(TAV_PLAIN model output exchange analysis layout fuzz)

if(NOT ROOT)
  message(FATAL_ERROR "ROOT is not set")
endif()
get_filename_component(ROOT "${ROOT}" ABSOLUTE)

set(rank 0)
set(folders)
foreach(layer IN LISTS TAV_LAYERS)
  string(REPLACE " " ";" members "${layer}")
  foreach(f IN LISTS members)
    set(RANK_${f} ${rank})
    list(APPEND folders ${f})
  endforeach()
  math(EXPR rank "${rank} + 1")
endforeach()

set(violations 0)
foreach(folder IN LISTS folders)
  file(GLOB_RECURSE sources LIST_DIRECTORIES false
       "${ROOT}/${folder}/*.h" "${ROOT}/${folder}/*.hpp" "${ROOT}/${folder}/*.cpp" "${ROOT}/${folder}/*.cc")
  foreach(src IN LISTS sources)
    get_filename_component(dir "${src}" DIRECTORY)
    file(STRINGS "${src}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*([<\"])([^>\"]*)[>\"].*$" "\\1;\\2" parts "${line}")
      list(GET parts 0 bracket)
      list(GET parts 1 name)
      file(RELATIVE_PATH where "${ROOT}" "${src}")
      # Qt headers in a plain library.
      if(folder IN_LIST TAV_PLAIN AND name MATCHES "^Q[A-Za-z]*(/|$)")
        message(STATUS "${where}: includes Qt (${name})")
        math(EXPR violations "${violations} + 1")
        continue()
      endif()
      # A quoted name is found beside the file first, then from the top.
      if(name MATCHES "^\\.\\.?/" OR (bracket STREQUAL "\"" AND EXISTS "${dir}/${name}"))
        get_filename_component(target "${dir}/${name}" ABSOLUTE)
      else()
        get_filename_component(target "${ROOT}/${name}" ABSOLUTE)
      endif()
      file(RELATIVE_PATH rel "${ROOT}" "${target}")
      string(REGEX MATCH "^[^/]+" to "${rel}")
      if(NOT rel MATCHES "/" OR to STREQUAL folder OR NOT DEFINED RANK_${to})
        continue()
      endif()
      if(NOT RANK_${to} LESS RANK_${folder})
        message(STATUS "${where}: includes ${name} (${to}/ is not below ${folder}/)")
        math(EXPR violations "${violations} + 1")
      endif()
    endforeach()
  endforeach()
endforeach()

if(DEFINED EXPECT)
  if(NOT violations EQUAL EXPECT)
    message(FATAL_ERROR "found ${violations} layer violations, expected ${EXPECT}")
  endif()
elseif(violations GREATER 0)
  message(FATAL_ERROR "${violations} includes point up or across the layers")
endif()
