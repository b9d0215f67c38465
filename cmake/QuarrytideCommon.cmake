# Settings shared by every target of the project.

find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  # The test and benchmark programs include a precompiled header: the compiler cache keeps
  # such files only when told to.
  set(qt_ccache env CCACHE_SLOPPINESS=pch_defines,time_macros "${CCACHE_PROGRAM}")
  set(CMAKE_C_COMPILER_LAUNCHER ${qt_ccache})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${qt_ccache})
endif()

# Libraries built from source by scripts/deps.sh live in a prefix outside the clone;
# the program finds them again at run time through the rpath.
if(QUARRYTIDE_DEPS_PREFIX)
  list(PREPEND CMAKE_PREFIX_PATH "${QUARRYTIDE_DEPS_PREFIX}")
  set(CMAKE_BUILD_RPATH "${QUARRYTIDE_DEPS_PREFIX}/lib")
  set(CMAKE_INSTALL_RPATH "${QUARRYTIDE_DEPS_PREFIX}/lib")
endif()

add_library(qt_warnings INTERFACE)
target_compile_options(qt_warnings INTERFACE -Wall -Wextra)
# The test build (sanitizers on) turns every warning into an error.
if(QUARRYTIDE_SANITIZE)
  target_compile_options(qt_warnings INTERFACE -Werror)
endif()

# The check builds (sanitizers, fuzzing) need file and line in their reports, not
# variables: line tables only take about a quarter less to compile and link.
if(QUARRYTIDE_SANITIZE OR QUARRYTIDE_TSAN OR QUARRYTIDE_FUZZ)
  add_compile_options(-g1)
endif()

# The check builds' code at -Og: under the address checker the end-to-end and cook tests run
# about a fifth faster in all than at -O0 (the encoders and the program itself up to twice as
# fast) and a file compiles in no more time; the thread-check build compiles in about a third
# less time than at -O2 with its test files at -O1. The sanitized test files set a level of
# their own, and the simulation keeps its build type's.
if(QUARRYTIDE_SANITIZE OR QUARRYTIDE_TSAN)
  add_compile_options(-Og)
endif()

if(QUARRYTIDE_TSAN)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()

# The dynamic-type check (vptr) only looks at classes with virtual functions, which few of
# the project's classes have, and takes about a fifth of a sanitized file's compile time;
# the address checker still catches calls through a freed object.
if(QUARRYTIDE_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize=vptr -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined -fno-sanitize=vptr)
  # Position-dependent programs: the sanitizers' per-site records are mostly pointers, and as
  # a position-independent program each would carry a load-time relocation (about a third of
  # every test program's bytes, and as much work for the loader at every start).
  add_compile_options(-fno-pie)
  add_link_options(-no-pie)
endif()

# LLVM's linker links the large sanitized programs in about two thirds of the time of the
# default one; the check builds link some eighty programs.
if(QUARRYTIDE_SANITIZE OR QUARRYTIDE_TSAN OR QUARRYTIDE_FUZZ)
  include(CheckLinkerFlag)
  check_linker_flag(CXX -fuse-ld=lld QT_LINKER_LLD)
  if(QT_LINKER_LLD)
    add_link_options(-fuse-ld=lld)
  endif()
endif()

# Every library of the project includes by path from src/ or from the root.
set(QT_INCLUDE_DIRS "${PROJECT_SOURCE_DIR}/src" "${PROJECT_SOURCE_DIR}")

# qt_check_includes(target [DIR folder] [EXTRA_ROOT dir]): the include check
# (scripts/check_includes.py) scans this target's folder (default: the current one) and
# holds its includes to the libraries it declares.
function(qt_check_includes name)
  cmake_parse_arguments(ARG "" "DIR;EXTRA_ROOT" "" ${ARGN})
  if(NOT ARG_DIR)
    set(ARG_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
  endif()
  set_property(GLOBAL APPEND PROPERTY QT_CHECKED_TARGETS ${name})
  set_property(GLOBAL PROPERTY QT_CHECK_DIR_${name} "${ARG_DIR}")
  set_property(GLOBAL PROPERTY QT_CHECK_ROOT_${name} "${ARG_EXTRA_ROOT}")
endfunction()

# qt_write_include_graph(file): once every target exists, writes each checked target's
# folder, include roots, sources and declared libraries for the include check.
function(qt_write_include_graph file)
  get_property(targets GLOBAL PROPERTY QT_CHECKED_TARGETS)
  set(content "")
  foreach(t ${targets})
    get_property(dir GLOBAL PROPERTY QT_CHECK_DIR_${t})
    get_property(root GLOBAL PROPERTY QT_CHECK_ROOT_${t})
    get_target_property(type ${t} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
      set(links "$<TARGET_PROPERTY:${t},INTERFACE_LINK_LIBRARIES>")
      set(sources "")
    else()
      set(links "$<TARGET_PROPERTY:${t},LINK_LIBRARIES>")
      set(sources "$<TARGET_PROPERTY:${t},SOURCES>")
    endif()
    string(APPEND content "target ${t}\ndir ${dir}\nroot ${root}\nsrcdir $<TARGET_PROPERTY:${t},SOURCE_DIR>\n"
      "deps $<JOIN:${links},|>\nsources $<JOIN:${sources},|>\n")
  endforeach()
  file(GENERATE OUTPUT "${file}" CONTENT "${content}")
endfunction()

# qt_own_sources(var): every .cpp in the current folder and below it, but for the
# subfolders that hold a CMakeLists.txt of their own (a library or test program of its own).
function(qt_own_sources var)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  file(GLOB_RECURSE nested RELATIVE "${CMAKE_CURRENT_SOURCE_DIR}" CONFIGURE_DEPENDS
       "${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt")
  set(own "")
  foreach(source ${sources})
    set(keep TRUE)
    foreach(list_file ${nested})
      get_filename_component(dir "${list_file}" DIRECTORY)
      string(FIND "${source}" "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/" at)
      if(at EQUAL 0)
        set(keep FALSE)
      endif()
    endforeach()
    if(keep)
      list(APPEND own "${source}")
    endif()
  endforeach()
  set(${var} ${own} PARENT_SCOPE)
endfunction()

option(QUARRYTIDE_LIBRARY_UNITY "Compile the libraries in batches of files (unity build)" ON)
set(QUARRYTIDE_LIBRARY_UNITY_BATCH 24 CACHE STRING "Library files in one batch of the unity build (0: all of a library's)")

# qt_library(name folder [DEPS ...]): one static library per subsystem folder, made
# of every .cpp in that folder (and below it, but for a sub-folder with a CMakeLists.txt
# of its own, which is a library of its own).
#
# The libraries are unity builds too: their files, in sorted path order, are compiled in
# batches, each batch as one file, so the shared headers are parsed once per batch. The
# rule: within one library, names in anonymous namespaces and static functions and
# variables at file scope are unique (prefix them with the file's concern: the test command
# compiles each library as one batch on a small machine, so two such names anywhere in one
# library meet), and a file #undefs the macros it defines (a file-scope using-directive
# carries into the files after it in its batch). A file that must stand alone (one that
# defines a header library's implementation) sets SKIP_UNITY_BUILD_INCLUSION.
function(qt_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  qt_own_sources(sources)
  if(sources)
    add_library(${name} STATIC ${sources})
    set_target_properties(${name} PROPERTIES UNITY_BUILD ${QUARRYTIDE_LIBRARY_UNITY}
                                             UNITY_BUILD_BATCH_SIZE ${QUARRYTIDE_LIBRARY_UNITY_BATCH})
    target_include_directories(${name} PUBLIC ${QT_INCLUDE_DIRS})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE qt_warnings)
    set_property(GLOBAL APPEND PROPERTY QT_LIBRARIES ${name})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${QT_INCLUDE_DIRS})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
  qt_check_includes(${name})
endfunction()

# qt_test_compile_settings(target): the compile settings of every test program's files, which
# the test programs' shared precompiled header is made with too.
function(qt_test_compile_settings name)
  target_link_libraries(${name} PRIVATE GTest::gtest_main GTest::gmock qt_warnings)
  # A test file's own code skips the costliest checks: the null and alignment checks on
  # every member access of the test framework's macros and the guards around each stack
  # variable took two fifths of its compile time. A test's null dereference still stops
  # under the address checker, and the libraries under test keep every check.
  if(QUARRYTIDE_SANITIZE)
    target_compile_options(${name} PRIVATE -fno-sanitize=alignment,null --param=asan-stack=0)
    # The test files stay at -O0: at -Og they compile a little slower, and the time a test
    # runs goes to the libraries it calls. Nor do they carry line tables (a tenth of their
    # compile time): a failed check names its own line, and a report's frames in a test file
    # still name their function.
    target_compile_options(${name} PRIVATE -O0 -g0)
  endif()
endfunction()

# qt_share_library_pch(): once every library exists, the standard headers most library
# files include are parsed once for all of them, in one precompiled header. A library with
# compile options of its own compiles its headers itself: a header made with other options
# does not fit it.
function(qt_share_library_pch)
  file(CONFIGURE OUTPUT "${PROJECT_BINARY_DIR}/qt_library_pch.cpp" CONTENT "")
  add_library(qt_library_pch OBJECT "${PROJECT_BINARY_DIR}/qt_library_pch.cpp")
  target_link_libraries(qt_library_pch PRIVATE qt_warnings)
  target_precompile_headers(qt_library_pch PRIVATE <algorithm> <array> <cmath> <cstddef> <cstdint> <cstdio>
                            <cstdlib> <cstring> <filesystem> <limits> <memory> <optional> <span> <string>
                            <string_view> <utility> <vector>)
  get_target_property(shared_options qt_library_pch COMPILE_OPTIONS)
  get_property(libraries GLOBAL PROPERTY QT_LIBRARIES)
  foreach(library ${libraries})
    get_target_property(options ${library} COMPILE_OPTIONS)
    if("${options}" STREQUAL "${shared_options}")
      target_precompile_headers(${library} REUSE_FROM qt_library_pch)
    endif()
  endforeach()
endfunction()

# qt_share_test_pch(): once every test program exists, the test framework's header and the
# standard headers most test files include are parsed once for all of them, in one
# precompiled header. A program that defines a macro of the compiler's or the standard
# library's own (a leading underscore: _GLIBCXX_ASSERTIONS) makes a header of its own.
function(qt_share_test_pch)
  set(headers <gtest/gtest.h> <algorithm> <cmath> <cstdint> <cstdio> <cstdlib> <cstring> <filesystem> <fstream>
              <memory> <random> <sstream> <string> <vector>)
  file(CONFIGURE OUTPUT "${PROJECT_BINARY_DIR}/qt_test_pch.cpp" CONTENT "")
  add_library(qt_test_pch OBJECT "${PROJECT_BINARY_DIR}/qt_test_pch.cpp")
  qt_test_compile_settings(qt_test_pch)
  target_precompile_headers(qt_test_pch PRIVATE ${headers})
  get_property(tests GLOBAL PROPERTY QT_TESTS)
  foreach(test ${tests})
    get_target_property(definitions ${test} COMPILE_DEFINITIONS)
    if("${definitions}" MATCHES "(^|;)_")
      target_precompile_headers(${test} PRIVATE ${headers})
    else()
      target_precompile_headers(${test} REUSE_FROM qt_test_pch)
    endif()
  endforeach()
endfunction()

option(QUARRYTIDE_TEST_UNITY "Compile the test programs in batches of files (unity build)" ON)
set(QUARRYTIDE_TEST_UNITY_BATCH 32 CACHE STRING "Test files in one batch of the unity build (0: all of a program's)")

# qt_test(name [SHARDS n] [DEPS ...] [LABELS ...] [THREAD_CHECK file...]): one GoogleTest
# program made of every .cpp in the folder; its tests carry the labels, so ctest -L can run
# them alone. The thread-check build runs only the threaded suites of a program
# (tests/thread_check): it compiles only the files THREAD_CHECK names, those suites' files and
# the helpers they call.
function(qt_test name)
  cmake_parse_arguments(ARG "" "SHARDS" "DEPS;LABELS;THREAD_CHECK" ${ARGN})
  if(QUARRYTIDE_TSAN AND ARG_THREAD_CHECK)
    list(TRANSFORM ARG_THREAD_CHECK PREPEND "${CMAKE_CURRENT_SOURCE_DIR}/" OUTPUT_VARIABLE sources)
  else()
    qt_own_sources(sources)
  endif()
  add_executable(${name} ${sources} "${PROJECT_SOURCE_DIR}/tests/support/keep_loaded_libraries.cpp")
  # Most of a test file's compile time goes to the test framework's headers: a batch of
  # files compiled as one parses them once. So the helpers in a test file's anonymous
  # namespace need names of their own within its test program.
  set_target_properties(${name} PROPERTIES UNITY_BUILD ${QUARRYTIDE_TEST_UNITY}
                                           UNITY_BUILD_BATCH_SIZE ${QUARRYTIDE_TEST_UNITY_BATCH})
  target_include_directories(${name} PRIVATE ${QT_INCLUDE_DIRS} "${PROJECT_SOURCE_DIR}/tests")
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} qt_test_support)
  qt_test_compile_settings(${name})
  set_property(GLOBAL APPEND PROPERTY QT_TESTS ${name})
  qt_check_includes(${name} EXTRA_ROOT "${PROJECT_SOURCE_DIR}/tests")
  # A sanitized test program takes a good part of a second to start, which over a thousand
  # tests was most of the test phase: ctest runs whole programs, the larger ones in shards
  # so that they still spread over the cores. One test alone: the program's --gtest_filter.
  if(NOT ARG_SHARDS)
    set(ARG_SHARDS 1)
  endif()
  math(EXPR last "${ARG_SHARDS} - 1")
  foreach(index RANGE ${last})
    set(test ${name})
    if(ARG_SHARDS GREATER 1)
      math(EXPR number "${index} + 1")
      set(test ${name}.${number}of${ARG_SHARDS})
    endif()
    add_test(NAME ${test} COMMAND ${name})
    set_tests_properties(${test} PROPERTIES TIMEOUT 1200
      ENVIRONMENT "QT_TEST_FIXTURES=${PROJECT_SOURCE_DIR}/tests/fixtures;GTEST_TOTAL_SHARDS=${ARG_SHARDS};GTEST_SHARD_INDEX=${index}")
    if(ARG_LABELS)
      set_tests_properties(${test} PROPERTIES LABELS "${ARG_LABELS}")
    endif()
  endforeach()
endfunction()
