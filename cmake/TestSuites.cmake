# One CTest test per GoogleTest suite: `<folder>/<Suite>` runs `--gtest_filter=<Suite>.*` in one process.
# A test of its own for every case cost far more than the cases themselves: each process pays the loader, the
# fonts and the toolkit again, and a machine starting eight at a time spends most of its test time in page faults.
# The list is read from the executable when CTest first needs it after a build (as gtest_discover_tests's
# PRE_TEST mode does), so a new case or suite needs no edit here.
#
# Used twice: included by CMakeLists.txt it defines zentagra_test_suites(); run by CTest (ZENTAGRA_SUITES_EXE set)
# it writes the list file of one executable.

if(DEFINED ZENTAGRA_SUITES_EXE)
  cmake_policy(VERSION 3.25)
  # Long suites as "Suite" or "Suite:N": the latter is run as N tests of every Nth case, so that one suite of
  # many long cases does not hold the run after the others are done.
  string(REPLACE "," ";" long_entries "${ZENTAGRA_SUITES_LONG}")
  set(long_suites "")
  foreach(entry IN LISTS long_entries)
    string(REPLACE ":" ";" entry "${entry}")
    list(GET entry 0 long_name)
    list(APPEND long_suites "${long_name}")
    list(LENGTH entry fields)
    if(fields GREATER 1)
      list(GET entry 1 "parts_${long_name}")
    endif()
  endforeach()
  execute_process(COMMAND "${ZENTAGRA_SUITES_EXE}" --gtest_list_tests
                  OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE result TIMEOUT 60)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${ZENTAGRA_SUITES_EXE} --gtest_list_tests failed (${result}):\n${listing}${errors}")
  endif()
  string(REPLACE ";" "\\;" listing "${listing}")
  string(REPLACE "\n" ";" lines "${listing}")
  # A suite is skipped when every one of its cases was (none passed, and nothing but skipped cases is listed
  # after that: a failed one is listed after them).
  set(skipped [==[\[  PASSED  \] 0 tests\.(.\[  SKIPPED \][^[]*)*$]==])
  set(script "")
  set(suites "")
  foreach(line IN LISTS lines)
    # Suites start in the first column ("Suite." or "Prefix/Suite." and maybe "  # TypeParam = ..."); their
    # cases are indented (and maybe followed by "  # GetParam() = ...").
    if(line MATCHES "^([A-Za-z0-9_/]+)\\.")
      set(suite "${CMAKE_MATCH_1}")
      list(APPEND suites "${suite}")
      set("cases_${suite}" "")
    elseif(line MATCHES "^  ([A-Za-z0-9_/]+)")
      list(APPEND "cases_${suite}" "${CMAKE_MATCH_1}")
    endif()
  endforeach()
  foreach(suite IN LISTS suites)
    # The first listed starts first: CTest starts the costliest first, and a long one started late holds the run.
    list(FIND long_suites "${suite}" rank)
    set(cost "")
    if(rank GREATER_EQUAL 0)
      math(EXPR cost "2000 - ${rank}")
      set(cost " COST ${cost}")
    endif()
    set(parts 1)
    if(DEFINED "parts_${suite}")
      set(parts "${parts_${suite}}")
    endif()
    foreach(part RANGE 1 ${parts})
      set(name "${ZENTAGRA_SUITES_FOLDER}/${suite}")
      set(filter "${suite}.*")
      if(parts GREATER 1)
        string(APPEND name ".${part}")
        set(filter "")
        set(index 0)
        foreach(case IN LISTS "cases_${suite}")
          math(EXPR turn "${index} % ${parts} + 1")
          if(turn EQUAL part)
            string(APPEND filter "${suite}.${case}:")
          endif()
          math(EXPR index "${index} + 1")
        endforeach()
        if(filter STREQUAL "")
          continue()
        endif()
      endif()
      string(APPEND script
        "add_test([=[${name}]=] ${ZENTAGRA_SUITES_LAUNCHER} [==[${ZENTAGRA_SUITES_EXE}]==] "
        "[==[--gtest_filter=${filter}]==])\n"
        "set_tests_properties([=[${name}]=] PROPERTIES WORKING_DIRECTORY [==[${ZENTAGRA_SUITES_WORKDIR}]==] "
        "SKIP_REGULAR_EXPRESSION [==[${skipped}]==] ${ZENTAGRA_SUITES_PROPERTIES}${cost})\n")
    endforeach()
  endforeach()
  file(WRITE "${ZENTAGRA_SUITES_LIST}" "${script}")
  return()
endif()

set(ZENTAGRA_TEST_SUITES_SCRIPT ${CMAKE_CURRENT_LIST_FILE})

# zentagra_test_suites(target FOLDER folder [LAUNCHER program] [LONG suite...] [PROPERTIES property value...]):
# the suites of the GoogleTest executable target as CTest tests named folder/Suite, each run through LAUNCHER
# when given; the LONG ones start first, in the order listed. Property values are written as they are: no spaces or
# semicolons inside.
function(zentagra_test_suites target)
  cmake_parse_arguments(S "" "FOLDER;LAUNCHER" "LONG;PROPERTIES" ${ARGN})
  string(JOIN "," long ${S_LONG})
  set(list_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake)
  set(include_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_suites_include.cmake)
  set(launcher "")
  if(S_LAUNCHER)
    set(launcher "[==[${S_LAUNCHER}]==]")
  endif()
  set(properties "")
  foreach(p IN LISTS S_PROPERTIES)
    string(APPEND properties " [==[${p}]==]")
  endforeach()
  file(GENERATE OUTPUT ${include_file} CONTENT
"set(exe [==[$<TARGET_FILE:${target}>]==])
set(list [==[${list_file}]==])
if(EXISTS \"\${exe}\")
  if(NOT EXISTS \"\${list}\" OR NOT \"\${list}\" IS_NEWER_THAN \"\${exe}\" OR
     NOT \"\${list}\" IS_NEWER_THAN \"\${CMAKE_CURRENT_LIST_FILE}\" OR
     NOT \"\${list}\" IS_NEWER_THAN [==[${ZENTAGRA_TEST_SUITES_SCRIPT}]==])
    execute_process(COMMAND [==[${CMAKE_COMMAND}]==] -DZENTAGRA_SUITES_EXE=\${exe} -DZENTAGRA_SUITES_LIST=\${list}
                            [===[-DZENTAGRA_SUITES_FOLDER=${S_FOLDER}]===] [===[-DZENTAGRA_SUITES_WORKDIR=${CMAKE_CURRENT_BINARY_DIR}]===]
                            [===[-DZENTAGRA_SUITES_LAUNCHER=${launcher}]===] [===[-DZENTAGRA_SUITES_PROPERTIES=${properties}]===]
                            [===[-DZENTAGRA_SUITES_LONG=${long}]===]
                            -P [==[${ZENTAGRA_TEST_SUITES_SCRIPT}]==]
                    RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
      add_test([==[${S_FOLDER}/${target}_NOT_LISTED]==] [==[${target}_NOT_LISTED]==])
      return()
    endif()
  endif()
  include(\"\${list}\")
else()
  add_test([==[${S_FOLDER}/${target}_NOT_BUILT]==] [==[${target}_NOT_BUILT]==])
endif()
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()
