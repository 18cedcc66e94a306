# Script mode (cmake -P), run after a test program is linked: splits the program's tests into
# CTest cases by test suite, so that CTest spreads one long program over the cores, and writes
# them into OUTPUT as CTest commands. A suite stays whole in one shard (its fixture's set-up
# runs once); suites go to the shard with the fewest tests so far, the largest first, so the
# shards hold about as many tests each.
#
#   -D PROGRAM=<test program>  -D NAME=<CTest name prefix>  -D LABEL=<CTest label>
#   -D SHARDS=<count> or -D TESTS_PER_SHARD=<count> (as many shards as that makes, at least one)
#   -D OUTPUT=<file>  [-D LAUNCHER=<program;args> (runs each shard, e.g. under a display)]
#
# Shard i is the CTest case NAME.i running "LAUNCHER PROGRAM --gtest_filter=Suite1.*:Suite2.*...".
# tests/support/check_shards.py checks that the shards together run every test exactly once.

foreach(var PROGRAM NAME LABEL OUTPUT)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "ZvoTestShards.cmake: ${var} is not set")
  endif()
endforeach()
if(NOT DEFINED SHARDS AND NOT DEFINED TESTS_PER_SHARD)
  message(FATAL_ERROR "ZvoTestShards.cmake: neither SHARDS nor TESTS_PER_SHARD is set")
endif()

execute_process(COMMAND ${PROGRAM} --gtest_list_tests
                OUTPUT_VARIABLE listing RESULT_VARIABLE result ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --gtest_list_tests failed (${result}): ${errors}")
endif()

# The listing: "Suite." lines (a typed suite adds "  # TypeParam = ..."), each followed by its
# tests indented by two blanks.
string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(suites "")
set(suite "")
set(total 0)
foreach(line IN LISTS lines)
  if(line MATCHES "^  [^ ]")
    if(suite STREQUAL "")
      message(FATAL_ERROR "${PROGRAM} --gtest_list_tests: a test before any suite: ${line}")
    endif()
    math(EXPR count_${suite} "${count_${suite}} + 1")
    math(EXPR total "${total} + 1")
  elseif(line MATCHES "^([^ #]+)\\.( +#.*)?$")
    set(suite ${CMAKE_MATCH_1})
    list(APPEND suites ${suite})
    set(count_${suite} 0)
  elseif(NOT line STREQUAL "")
    message(FATAL_ERROR "${PROGRAM} --gtest_list_tests: unexpected line: ${line}")
  endif()
endforeach()
if(NOT suites)
  message(FATAL_ERROR "${PROGRAM} --gtest_list_tests lists no tests")
endif()

if(NOT DEFINED SHARDS)
  math(EXPR SHARDS "(${total} + ${TESTS_PER_SHARD} - 1) / ${TESTS_PER_SHARD}")
  if(SHARDS LESS 1)
    set(SHARDS 1)
  endif()
endif()

# Largest suites first; among equal ones by name, so the shards do not depend on link order.
set(keyed "")
foreach(suite IN LISTS suites)
  string(LENGTH "${count_${suite}}" digits)
  math(EXPR pad "8 - ${digits}")
  string(REPEAT "0" ${pad} zeros)
  list(APPEND keyed "${zeros}${count_${suite}}|${suite}")
endforeach()
list(SORT keyed COMPARE STRING ORDER DESCENDING)

math(EXPR last "${SHARDS} - 1")
foreach(shard RANGE ${last})
  set(tests_${shard} 0)
  set(filter_${shard} "")
endforeach()
foreach(entry IN LISTS keyed)
  string(REGEX REPLACE "^0*([0-9]+)\\|(.*)$" "\\1;\\2" parts "${entry}")
  list(GET parts 0 count)
  list(GET parts 1 suite)
  set(lightest 0)
  foreach(shard RANGE ${last})
    if(tests_${shard} LESS tests_${lightest})
      set(lightest ${shard})
    endif()
  endforeach()
  math(EXPR tests_${lightest} "${tests_${lightest}} + ${count}")
  if(filter_${lightest} STREQUAL "")
    set(filter_${lightest} "${suite}.*")
  else()
    string(APPEND filter_${lightest} ":${suite}.*")
  endif()
endforeach()

set(command "")
foreach(arg IN LISTS LAUNCHER)
  string(APPEND command " [==[${arg}]==]")
endforeach()
set(content "# Written by ZvoTestShards.cmake from \"${PROGRAM} --gtest_list_tests\".\n")
set(number 0)
foreach(shard RANGE ${last})
  if(filter_${shard} STREQUAL "")
    continue()
  endif()
  math(EXPR number "${number} + 1")
  string(APPEND content "add_test([==[${NAME}.${number}]==]${command} [==[${PROGRAM}]==] "
                        "[==[--gtest_filter=${filter_${shard}}]==])\n"
                        "set_tests_properties([==[${NAME}.${number}]==] PROPERTIES LABELS [==[${LABEL}]==])\n")
endforeach()
file(WRITE "${OUTPUT}.new" "${content}")
file(RENAME "${OUTPUT}.new" "${OUTPUT}")
