# Checks the quoted includes of every file under SOURCE_DIR against the table
# in Layers.cmake, prints each include that crosses a layer the table does
# not allow, and fails when there is one. Touches STAMP when all is well.
#
#   cmake -DSOURCE_DIR=<source folder> -DSTAMP=<file> -P CheckLayers.cmake
include("${CMAKE_CURRENT_LIST_DIR}/Layers.cmake")

set(problems "")

# The value of key in a list of key=value entries, or "" when it has none.
function(lookup entries key out)
  set(value "")
  foreach(entry IN LISTS ${entries})
    string(REPLACE "=" ";" pair "${entry}")
    list(GET pair 0 name)
    if(name STREQUAL key)
      list(GET pair 1 value)
    endif()
  endforeach()
  set(${out} "${value}" PARENT_SCOPE)
endfunction()

# The room index of a path relative to SOURCE_DIR ("model/paragraph.h"), in
# the variable named by out; -1 when its folder has no place in the table.
function(room_of path out)
  string(REGEX REPLACE "/.*$" "" folder "${path}")
  lookup(ORVANE_FOLDER_ROOMS "${folder}" room)
  list(FIND ORVANE_ROOMS "${room}" index)
  set(${out} ${index} PARENT_SCOPE)
endfunction()

function(is_crossing from header out)
  string(REGEX REPLACE "/.*$" "" folder "${from}")
  set(allowed FALSE)
  foreach(crossing IN LISTS ORVANE_CROSSINGS)
    if(crossing STREQUAL "${from} -> ${header}" OR crossing STREQUAL "${folder} -> ${header}")
      set(allowed TRUE)
    endif()
  endforeach()
  set(${out} ${allowed} PARENT_SCOPE)
endfunction()

file(GLOB folders RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*")
foreach(folder IN LISTS folders)
  if(IS_DIRECTORY "${SOURCE_DIR}/${folder}")
    room_of("${folder}/x" room)
    if(room EQUAL -1)
      string(APPEND problems "source/${folder}/: the folder has no room in cmake/Layers.cmake\n")
    endif()
  endif()
endforeach()

file(GLOB_RECURSE files RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*/*.h" "${SOURCE_DIR}/*/*.cpp")
foreach(file IN LISTS files)
  room_of("${file}" from_room)
  file(STRINGS "${SOURCE_DIR}/${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*$" "\\1" header "${line}")
    if(NOT header MATCHES "/")
      string(APPEND problems "source/${file}: \"${header}\" is included without its folder\n")
      continue()
    endif()
    room_of("${header}" to_room)
    if(to_room EQUAL -1)
      string(APPEND problems "source/${file}: \"${header}\" is in a folder with no room\n")
    elseif(to_room GREATER from_room)
      is_crossing("${file}" "${header}" allowed)
      if(NOT allowed)
        list(GET ORVANE_ROOMS ${from_room} from_name)
        list(GET ORVANE_ROOMS ${to_room} to_name)
        string(APPEND problems
          "source/${file}: includes \"${header}\", a layer up (${from_name} includes ${to_name})\n")
      endif()
    endif()
  endforeach()
endforeach()

if(NOT problems STREQUAL "")
  message(NOTICE "${problems}")
  message(FATAL_ERROR "Includes cross the layers of cmake/Layers.cmake (listed above)")
endif()
if(STAMP)
  file(TOUCH "${STAMP}")
endif()
