# Unity builds: each compiler run takes a batch of sources, so the large headers that nearly every source
# includes (the standard library, GoogleTest, wxWidgets, the label model) are parsed once a batch instead of once
# a file. tools/unity-groups picks the batches so that no source of a batch can see another's private names (an
# anonymous namespace's, a static's, a macro, a using-directive): otherwise one test's constant once silently took
# the place of the one another test meant.
#
# A sanitized or fuzz build compiles file by file, and so does the default build: a source that leans on a
# header another source of its batch included still fails there.

option(ZENTAGRA_UNITY "Compile sources in batches (unity build)" OFF)
set(ZENTAGRA_UNITY_BATCH_SIZE 16 CACHE STRING "Most sources in one unity batch")
if(ZENTAGRA_SANITIZE OR ZENTAGRA_FUZZ)
  set(ZENTAGRA_UNITY OFF)
endif()

# zentagra_unity_groups(directory...): batches every target of those directories; call once all are defined.
function(zentagra_unity_groups)
  if(NOT ZENTAGRA_UNITY)
    return()
  endif()
  # The interpreter on the PATH, as the tools' own "#!/usr/bin/env python3" finds it (FindPython3 probes every
  # candidate's version, seconds of every configure).
  find_program(ZENTAGRA_PYTHON3 python3 REQUIRED)
  find_program(ZENTAGRA_CTAGS ctags REQUIRED)
  set(listing ${CMAKE_BINARY_DIR}/unity-sources.txt)
  set(lines "")
  set(targets "")
  set(all_sources "")
  foreach(dir IN LISTS ARGN)
    get_property(dir_targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS dir_targets)
      get_target_property(type ${target} TYPE)
      if(NOT type MATCHES "^(STATIC_LIBRARY|EXECUTABLE)$")
        continue()
      endif()
      get_target_property(sources ${target} SOURCES)
      list(LENGTH sources count)
      if(count LESS 2)
        continue()
      endif()
      list(APPEND targets ${target})
      get_target_property(source_dir ${target} SOURCE_DIR)
      foreach(source IN LISTS sources)
        cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${source_dir} NORMALIZE)
        string(APPEND lines "${target}\t${source}\n")
        list(APPEND all_sources ${source})
      endforeach()
    endforeach()
  endforeach()
  file(WRITE ${listing} "${lines}")
  execute_process(COMMAND ${ZENTAGRA_PYTHON3} ${CMAKE_SOURCE_DIR}/tools/unity-groups ${listing}
                          ${ZENTAGRA_UNITY_BATCH_SIZE}
                  OUTPUT_VARIABLE groups RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "tools/unity-groups failed: the unity batches could not be chosen")
  endif()
  foreach(target IN LISTS targets)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
  endforeach()
  string(REPLACE "\n" ";" groups "${groups}")
  foreach(line IN LISTS groups)
    if(line STREQUAL "")
      continue()
    endif()
    string(REPLACE "\t" ";" fields "${line}")
    list(GET fields 0 target)
    list(GET fields 1 source)
    list(GET fields 2 group)
    set_source_files_properties(${source} TARGET_DIRECTORY ${target} PROPERTIES UNITY_GROUP "${target}_${group}")
  endforeach()
  # A source's new private name can part it from its batch: edits to sources, or to the rule, choose the batches
  # again.
  list(FILTER all_sources INCLUDE REGEX "\\.cpp$")
  set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${all_sources}
               ${CMAKE_SOURCE_DIR}/tools/unity-groups)
endfunction()
