# Fails when a folder of src/ includes a folder above it in the layer order, or a folder the
# order does not name. With every include pointing down the order, the folders cannot form a
# cycle. Run by CTest as FolderLayers:
#   cmake -DSRC=<src dir> -DORDER="engine;backends;..." -P CheckFolderLayers.cmake
cmake_minimum_required(VERSION 3.25)
if(NOT SRC OR NOT ORDER)
  message(FATAL_ERROR "usage: cmake -DSRC=<src dir> -DORDER=<folders, bottom first> -P ${CMAKE_CURRENT_LIST_FILE}")
endif()

file(GLOB folders LIST_DIRECTORIES true RELATIVE "${SRC}" "${SRC}/*")
set(faults "")
foreach(folder IN LISTS folders)
  if(IS_DIRECTORY "${SRC}/${folder}" AND NOT folder IN_LIST ORDER)
    string(APPEND faults "  src/${folder}/ is not in the layer order\n")
  endif()
endforeach()

file(GLOB_RECURSE sources RELATIVE "${SRC}" "${SRC}/*.h" "${SRC}/*.cpp")
foreach(source IN LISTS sources)
  string(REGEX REPLACE "/.*" "" from "${source}")
  list(FIND ORDER "${from}" fromLevel)
  if(fromLevel EQUAL -1)
    continue()
  endif()
  file(STRINGS "${SRC}/${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"/]+/")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"/]+)/.*" "\\1" to "${line}")
    if(NOT IS_DIRECTORY "${SRC}/${to}")
      continue()
    endif()
    list(FIND ORDER "${to}" toLevel)
    if(toLevel GREATER fromLevel)
      string(STRIP "${line}" line)
      string(APPEND faults "  src/${source}: ${line} reaches up from ${from} to ${to}\n")
    endif()
  endforeach()
endforeach()

if(faults)
  list(JOIN ORDER " -> " order)
  message(FATAL_ERROR "Folders of src/ may include only folders below them (${order}):\n${faults}"
                      "Reach up through a link or an event the lower folder owns instead.")
endif()
