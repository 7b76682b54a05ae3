# A few SIGKILLs of the real game while the bot plays on one data folder: the save stays sound
# and keeps what was committed. scripts/kill_test.py --kills 200 is the full run.
add_test(NAME kill.SaveSurvivesKillsDuringPlay
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/scripts/kill_test.py --kills 4
          --binary $<TARGET_FILE:gearstack> --max-life 1.5)
set_tests_properties(kill.SaveSurvivesKillsDuringPlay PROPERTIES TIMEOUT 120)
