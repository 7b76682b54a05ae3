# The crash-safety test kills a real writer process at random moments; the writer is built only
# for that test, which finds it through GS_PREFS_CRASH_WRITER.
add_executable(gs_prefs_crash_writer ${CMAKE_CURRENT_SOURCE_DIR}/engine/store/prefs_crash_writer.cpp)
target_link_libraries(gs_prefs_crash_writer PRIVATE gs_engine)
gs_enable_warnings(gs_prefs_crash_writer)
target_compile_definitions(gs_engine_tests PRIVATE
  GS_PREFS_CRASH_WRITER="$<TARGET_FILE:gs_prefs_crash_writer>")
add_dependencies(gs_engine_tests gs_prefs_crash_writer)
