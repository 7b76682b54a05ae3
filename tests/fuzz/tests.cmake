# The fuzz targets run for a few seconds each in the suite. They need the clang fuzz build,
# which the first test brings up to date (scripts/setup.sh builds it once, so this is quick);
# sanitizer builds of the suite leave them to the plain one.
find_program(GS_CLANGXX clang++-16)
if(GS_CLANGXX AND NOT CMAKE_CXX_FLAGS MATCHES "sanitize")
  add_test(NAME fuzz.build
    COMMAND sh -c "[ -d build/fuzz ] || cmake --preset fuzz >/dev/null && cmake --build --preset fuzz -j 2"
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
  set_tests_properties(fuzz.build PROPERTIES FIXTURES_SETUP fuzz_build TIMEOUT 1200)
  foreach(target tables prefab store input_script save_archive)
    add_test(NAME fuzz.${target}
      COMMAND sh -c "work=$(mktemp -d) && GS_FUZZ_NO_BUILD=1 GS_FUZZ_WORK=$work scripts/fuzz.sh ${target} 3; rc=$?; rm -rf $work; exit $rc"
      WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
    set_tests_properties(fuzz.${target} PROPERTIES FIXTURES_REQUIRED fuzz_build TIMEOUT 120)
  endforeach()
endif()
