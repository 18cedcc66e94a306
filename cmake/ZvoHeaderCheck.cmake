# Every header compiled once on its own: a translation unit per header that includes only
# that header, without precompiled headers or unity batches, so a header that misses an
# include of its own fails the build even where the files that include it would hide it.

option(ZVO_HEADER_CHECK "Compile every header on its own" ON)

# zvo_header_check(<name> LINK <target...> HEADERS <header...>): an object library that
# compiles each header with the usage requirements (include folders, definitions) of LINK.
function(zvo_header_check name)
  cmake_parse_arguments(ARG "" "" "LINK;HEADERS" ${ARGN})
  if(NOT ZVO_HEADER_CHECK OR NOT ARG_HEADERS)
    return()
  endif()
  set(dir ${CMAKE_BINARY_DIR}/header_check/${name})
  set(sources "")
  foreach(header IN LISTS ARG_HEADERS)
    file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${header})
    string(MAKE_C_IDENTIFIER ${rel} id)
    set(source ${dir}/${id}.cpp)
    set(content "#include \"${header}\"\n")
    set(old "")
    if(EXISTS ${source})
      file(READ ${source} old)
    endif()
    if(NOT old STREQUAL content)
      file(WRITE ${source} ${content})
    endif()
    list(APPEND sources ${source})
  endforeach()
  add_library(${name} OBJECT ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_LINK} zvo_warnings)
  # A syntax check only: the launcher compiles with -fsyntax-only and leaves an empty object.
  set_target_properties(${name} PROPERTIES UNITY_BUILD OFF
                        CXX_COMPILER_LAUNCHER ${CMAKE_SOURCE_DIR}/cmake/zvo-syntax-only.sh)
endfunction()

# zvo_headers(<out-var> <dir> [EXCLUDE <subdir>...]): every header below dir.
function(zvo_headers out dir)
  cmake_parse_arguments(ARG "" "" "EXCLUDE" ${ARGN})
  file(GLOB_RECURSE found CONFIGURE_DEPENDS ${dir}/*.h)
  foreach(ex IN LISTS ARG_EXCLUDE)
    list(FILTER found EXCLUDE REGEX "^${dir}/${ex}/")
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()
