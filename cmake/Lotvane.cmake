# Build helpers shared by every folder.

add_compile_options(-Wall -Wextra)
# The checks both builds share. GCC's "undefined" leaves out float-cast-overflow
# (clang's includes it), so it is named here: a float turned into an integer
# out of range is caught by the tests as by the fuzzers.
set(LOTVANE_UB_CHECKS "undefined,float-cast-overflow")
if(LOTVANE_SANITIZE)
  add_compile_options(-fsanitize=address,${LOTVANE_UB_CHECKS} -fno-omit-frame-pointer
                      -fno-sanitize-recover=${LOTVANE_UB_CHECKS})
  add_link_options(-fsanitize=address,${LOTVANE_UB_CHECKS})
endif()
if(LOTVANE_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "LOTVANE_FUZZ needs clang (fuzz/run configures it)")
  endif()
  # Every library gets coverage instrumentation; only the harnesses link the
  # fuzzer's main.
  add_compile_options(-fsanitize=fuzzer-no-link,address,${LOTVANE_UB_CHECKS} -fno-omit-frame-pointer
                      -fno-sanitize-recover=${LOTVANE_UB_CHECKS})
  add_link_options(-fsanitize=address,${LOTVANE_UB_CHECKS})
endif()

# Where assembled bundles (XTensions, applications) are placed.
set(LOTVANE_BUNDLE_DIR "${CMAKE_BINARY_DIR}/bundles" CACHE INTERNAL "")

# Adds every direct subfolder of DIR that has its own CMakeLists.txt, in name
# order, skipping the build and platform trees when DIR is the top folder.
function(lotvane_add_folders dir)
  file(GLOB children RELATIVE "${CMAKE_SOURCE_DIR}/${dir}" "${CMAKE_SOURCE_DIR}/${dir}/*")
  list(SORT children)
  foreach(child IN LISTS children)
    set(path "${CMAKE_SOURCE_DIR}/${dir}/${child}")
    if(dir STREQUAL "." AND (child STREQUAL "platform" OR child MATCHES "^build" OR child MATCHES "^\\."))
      continue()
    endif()
    if(IS_DIRECTORY "${path}" AND EXISTS "${path}/CMakeLists.txt")
      add_subdirectory("${path}")
    endif()
  endforeach()
endfunction()

# lotvane_test(NAME SOURCES a.cpp b.cpp LIBS x y)
# A GoogleTest executable registered with CTest. Tests run with a fixed
# locale and time zone so that dates and numbers are reproducible, and link
# the test support library (testsupport/ProcessTest.h: a fresh process, HOME
# and clock per test).
function(lotvane_test name)
  if(NOT LOTVANE_TESTS)
    return()
  endif()
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} lotvane_test_support GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE
    LOTVANE_SOURCE_DIR="${CMAKE_SOURCE_DIR}" LOTVANE_BINARY_DIR="${CMAKE_BINARY_DIR}"
    LOTVANE_BUNDLE_DIR="${LOTVANE_BUNDLE_DIR}")
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "TZ=UTC;LC_ALL=C.UTF-8;LANG=en_US.UTF-8")
endfunction()
