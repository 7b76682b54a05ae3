# Tests that draw: every *_xvfb_test.cpp under tests/ goes into one program that needs a display.
# CTest runs it under xvfb-run (a virtual X server with Mesa's software GLES), so it works on a
# machine without a screen or GPU.
file(GLOB_RECURSE gs_xvfb_srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_xvfb_test.cpp)
if(gs_xvfb_srcs)
  file(GLOB_RECURSE gs_xvfb_support CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/support/*.cpp)
  add_executable(gs_xvfb_tests ${gs_xvfb_srcs} ${gs_xvfb_support})
  target_include_directories(gs_xvfb_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(gs_xvfb_tests PRIVATE gs_app GTest::gtest GTest::gmock)
  target_compile_definitions(gs_xvfb_tests PRIVATE GS_TEST_BINARY_DIR="${CMAKE_BINARY_DIR}")
  gs_enable_warnings(gs_xvfb_tests)
  add_dependencies(gs_xvfb_tests gs_assets)
  find_program(XVFB_RUN xvfb-run)
  if(XVFB_RUN)
    # One X server for the whole program: starting one per test would dominate the run time.
    add_test(NAME xvfb.gs_xvfb_tests COMMAND ${XVFB_RUN} -a -s "-screen 0 1280x1024x24"
             $<TARGET_FILE:gs_xvfb_tests>)
    # The GL driver and D-Bus keep allocations for the life of the process (some in a driver
    # that is unloaded before the leak check), so sanitised runs of this program skip the leak
    # check; the other test programs keep it for the engine's own code.
    set_tests_properties(xvfb.gs_xvfb_tests PROPERTIES
      ENVIRONMENT "GS_ASSETS=${CMAKE_SOURCE_DIR}/assets;ASAN_OPTIONS=detect_leaks=0" TIMEOUT 300)
  else()
    message(WARNING "xvfb-run not found: the drawing tests are built but not registered")
  endif()
endif()
