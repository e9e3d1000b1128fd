# GoogleTest for every build, and one way to register a test program.
#
# The native build uses the system's GoogleTest and registers each test case
# with ctest. The Windows build compiles GoogleTest from its sources with the
# cross compilers and registers each test program as a whole: every ctest
# entry there is a Wine start, so one per program keeps a run short.

if(CMAKE_CROSSCOMPILING)
  set(TOLP_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources for the cross build")
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  # Its project defines the GTest::gtest and GTest::gtest_main targets.
  add_subdirectory(${TOLP_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
else()
  find_package(GTest REQUIRED)
endif()
include(GoogleTest)

function(tolp_add_gtest target)
  if(CMAKE_CROSSCOMPILING)
    add_test(NAME ${target} COMMAND ${target})
  else()
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60)
  endif()
endfunction()
