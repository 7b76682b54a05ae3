# A bot's ten-minute game carried through both forms of the save backup into fresh data folders.
add_test(NAME save_backup.roundtrip
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/app/tools/save_roundtrip.sh $<TARGET_FILE:gearstack>
          ${CMAKE_CURRENT_BINARY_DIR}/save-roundtrip)
