# Every header compiled once on its own: a translation unit per header that includes only
# that header, outside any unity batch, so a header that misses an include of one of ours
# fails the build even where the files before it in a batch would hide it. The check sees
# the toolkit's and the standard library's headers through the same precompiled header as
# the header's own target, as each source of that target does.

option(ZVO_HEADER_CHECK "Compile every header on its own" ON)
# Every header check at once: cmake --build <folder> --target zvo_header_checks.
add_custom_target(zvo_header_checks)

# zvo_header_check(<name> LINK <target...> PCH <header...> | PCH_FROM <check> HEADERS <header...>):
# an object library that checks each header with the usage requirements (include folders,
# definitions) of LINK, after the precompiled headers PCH, or those of the check PCH_FROM
# (compiled with the same options).
function(zvo_header_check name)
  cmake_parse_arguments(ARG "" "PCH_FROM" "LINK;PCH;HEADERS" ${ARGN})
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
  if(ARG_PCH_FROM)
    target_precompile_headers(${name} REUSE_FROM ${ARG_PCH_FROM})
  elseif(ARG_PCH)
    target_precompile_headers(${name} PRIVATE ${ARG_PCH})
  endif()
  # A syntax check only: the launcher compiles with -fsyntax-only and leaves an empty object.
  set_target_properties(${name} PROPERTIES UNITY_BUILD OFF
                        CXX_COMPILER_LAUNCHER ${CMAKE_SOURCE_DIR}/cmake/zvo-syntax-only.sh)
  add_dependencies(zvo_header_checks ${name})
endfunction()

# The toolkit's headers that the checks of the windows' headers see precompiled: its core
# only, fewer than the sources take (app/ZvoAppPch.h), so that a header that misses an include
# of one of the toolkit's controls fails its check.
set(ZVO_GUI_CHECK_PCH <wx/wx.h>)

# zvo_headers(<out-var> <dir> [EXCLUDE <subdir>...]): every header below dir.
function(zvo_headers out dir)
  cmake_parse_arguments(ARG "" "" "EXCLUDE" ${ARGN})
  file(GLOB_RECURSE found CONFIGURE_DEPENDS ${dir}/*.h)
  foreach(ex IN LISTS ARG_EXCLUDE)
    list(FILTER found EXCLUDE REGEX "^${dir}/${ex}/")
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()
