# Compiler settings shared by every target of the project.

find_program(ZVO_CCACHE ccache)
if(ZVO_CCACHE)
  # Precompiled headers and ccache only agree with these sloppiness settings. Paths below the
  # source tree are hashed relative to it, and the build folder is left out of the hash, so a
  # second clone of the tree in another folder hits the cache of the first.
  set(ZVO_LAUNCHER env CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
                       CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_NOHASHDIR=1 ${ZVO_CCACHE})
  set(CMAKE_C_COMPILER_LAUNCHER ${ZVO_LAUNCHER})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${ZVO_LAUNCHER})
endif()

# Unity builds: the sources of a target are compiled in batches, so the toolkit's and the test
# framework's headers are parsed, and their inline code compiled, once a batch instead of once a
# file. Every header is still compiled on its own once (zvo_header_check below), so a batch
# cannot hide a missing include.
option(ZVO_UNITY_BUILD "Compile the sources of each target in batches" ON)
set(ZVO_UNITY_BATCH_SIZE 32 CACHE STRING "Sources per batch of a unity build")

add_library(zvo_warnings INTERFACE)
target_compile_options(zvo_warnings INTERFACE -Wall -Wextra)
# __FILE__ (in the toolkit's and the test framework's macros) relative to the source tree, so
# that objects do not depend on the folder of the clone.
target_compile_options(zvo_warnings INTERFACE -fmacro-prefix-map=${CMAKE_SOURCE_DIR}/=)
if(ZVO_UNITY_BUILD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # In a batch every source is an included file, and GCC takes a class of a source's
  # anonymous namespace that a test derives from for one of a header's.
  target_compile_options(zvo_warnings INTERFACE -Wno-subobject-linkage)
endif()

# LLVM's linker when it is there (Debian's lld): it links the test programs, the probes and
# the benchmarks three to four times faster than the default linker.
option(ZVO_LLD "Link with lld when the compiler can use it" ON)
add_library(zvo_linker INTERFACE)
if(ZVO_LLD)
  include(CheckLinkerFlag)
  check_linker_flag(CXX -fuse-ld=lld ZVO_HAVE_LLD)
  if(ZVO_HAVE_LLD)
    target_link_options(zvo_linker INTERFACE -fuse-ld=lld)
  endif()
endif()

# RelWithDebInfo keeps line tables only (-g1): enough for backtraces, crash reports and
# profiles, at a fraction of the cost of full debug information. Build type Debug, or this
# option, gives full debug information.
option(ZVO_FULL_DEBUG_INFO "Full debug information in RelWithDebInfo builds" OFF)
add_library(zvo_debug_info INTERFACE)
if(NOT ZVO_FULL_DEBUG_INFO)
  target_compile_options(zvo_debug_info INTERFACE $<$<CONFIG:RelWithDebInfo>:-g1>)
endif()
# A target's own optimisation and debug options (ZVO_OWN_COMPILE_OPTIONS: the test programs',
# the benchmarks'), after the build type's and the line tables above, so that they hold.
target_compile_options(zvo_debug_info INTERFACE $<TARGET_PROPERTY:ZVO_OWN_COMPILE_OPTIONS>)

# AddressSanitizer with UndefinedBehaviorSanitizer, unoptimised (their instrumentation is
# costly to optimise) with line tables for the reports: for a whole build (ZVO_SANITIZE) or
# for the engine tests alone (ZVO_SANITIZED_ENGINE_TESTS, see tests/).
option(ZVO_SANITIZED_ENGINE_TESTS "Build the engine tests against an engine with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
add_library(zvo_asan INTERFACE)
target_compile_options(zvo_asan INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                          -fno-sanitize-recover=undefined)
target_link_options(zvo_asan INTERFACE -fsanitize=address,undefined)

add_library(zvo_sanitize INTERFACE)
if(ZVO_SANITIZE AND ZVO_TSAN)
  message(FATAL_ERROR "ZVO_SANITIZE and ZVO_TSAN exclude each other")
endif()
if(ZVO_SANITIZED_ENGINE_TESTS AND (ZVO_SANITIZE OR ZVO_TSAN))
  message(FATAL_ERROR "ZVO_SANITIZED_ENGINE_TESTS goes with a build without sanitizers")
endif()
if(ZVO_TSAN)
  target_compile_options(zvo_sanitize INTERFACE -fsanitize=thread -fno-omit-frame-pointer)
  target_link_options(zvo_sanitize INTERFACE -fsanitize=thread)
endif()
if(ZVO_SANITIZE)
  target_link_libraries(zvo_sanitize INTERFACE zvo_asan)
endif()

# The fuzz harnesses (tests/fuzz), built with clang: every target of such a build carries
# AddressSanitizer and UndefinedBehaviorSanitizer, and all but the test programs libFuzzer's
# coverage instrumentation, so a harness sees which branches of the readers an input reaches
# and stops at the first fault. Only the harnesses link libFuzzer itself. The engine tests of
# such a build run against the same instrumented engine, so one compile of the engine serves
# both (tools/test.sh); the coverage counters cost them little, and their own code (a test
# program sets ZVO_TEST_PROGRAM) is left without.
option(ZVO_FUZZ "Build with clang, AddressSanitizer and UndefinedBehaviorSanitizer, the libraries instrumented for the fuzz harnesses" OFF)
if(ZVO_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "ZVO_FUZZ needs clang (-DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang)")
  endif()
  if(ZVO_SANITIZE OR ZVO_TSAN OR ZVO_SANITIZED_ENGINE_TESTS)
    message(FATAL_ERROR "ZVO_FUZZ brings its own sanitizers")
  endif()
  target_compile_options(zvo_sanitize INTERFACE
    $<IF:$<BOOL:$<TARGET_PROPERTY:ZVO_TEST_PROGRAM>>,-fsanitize=address$<COMMA>undefined,-fsanitize=fuzzer-no-link$<COMMA>address$<COMMA>undefined>
    -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(zvo_sanitize INTERFACE -fsanitize=address,undefined)
endif()

# zvo_project_target(<target>): our warnings, sanitizers, debug information and linker.
function(zvo_project_target target)
  target_link_libraries(${target} PRIVATE zvo_warnings zvo_sanitize zvo_debug_info zvo_linker)
  # A target whose sources all sit in one folder may share headers by file name.
  set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE ON)
  zvo_unity_batches(${target} ${ZVO_UNITY_BATCH_SIZE})
endfunction()

# zvo_pch_host(<name> HEADERS <header...> LINK <target...>): a program that only makes the
# precompiled headers others take (target_precompile_headers(<t> REUSE_FROM <name>)). A
# precompiled header serves only sources compiled as it was, so the caller gives the host the
# flags of the programs that take it (zvo_project_target, zvo_test_target, own options).
function(zvo_pch_host name)
  cmake_parse_arguments(ARG "" "" "HEADERS;LINK" ${ARGN})
  set(source ${CMAKE_CURRENT_BINARY_DIR}/${name}.cpp)
  file(WRITE ${source} "// The host of precompiled headers that other programs take.\nint main()\n{\n    return 0;\n}\n")
  add_executable(${name} EXCLUDE_FROM_ALL ${source})
  target_link_libraries(${name} PRIVATE ${ARG_LINK})
  target_precompile_headers(${name} PRIVATE ${ARG_HEADERS})
endfunction()

# zvo_unity_batches(<target> <size>): the target's sources in unity batches of at most size
# files, each batch within one folder. A file added to a folder moves the batches of that
# folder only, so the names a source keeps to itself need only differ from its neighbours'.
# The target's property ZVO_UNITY_FOLDERS may name folders that batch as one with their
# subfolders (the engine's libraries: a library split into subfolders by concern compiles in
# as many batches as it did whole).
function(zvo_unity_batches target size)
  if(NOT ZVO_UNITY_BUILD)
    return()
  endif()
  get_target_property(sources ${target} SOURCES)
  get_target_property(source_dir ${target} SOURCE_DIR)
  get_target_property(whole_folders ${target} ZVO_UNITY_FOLDERS)
  set(folder "")
  set(count 0)
  set(batch 0)
  foreach(source IN LISTS sources)
    if(NOT source MATCHES "\\.(cpp|cxx|cc|c)$")
      continue()
    endif()
    get_filename_component(path ${source} ABSOLUTE BASE_DIR ${source_dir})
    get_filename_component(dir ${path} DIRECTORY)
    foreach(whole IN LISTS whole_folders)
      string(FIND "${dir}/" "${whole}/" at)
      if(at EQUAL 0)
        set(dir ${whole})
      endif()
    endforeach()
    if(NOT dir STREQUAL folder OR count EQUAL size)
      math(EXPR batch "${batch} + 1")
      set(count 0)
      set(folder ${dir})
    endif()
    math(EXPR count "${count} + 1")
    set_property(SOURCE ${source} TARGET_DIRECTORY ${target} PROPERTY UNITY_GROUP "batch_${batch}")
  endforeach()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
endfunction()

# zvo_sources(<out-var> <dir> [EXCLUDE <subdir>...]): every .cpp below dir.
function(zvo_sources out dir)
  cmake_parse_arguments(ARG "" "" "EXCLUDE" ${ARGN})
  file(GLOB_RECURSE found CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.c)
  foreach(ex IN LISTS ARG_EXCLUDE)
    list(FILTER found EXCLUDE REGEX "^${dir}/${ex}/")
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# zvo_include_dirs(<out-var> <dir> [EXCLUDE <subdir>...]): dir and every folder below it,
# so that headers are included by their file names.
function(zvo_include_dirs out dir)
  cmake_parse_arguments(ARG "" "" "EXCLUDE" ${ARGN})
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${dir}/*.h)
  set(dirs ${dir})
  foreach(h IN LISTS headers)
    get_filename_component(d ${h} DIRECTORY)
    list(APPEND dirs ${d})
  endforeach()
  list(REMOVE_DUPLICATES dirs)
  foreach(ex IN LISTS ARG_EXCLUDE)
    list(FILTER dirs EXCLUDE REGEX "^${dir}/${ex}(/|$)")
  endforeach()
  set(${out} ${dirs} PARENT_SCOPE)
endfunction()

# FFTW, for reference results in tests and benchmarks only (never linked by the engine).
find_package(PkgConfig QUIET)
if(PkgConfig_FOUND)
  pkg_check_modules(ZVO_FFTW3 QUIET IMPORTED_TARGET GLOBAL fftw3)
  if(ZVO_FFTW3_FOUND)
    add_library(zvo::fftw3 ALIAS PkgConfig::ZVO_FFTW3)
  endif()
endif()
