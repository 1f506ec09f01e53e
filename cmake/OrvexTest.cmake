find_package(GTest REQUIRED)
include(GoogleTest)

# orvex_test(NAME SOURCES... LIBS ...): one GoogleTest executable, each case a CTest test.
# Tests never touch the real user folders: HOME, XDG_DATA_HOME and WYCKHOLT_HOME point
# into the build tree, and SDL uses its dummy and offscreen drivers.
function(orvex_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} orvex_testsupport GTest::gtest GTest::gtest_main)
  set(home ${CMAKE_BINARY_DIR}/testhome/${name})
  file(MAKE_DIRECTORY ${home})
  # The variables go through env(1): CMake 3.25's discovery keeps only the first entry of an
  # ENVIRONMENT list.
  set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR
    "env;HOME=${home};XDG_DATA_HOME=${home}/share;WYCKHOLT_HOME=${WYCKHOLT_CONTENT_DIR};SDL_AUDIODRIVER=dummy;TMPDIR=${home}")
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST)
endfunction()

# orvex_test_folder(NAME LIBS ...): one test executable of every test_*.cpp in the folder.
function(orvex_test_folder name)
  cmake_parse_arguments(T "" "" "LIBS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/test_*.cpp)
  if(srcs)
    orvex_test(${name} SOURCES ${srcs} LIBS ${T_LIBS})
  endif()
endfunction()
