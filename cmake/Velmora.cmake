# Shared build settings for every target of the project.

set(VELMORA_WARNINGS -Wall -Wextra -Wno-unused-parameter)

if(VELMORA_SANITIZE)
  # vptr checks misfire across Qt's uninstrumented libraries.
  add_compile_options(-fsanitize=address,undefined -fno-sanitize=vptr
                      -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined -fno-sanitize=vptr)
endif()

if(VELMORA_FUZZ)
  # Fuzzers link their code under test with the sanitizers and fuzzer coverage.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=vptr)
  add_link_options(-fsanitize=address,undefined -fno-sanitize=vptr)
endif()

# Relative relocations packed: a sanitized library carries hundreds of thousands of them, and
# every program and test process would otherwise read and apply a table of them at each start.
include(CheckLinkerFlag)
check_linker_flag(CXX "-Wl,-z,pack-relative-relocs" VELMORA_HAVE_PACKED_RELOCS)
if(VELMORA_HAVE_PACKED_RELOCS)
  add_link_options(-Wl,-z,pack-relative-relocs)
endif()

# The headers nearly every translation unit of the project includes.
set(VELMORA_PCH_HEADERS
  <QString> <QByteArray> <QStringList> <QList> <QMap> <QHash> <QFile> <QDir>
  <vector> <string> <memory> <map> <algorithm> <cstdint> <cstring>)

# One precompiled header for the whole tree: every target reuses it instead of compiling its
# own (a sanitized one is some 160 MB, and there are dozens of targets). The headers are Qt Core
# and the standard library only, so the other Qt modules' defines do not change them. Code that
# hides its symbols needs a header built the same way (Clang refuses a mismatch), hence two.
# Written only when its text changes: a new time stamp at each configure would rebuild the
# precompiled headers, and with them every object, on each run of cmake.
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/velmora_pch.cpp CONTENT "// the tree's precompiled header\n")
foreach(pch velmora_pch velmora_pch_hidden)
  add_library(${pch} STATIC ${CMAKE_BINARY_DIR}/velmora_pch.cpp)
  target_link_libraries(${pch} PUBLIC Qt6::Core)
  target_compile_options(${pch} PRIVATE ${VELMORA_WARNINGS})
  target_precompile_headers(${pch} PRIVATE ${VELMORA_PCH_HEADERS})
endforeach()
set_target_properties(velmora_pch_hidden PROPERTIES CXX_VISIBILITY_PRESET hidden
                                                    VISIBILITY_INLINES_HIDDEN ON)

# velmora_target(<target> [NO_PCH] [HIDDEN] [PCH <pch target>]): warnings and the shared
# precompiled header. HIDDEN: the target hides every symbol not marked for export.
function(velmora_target target)
  cmake_parse_arguments(V "NO_PCH;HIDDEN" "PCH" "" ${ARGN})
  target_compile_options(${target} PRIVATE ${VELMORA_WARNINGS})
  set(pch velmora_pch)
  if(V_PCH)
    set(pch ${V_PCH})
  endif()
  if(V_HIDDEN)
    set_target_properties(${target} PROPERTIES CXX_VISIBILITY_PRESET hidden
                                               VISIBILITY_INLINES_HIDDEN ON)
    set(pch velmora_pch_hidden)
  endif()
  if(NOT V_NO_PCH)
    target_precompile_headers(${target} REUSE_FROM ${pch})
  endif()
endfunction()

# The large libraries compile their sources in batches (unity build): each batch reads the Qt
# and standard headers once instead of once per file, which is most of a small file's compile
# time, above all under the sanitizers. Their files keep the names of their file-local helpers
# apart so that a batch compiles as its files do one by one.
option(VELMORA_UNITY "Compile the large libraries' sources in batches" OFF)
# Not the platform layer nor the foundation: the shared libraries and the small stand-in
# programs link pieces of them, and a batch would pull in objects (their globals, and their
# needs of the database library) that they do not use one file at a time.
set(VELMORA_UNITY_TARGETS
    ledgerwell_core conditions conditions_ui conditions_specialcolor
    conditions_mediainfo printing icc icc_ui calibration calibration_ui profile shell wizard
    vaultkeep vaultkeep_ui update_core tintcore)
set(VELMORA_UNITY_BATCH 8 CACHE STRING "Source files per batch")
# Files compiled on their own: their file-local names would meet another file's in a batch.
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/unity-alone.txt VELMORA_UNITY_ALONE REGEX "^[^#]")
set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${CMAKE_CURRENT_LIST_DIR}/unity-alone.txt)

# Marks the target's sources listed in unity-alone.txt to be compiled on their own.
function(velmora_unity_alone target)
  get_target_property(sources ${target} SOURCES)
  get_target_property(folder ${target} SOURCE_DIR)
  foreach(source IN LISTS sources)
    if(source MATCHES "^\\$<")
      continue()
    endif()
    get_filename_component(path ${source} ABSOLUTE BASE_DIR ${folder})
    file(RELATIVE_PATH relative ${CMAKE_SOURCE_DIR} ${path})
    if(relative IN_LIST VELMORA_UNITY_ALONE)
      set_source_files_properties(${source} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
  endforeach()
endfunction()

# velmora_library(<name> STATIC|SHARED [NO_PCH] [HIDDEN] SOURCES ... [LIBS ...] [PUBLIC_LIBS ...])
# Shared libraries hide everything that is not marked for export; HIDDEN does the same for a
# static library whose objects go into a shared one.
function(velmora_library name kind)
  cmake_parse_arguments(V "NO_PCH;HIDDEN" "" "SOURCES;LIBS;PUBLIC_LIBS" ${ARGN})
  add_library(${name} ${kind} ${V_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/..)
  target_link_libraries(${name} PRIVATE ${V_LIBS} PUBLIC ${V_PUBLIC_LIBS})
  set(options)
  if(kind STREQUAL "SHARED" OR V_HIDDEN)
    list(APPEND options HIDDEN)
  endif()
  if(V_NO_PCH)
    list(APPEND options NO_PCH)
  endif()
  velmora_target(${name} ${options})
  if(VELMORA_UNITY AND name IN_LIST VELMORA_UNITY_TARGETS)
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${VELMORA_UNITY_BATCH})
    # Once the folder has added all of the target's sources.
    cmake_language(EVAL CODE "cmake_language(DEFER CALL velmora_unity_alone [[${name}]])")
  endif()
endfunction()

# velmora_test(<name> SOURCES ... LIBS ... [GUI])
# One test executable per folder; GUI tests run under the offscreen platform.
function(velmora_test name)
  cmake_parse_arguments(V "GUI" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${V_SOURCES})
  # GUI tests carry the label "gui": scripts/gallery.sh runs them to draw every window.
  set(label logic)
  if(V_GUI)
    target_link_libraries(${name} PRIVATE velmora_test_main_gui)
    set(label gui)
  else()
    target_link_libraries(${name} PRIVATE velmora_test_main)
  endif()
  target_link_libraries(${name} PRIVATE ${V_LIBS} velmora_test_support GTest::gtest GTest::gmock)
  velmora_target(${name} PCH velmora_pch_test)
  # A position-dependent test program starts without relocating its millions of sanitizer
  # pointers, and ctest starts one for each of its suites. Test programs are never installed.
  target_link_options(${name} PRIVATE -no-pie)
  if(VELMORA_UNITY)
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${VELMORA_UNITY_BATCH})
    cmake_language(EVAL CODE "cmake_language(DEFER CALL velmora_unity_alone [[${name}]])")
    # GCC spares a fixture in an anonymous namespace of the main file, but a batch includes the
    # test files, so every such fixture would warn once batched.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${name} PRIVATE -Wno-subobject-linkage)
    endif()
  endif()
  # Each suite runs in a process of its own, its tests one after the other in it as the
  # program runs them by hand: a sanitized process costs more to start than most tests take.
  set(list ${CMAKE_CURRENT_BINARY_DIR}/${name}_suites.cmake)
  set(include ${CMAKE_CURRENT_BINARY_DIR}/${name}_include.cmake)
  set(env "QT_QPA_PLATFORM=offscreen"
          "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0"
          "ASAN_OPTIONS=detect_leaks=1")
  file(GENERATE OUTPUT ${include} CONTENT
"set(SUITE_PROGRAM [==[$<TARGET_FILE:${name}>]==])
set(SUITE_LIST [==[${list}]==])
set(SUITE_LABEL ${label})
set(SUITE_TIMEOUT 1200)
set(SUITE_ENV [==[${env}]==])
set(SUITE_CMAKE [==[${CMAKE_COMMAND}]==])
include([==[${CMAKE_SOURCE_DIR}/cmake/SuiteTests.cmake]==])
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include})
endfunction()

# velmora_fuzzer(<name> SOURCES ... LIBS ...): a libFuzzer target with its seed corpus
# in fuzz/corpus/<name>/.
function(velmora_fuzzer name)
  cmake_parse_arguments(V "" "" "SOURCES;LIBS" ${ARGN})
  if(NOT VELMORA_FUZZ)
    return()
  endif()
  add_executable(${name} ${V_SOURCES})
  target_link_libraries(${name} PRIVATE ${V_LIBS})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  set_property(GLOBAL APPEND PROPERTY VELMORA_FUZZERS ${name})
endfunction()
