# Shared build settings for Quillon's targets.

set(QUILLON_WARNINGS -Wall -Wextra -Wno-missing-field-initializers -Woverloaded-virtual)
# ./test.sh turns warnings into errors; a player's build (./run.sh) leaves them warnings, so
# that a newer compiler's new warnings do not stop the game from building.
option(QUILLON_WERROR "Treat compiler warnings as errors" OFF)
if(QUILLON_WERROR)
  list(APPEND QUILLON_WARNINGS -Werror)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # GCC 12's flow-based buffer checks misread libstdc++'s own string code at -O2 (for example
    # `std::string("a") + s + "b"` "writes out of bounds"): they stay warnings.
    list(APPEND QUILLON_WARNINGS -Wno-error=array-bounds -Wno-error=stringop-overflow
         -Wno-error=stringop-overread -Wno-error=restrict)
  endif()
endif()
# A Clang tree links some forty sanitizer executables; lld (scripts/deps.txt) links each in a
# fifth of the time of the default linker. GCC keeps its own: lld 14 mislinked the exception
# tables of GCC 12's objects (a thrown exception ended the test program), and GCC's links are
# small anyway.
option(QUILLON_LLD "Link with lld when the compiler is Clang and lld is installed" ON)
if(QUILLON_LLD AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  include(CheckLinkerFlag)
  check_linker_flag(CXX -fuse-ld=lld QUILLON_HAVE_LLD)
  if(QUILLON_HAVE_LLD)
    add_link_options(-fuse-ld=lld)
  endif()
endif()
if(QUILLON_SANITIZE)
  set(QUILLON_SAN_FLAGS -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_compile_options(${QUILLON_SAN_FLAGS} -O1)
  add_link_options(${QUILLON_SAN_FLAGS})
  # The engine's math is glm's small inline functions. At -O1 they stay calls that pass vectors
  # and matrices through memory, and the sanitizer checks every such copy; forced inline, the
  # optimizer keeps them in registers, and the monkey play runs in half the time. Every access
  # to memory is still checked.
  add_compile_definitions(GLM_FORCE_INLINE)
endif()
# The test programs' own sources, and those of the tools that mostly read their command line
# (the validator's driver, zr-crypt, the atlas packer), are compiled without optimization
# (QUILLON_NOOPT) in every tree: the optimizer is most of a unit's compile time (a test unit
# builds in half the time or less at -O0), while the time a test runs goes to the libraries.
# The game, its libraries and the benchmarks keep the tree's optimization (-O2 in the normal
# tree, -O1 under the sanitizers), so the tests run the code as it ships. -O0 checks as much.
set(QUILLON_NOOPT -O0)

if(QUILLON_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "QUILLON_FUZZ needs Clang (configure with -DCMAKE_CXX_COMPILER=clang++)")
  endif()
  # The fuzzer's coverage goes on the libraries and the programs that share their precompiled
  # header (harnesses included), not on the tests: the test tree stays as it is, and the tests'
  # coroutines need no exemption.
  set(QUILLON_FUZZ_FLAGS -fsanitize=fuzzer-no-link)
endif()

# Clang 14 cannot emit coverage for coroutine frames ("Cannot represent a difference across
# sections"): under QUILLON_FUZZ, the sources of TARGET with coroutines are built without it,
# together as one unit of their own (per-file options would keep each out of the unity batches
# and so compile it alone), and without the shared precompiled header, which carries the
# coverage flag.
function(quillon_fuzz_exemptions target)
  if(NOT QUILLON_FUZZ)
    return()
  endif()
  get_target_property(srcs ${target} SOURCES)
  set(coroutines)
  foreach(src IN LISTS srcs)
    file(STRINGS ${src} coroutine REGEX "co_await|co_return|co_yield" LIMIT_COUNT 1)
    if(coroutine)
      list(APPEND coroutines ${src})
    endif()
  endforeach()
  if(NOT coroutines)
    return()
  endif()
  set(text "// The sources of ${target} with coroutines, built without fuzzer coverage.\n")
  foreach(src IN LISTS coroutines)
    string(APPEND text "#include \"${src}\"\n")
  endforeach()
  set(group ${CMAKE_CURRENT_BINARY_DIR}/${target}_coroutines.cpp)
  # Rewritten only when it changes, so a reconfigure does not rebuild the unit.
  set(old "")
  if(EXISTS ${group})
    file(READ ${group} old)
  endif()
  if(NOT old STREQUAL text)
    file(WRITE ${group} "${text}")
  endif()
  set_source_files_properties(${coroutines} PROPERTIES HEADER_FILE_ONLY ON)
  target_sources(${target} PRIVATE ${group})
  set_source_files_properties(${group} PROPERTIES COMPILE_OPTIONS -fno-sanitize=fuzzer-no-link
                                                  SKIP_PRECOMPILE_HEADERS ON SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()

# Unity builds: the sources of a library, a test program or a tool are compiled up to
# QUILLON_UNITY_BATCH at a time as one unit, so the headers and templates they share are parsed
# and instantiated once per batch instead of once per file (a clean build takes about a third
# less CPU time). File-local helpers (anonymous namespaces, static functions) of one target
# must therefore have names of their own, or the file is marked SKIP_UNITY_BUILD_INCLUSION with
# its reason. -DQUILLON_UNITY_BATCH=0 puts each target into a single unit and so shows every
# clash at once; -DQUILLON_UNITY=OFF compiles every file on its own (for debugging, or to find
# a missing include). The fuzz build's coroutine files form a unit of their own per target.
option(QUILLON_UNITY "Compile the sources of a target in batches (unity build)" ON)
set(QUILLON_UNITY_BATCH 32 CACHE STRING "Sources per unity batch")
function(quillon_unity target)
  if(QUILLON_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${QUILLON_UNITY_BATCH})
  endif()
endfunction()

# quillon_library(NAME DIR [EXCLUDE SUBDIR...] [DEPS ...]): a static library from every .cpp
# below DIR except those below DIR/SUBDIR (a folder that is a target of its own). Sources are
# globbed so that adding a file needs no CMake edit. DEPS are the targets whose headers the
# sources include: the link graph says what the includes say (src/LAYERS.md).
function(quillon_library name dir)
  cmake_parse_arguments(ARG "" "" "EXCLUDE;DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  foreach(subdir ${ARG_EXCLUDE})
    list(FILTER srcs EXCLUDE REGEX "^${dir}/${subdir}/")
  endforeach()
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
  quillon_fuzz_exemptions(${name})
  quillon_unity(${name})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_compile_options(${name} PRIVATE ${QUILLON_WARNINGS})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  quillon_pch(${name})
endfunction()

# Heavy, widely used headers go into a precompiled header instead of each source. Every library
# and executable reuses one, and every test executable one more with GoogleTest and GoogleMock
# added: each is compiled once per build tree instead of once per target (a per-target header
# costs seconds of CPU and over 100 MB of disk each). Reuse needs the same compile flags, which
# the shared settings above give every target.
set(QUILLON_PCH_HEADERS <nlohmann/json.hpp> <string> <vector> <memory> <functional>
    <unordered_map> <map> <optional> <string_view> <algorithm>)

# quillon_pch(TARGET [TEST]): TARGET reuses the shared header (TEST: the tests' one).
function(quillon_pch target)
  cmake_parse_arguments(ARG "TEST" "" "" ${ARGN})
  set(pch qn_pch)
  if(ARG_TEST)
    set(pch qn_test_pch)
  endif()
  if(NOT TARGET ${pch})
    set(stub ${CMAKE_BINARY_DIR}/${pch}.cpp)
    if(NOT EXISTS ${stub})
      file(WRITE ${stub} "// Compiles the shared precompiled header ${pch}.\n")
    endif()
    add_library(${pch} OBJECT ${stub})
    target_compile_options(${pch} PRIVATE ${QUILLON_WARNINGS})
    if(ARG_TEST)
      target_compile_options(${pch} PRIVATE ${QUILLON_NOOPT})
    endif()
    if(NOT ARG_TEST)
      target_compile_options(${pch} PRIVATE ${QUILLON_FUZZ_FLAGS})
    endif()
    target_link_libraries(${pch} PRIVATE nlohmann_json::nlohmann_json)
    if(ARG_TEST)
      target_link_libraries(${pch} PRIVATE GTest::gtest GTest::gmock)
      target_precompile_headers(${pch} PRIVATE ${QUILLON_PCH_HEADERS} <gtest/gtest.h> <gmock/gmock.h>)
    else()
      target_precompile_headers(${pch} PRIVATE ${QUILLON_PCH_HEADERS})
    endif()
  endif()
  target_precompile_headers(${target} REUSE_FROM ${pch})
  if(NOT ARG_TEST)
    target_compile_options(${target} PRIVATE ${QUILLON_FUZZ_FLAGS})
  endif()
endfunction()

# quillon_test(NAME DIR [COST N] DEPS...): one GoogleTest executable from every .cpp below DIR,
# registered with ctest. Tests find the built content through QUILLON_CONTENT_DIR and the
# test data through QUILLON_TEST_DATA. COST is the ctest cost of each of its tests: a parallel
# ctest starts the costly ones first, so that a long test does not start last and run alone (a
# tree that has run its tests once uses the times it measured instead).
function(quillon_test name dir)
  cmake_parse_arguments(ARG "" "COST" "DEPS" ${ARGN})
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
  target_compile_options(${name} PRIVATE ${QUILLON_WARNINGS} ${QUILLON_NOOPT})
  target_compile_definitions(${name} PRIVATE
    QUILLON_CONTENT_DIR="${QUILLON_CONTENT_OUT}"
    QUILLON_SOURCE_CONTENT_DIR="${PROJECT_SOURCE_DIR}/content"
    QUILLON_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/testdata")
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  # GoogleTest and GoogleMock are parsed by every test source: precompiled with the rest.
  quillon_pch(${name} TEST)
  quillon_unity(${name})
  include(GoogleTest)
  set(cost)
  if(ARG_COST)
    set(cost COST ${ARG_COST})
  endif()
  # Each property takes one value here: the discovery writes a list value as separate words,
  # which would pair the next property with the wrong value (a two-entry ENVIRONMENT lost its
  # second entry and the properties after it), so the second variable is a modification.
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy" ENVIRONMENT_MODIFICATION "SDL_AUDIODRIVER=set:dummy" ${cost})
endfunction()
