# Shared build settings for Quillon's targets.

set(QUILLON_WARNINGS -Wall -Wextra -Wno-missing-field-initializers)
if(QUILLON_SANITIZE)
  set(QUILLON_SAN_FLAGS -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_compile_options(${QUILLON_SAN_FLAGS} -O1)
  add_link_options(${QUILLON_SAN_FLAGS})
endif()

# quillon_library(NAME DIR [DEPS ...]): a static library from every .cpp below DIR.
# Sources are globbed so that adding a file needs no CMake edit.
function(quillon_library name dir)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT srcs)
    # An empty layer still exists as a target so that others can link it.
    # Written once, so that a reconfigure does not relink everything that links the layer.
    set(stub ${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp)
    if(NOT EXISTS ${stub})
      file(WRITE ${stub} "// ${name} has no sources yet.\n")
    endif()
    set(srcs ${stub})
  endif()
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_compile_options(${name} PRIVATE ${QUILLON_WARNINGS})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  quillon_pch(${name})
endfunction()

# Heavy, widely used headers go into a precompiled header instead of each source.
function(quillon_pch target)
  target_precompile_headers(${target} PRIVATE
    <nlohmann/json.hpp> <string> <vector> <memory> <functional> <unordered_map> <map>
    <optional> <string_view> <algorithm>)
endfunction()

# quillon_test(NAME DIR DEPS...): one GoogleTest executable from every .cpp below DIR,
# registered with ctest. Tests find the built content through QUILLON_CONTENT_DIR and the
# test data through QUILLON_TEST_DATA.
function(quillon_test name dir)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  # A subfolder with a CMakeLists.txt of its own is another unit: its sources are not ours.
  file(GLOB_RECURSE subunits CONFIGURE_DEPENDS ${dir}/*/CMakeLists.txt)
  foreach(subunit ${subunits})
    get_filename_component(subdir ${subunit} DIRECTORY)
    list(FILTER srcs EXCLUDE REGEX "^${subdir}/")
  endforeach()
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
  target_compile_options(${name} PRIVATE ${QUILLON_WARNINGS})
  target_compile_definitions(${name} PRIVATE
    QUILLON_CONTENT_DIR="${QUILLON_CONTENT_OUT}"
    QUILLON_SOURCE_CONTENT_DIR="${PROJECT_SOURCE_DIR}/content"
    QUILLON_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/testdata")
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  quillon_pch(${name})
  # GoogleTest and GoogleMock are parsed by every test source: precompiled with the rest.
  target_precompile_headers(${name} PRIVATE <gtest/gtest.h> <gmock/gmock.h>)
  # Test sources are compiled a few at a time as one unit, which cuts the test build by about
  # a third.
  set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 4)
  include(GoogleTest)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
endfunction()
