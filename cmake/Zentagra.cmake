# Sources are picked up by folder: a new file needs no edit here.
# x.cpp is library code, x_test.cpp its test, x_fuzz.cpp a fuzz target.

function(zentagra_sources out)
  set(all)
  foreach(dir IN LISTS ARGN)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp ${CMAKE_SOURCE_DIR}/${dir}/*.c)
    list(FILTER found EXCLUDE REGEX "_(test|guitest|fuzz)\\.cpp$")
    list(APPEND all ${found})
  endforeach()
  set(${out} ${all} PARENT_SCOPE)
endfunction()

include(${CMAKE_CURRENT_LIST_DIR}/TestSuites.cmake)

# zentagra_add_tests(dir... LIBS lib...): one GoogleTest executable per folder, a CTest test per suite
# (cmake/TestSuites.cmake). The suites named in ZENTAGRA_LONG_SUITES start before the others: a fresh tree has no
# timings of its own, and one of them started last would hold the whole run.
# Test code is compiled at -Og: it is most of the build, -Og compiles it in about two thirds of the time -O1 takes,
# and the code it tests keeps the build's own level. Nor does it carry line tables outside a Debug build (a tenth
# of its compile time): the program's own code keeps them, and a test is stepped through in a Debug tree.
function(zentagra_add_tests)
  cmake_parse_arguments(T "" "" "LIBS" ${ARGN})
  set(test_level $<$<CONFIG:RelWithDebInfo,Release,MinSizeRel>:-Og> $<$<CONFIG:RelWithDebInfo>:-g0>)
  foreach(dir IN LISTS T_UNPARSED_ARGUMENTS)
    file(GLOB_RECURSE tests CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*_test.cpp)
    if(tests)
      set(target tests_${dir})
      add_executable(${target} ${tests})
      target_link_libraries(${target} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock)
      target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR})
      target_compile_options(${target} PRIVATE ${test_level})
      target_compile_definitions(${target} PRIVATE
        ZENTAGRA_TESTDATA_DIR="${ZENTAGRA_TESTDATA_DIR}"
        ZENTAGRA_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
        ZENTAGRA_TEST_CACHE_DIR="${ZENTAGRA_TEST_CACHE_DIR}")
      zentagra_test_suites(${target} FOLDER ${dir} LONG ${ZENTAGRA_LONG_SUITES}
                           PROPERTIES ENVIRONMENT "ZENTAGRA_TESTDATA_DIR=${ZENTAGRA_TESTDATA_DIR}")
    endif()
    file(GLOB_RECURSE guitests CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*_guitest.cpp)
    if(guitests)
      set(target guitests_${dir})
      add_executable(${target} ${guitests})
      target_link_libraries(${target} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock)
      target_compile_options(${target} PRIVATE ${test_level})
      target_compile_definitions(${target} PRIVATE ZENTAGRA_TESTDATA_DIR="${ZENTAGRA_TESTDATA_DIR}"
                                                   ZENTAGRA_TEST_CACHE_DIR="${ZENTAGRA_TEST_CACHE_DIR}")
      # Each window test takes one display of those test.sh offers (tools/on-test-display).
      zentagra_test_suites(${target} FOLDER ${dir} LAUNCHER ${CMAKE_SOURCE_DIR}/tools/on-test-display
                           LONG ${ZENTAGRA_LONG_SUITES} PROPERTIES LABELS gui RESOURCE_GROUPS displays:1)
    endif()
  endforeach()
endfunction()

# zentagra_add_fuzzers(dir... LIBS lib...): one libFuzzer executable per x_fuzz.cpp (named x_fuzz).
# libFuzzer comes with clang: configure a separate build with CXX=clang++ and -DZENTAGRA_FUZZ=ON.
function(zentagra_add_fuzzers)
  cmake_parse_arguments(F "" "" "LIBS" ${ARGN})
  foreach(dir IN LISTS F_UNPARSED_ARGUMENTS)
    file(GLOB_RECURSE fuzzers CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*_fuzz.cpp)
    foreach(source IN LISTS fuzzers)
      get_filename_component(target ${source} NAME_WE)
      add_executable(${target} ${source})
      target_link_libraries(${target} PRIVATE ${F_LIBS})
      target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR})
      target_link_options(${target} PRIVATE -fsanitize=fuzzer)
      add_dependencies(fuzzers ${target})
    endforeach()
  endforeach()
endfunction()
