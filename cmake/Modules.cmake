# Helpers that keep the per-folder CMake files short: a library is every .cpp below
# its folders, a test program is every .cpp of one tests/ folder.

# Precompiled headers: the standard library and glm parts most units read are parsed once for
# every library and executable (the engine's set, reused by the others, which share its compile
# definitions), and once more with GoogleTest for every test program. Our own headers stay out, so
# editing one rebuilds only the units that include it; so do JSON and GoogleMock, which few units
# read and which would make every unit load a larger header image than it saves.
set(LANEBOUND_PCH_HEADERS
  <algorithm> <array> <chrono> <cmath> <cstdint> <filesystem> <functional> <map> <memory> <optional>
  <set> <string> <string_view> <unordered_map> <utility> <vector>
  <glm/glm.hpp> <glm/gtc/quaternion.hpp>)

# lanebound_use_pch(TARGET): the target reads the engine's precompiled headers.
function(lanebound_use_pch target)
  target_precompile_headers(${target} REUSE_FROM lanebound_engine)
endfunction()

# lanebound_library(NAME DIRS dir... DEPS target...)
function(lanebound_library name)
  cmake_parse_arguments(ARG "" "" "DIRS;DEPS" ${ARGN})
  set(sources)
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/src/${dir}/*.cpp")
    list(APPEND sources ${found})
  endforeach()
  if(NOT sources)
    # A folder set with no code yet still gives a target others can link.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${CMAKE_SOURCE_DIR}/src")
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    return()
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}/src")
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  if(name STREQUAL "lanebound_engine")
    target_precompile_headers(${name} PRIVATE ${LANEBOUND_PCH_HEADERS})
  else()
    lanebound_use_pch(${name})
  endif()
endfunction()

# lanebound_test(NAME DIR tests-subfolder DEPS target...)
# One GoogleTest program for every test file found below the folder.
function(lanebound_test name)
  cmake_parse_arguments(ARG "" "DIR" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tests/${ARG_DIR}/*.cpp")
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE "${CMAKE_SOURCE_DIR}/src" "${CMAKE_SOURCE_DIR}/tests")
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest_main GTest::gmock)
  # Every test program reads one set of precompiled headers, made once by a target of its own.
  if(NOT TARGET lanebound_test_pch)
    file(WRITE "${CMAKE_BINARY_DIR}/lanebound_test_pch.cpp" "")
    add_library(lanebound_test_pch OBJECT "${CMAKE_BINARY_DIR}/lanebound_test_pch.cpp")
    target_link_libraries(lanebound_test_pch PRIVATE lanebound_engine GTest::gtest GTest::gmock)
    target_precompile_headers(lanebound_test_pch PRIVATE ${LANEBOUND_PCH_HEADERS} <gtest/gtest.h>)
  endif()
  target_precompile_headers(${name} REUSE_FROM lanebound_test_pch)
  target_compile_definitions(${name} PRIVATE LANEBOUND_RESOURCES_DIR="${LANEBOUND_RESOURCES_DIR}")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "LANEBOUND_DATA_DIR=${CMAKE_BINARY_DIR}/test-data")
endfunction()
