# The probes of the outside checks (tests/tools): their programs and precompiled headers.

# zvo_probe_takes_pch(<target> <linked...>): a probe program takes the precompiled headers of
# its kind's host.
function(zvo_probe_takes_pch target)
  if(TARGET zvo_probe_gui_pch AND "zvoapp" IN_LIST ARGN)
    target_precompile_headers(${target} REUSE_FROM zvo_probe_gui_pch)
  else()
    target_precompile_headers(${target} REUSE_FROM zvo_probe_pch)
  endif()
endfunction()

# zvo_probe(<name> SOURCE <file> [LINK <target...>] [INCLUDES <folder...>]): the probe <name>
# of the current folder of tests/tools. A probe that links the application is of the
# application's kind, any other of the engine's. Its include folders become its kind's, so each
# header in them must be the only one of its name in the tree: then a probe's includes mean the
# same files in its kind's program as in a program of its own.
function(zvo_probe name)
  cmake_parse_arguments(ARG "" "SOURCE" "LINK;INCLUDES" ${ARGN})
  get_filename_component(source ${ARG_SOURCE} ABSOLUTE)
  if(NOT ZVO_PROBES_ONE_PROGRAM)
    add_executable(${name} ${source})
    target_link_libraries(${name} PRIVATE ${ARG_LINK})
    target_include_directories(${name} PRIVATE ${ARG_INCLUDES})
    zvo_test_target(${name})
    zvo_probe_takes_pch(${name} ${ARG_LINK})
    return()
  endif()
  if("zvoapp" IN_LIST ARG_LINK)
    set(program zvo_app_probes)
  else()
    set(program zvo_engine_probes)
  endif()
  zvo_probe_check_includes(${name} ${ARG_INCLUDES})
  # Called from the probe's folder, so that the names linked are those it sees (ZLIB::ZLIB).
  target_link_libraries(${program} PRIVATE ${ARG_LINK})
  target_include_directories(${program} PRIVATE ${ARG_INCLUDES})
  set_property(GLOBAL APPEND PROPERTY ZVO_PROBES_OF_${program} ${name})
  set_property(GLOBAL PROPERTY ZVO_PROBE_SOURCE_${name} ${source})
  set_property(GLOBAL PROPERTY ZVO_PROBE_FOLDER_${name} ${CMAKE_CURRENT_BINARY_DIR})
endfunction()

# zvo_probe_check_includes(<name> <folder...>): stops if a header of the folders has a namesake
# anywhere in the tree.
function(zvo_probe_check_includes name)
  get_property(tree GLOBAL PROPERTY ZVO_PROBE_TREE_HEADERS)
  if(NOT tree)
    file(GLOB_RECURSE tree ${CMAKE_SOURCE_DIR}/base/*.h ${CMAKE_SOURCE_DIR}/app/*.h
                           ${CMAKE_SOURCE_DIR}/wx/*.h ${CMAKE_SOURCE_DIR}/tests/*.h)
    set_property(GLOBAL PROPERTY ZVO_PROBE_TREE_HEADERS ${tree})
  endif()
  foreach(folder IN LISTS ARGN)
    file(GLOB headers RELATIVE ${folder} ${folder}/*.h)
    foreach(header IN LISTS headers)
      string(REPLACE "." "\\." pattern "/${header}$")
      set(namesakes ${tree})
      list(FILTER namesakes INCLUDE REGEX "${pattern}")
      list(REMOVE_ITEM namesakes ${folder}/${header})
      if(namesakes)
        message(FATAL_ERROR "Probe ${name}: ${folder}/${header} has a namesake, ${namesakes}; "
                            "rename one, or give the probe a program of its own (add_executable).")
      endif()
    endforeach()
  endforeach()
endfunction()

# zvo_probe_batches(<program> <names> <out var>): writes the batches of the probes, each file's
# main renamed zvo_probe_main_<name> and called through zvo_probe_run_<name>.
function(zvo_probe_batches program names out)
  set(sources "")
  set(batch "")
  set(count 0)
  list(LENGTH names left)
  foreach(name IN LISTS names)
    get_property(source GLOBAL PROPERTY ZVO_PROBE_SOURCE_${name})
    string(APPEND batch "#define main zvo_probe_main_${name}\n#include \"${source}\"\n#undef main\n"
                        "int zvo_probe_run_${name}(int argc, char** argv)\n{\n"
                        "    return probe::CallMain(zvo_probe_main_${name}, argc, argv);\n}\n\n")
    math(EXPR count "${count} + 1")
    math(EXPR left "${left} - 1")
    if(count EQUAL ZVO_PROBE_BATCH_SIZE OR left EQUAL 0)
      list(LENGTH sources index)
      set(file ${CMAKE_CURRENT_BINARY_DIR}/${program}/batch_${index}.cpp)
      string(CONCAT text "// Probes of ${program}, each file's main renamed (tests/CMakeLists.txt).\n"
                         "#include \"${CMAKE_CURRENT_SOURCE_DIR}/tools/ProbeCall.h\"\n\n${batch}")
      file(CONFIGURE OUTPUT ${file} CONTENT "${text}")
      list(APPEND sources ${file})
      set(batch "")
      set(count 0)
    endif()
  endforeach()
  set(${out} ${sources} PARENT_SCOPE)
endfunction()

# zvo_probe_main(<program> <names> <out var>): writes the program's main, which hands the
# command line to the probe that the base name of argv[0] names.
function(zvo_probe_main program names out)
  set(declarations "")
  set(table "")
  foreach(name IN LISTS names)
    string(APPEND declarations "int zvo_probe_run_${name}(int argc, char** argv);\n")
    string(APPEND table "        {\"${name}\", zvo_probe_run_${name}},\n")
  endforeach()
  set(main ${CMAKE_CURRENT_BINARY_DIR}/${program}/main.cpp)
  string(CONCAT text
       "// The main of ${program}: runs the probe that argv[0] names (tests/CMakeLists.txt).\n"
       "#include \"${CMAKE_CURRENT_SOURCE_DIR}/tools/ProbeCall.h\"\n\n"
       "${declarations}\n"
       "int main(int argc, char** argv)\n{\n"
       "    static const probe::Entry probes[] = {\n${table}    };\n"
       "    return probe::RunNamed(probes, argc, argv);\n}\n")
  file(CONFIGURE OUTPUT ${main} CONTENT "${text}")
  set(${out} ${main} PARENT_SCOPE)
endfunction()

# zvo_probe_links(<program> <names>): each probe's path made a link to the program, by a target
# of the probe's name (declared here, beside the program: a target of the probe's folder would
# own the link's path as its own name).
function(zvo_probe_links program names)
  foreach(name IN LISTS names)
    get_property(folder GLOBAL PROPERTY ZVO_PROBE_FOLDER_${name})
    file(RELATIVE_PATH target ${folder} ${CMAKE_CURRENT_BINARY_DIR}/tools/${program})
    add_custom_command(OUTPUT ${folder}/${name}
      COMMAND ${CMAKE_COMMAND} -E rm -f ${folder}/${name}
      COMMAND ${CMAKE_COMMAND} -E create_symlink ${target} ${folder}/${name}
      DEPENDS ${program}
      COMMENT "Linking probe ${name} to ${program}"
      VERBATIM)
    add_custom_target(${name} ALL DEPENDS ${folder}/${name})
  endforeach()
endfunction()

# zvo_probe_program(<program> <pch host>): the program of the probes of one kind.
function(zvo_probe_program program pch)
  get_property(names GLOBAL PROPERTY ZVO_PROBES_OF_${program})
  list(SORT names)
  zvo_probe_batches(${program} "${names}" batches)
  zvo_probe_main(${program} "${names}" main)
  target_sources(${program} PRIVATE ${main} ${batches})
  set_target_properties(${program} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/tools)
  zvo_test_target(${program})
  # Batched above, so that main knows each probe's main by name.
  set_target_properties(${program} PROPERTIES UNITY_BUILD OFF)
  target_precompile_headers(${program} REUSE_FROM ${pch})
  zvo_probe_links(${program} "${names}")
endfunction()
