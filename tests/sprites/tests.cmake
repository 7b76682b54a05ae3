# Every sprite the tables, the tuning asset and the templates name has an SVG (or PNG) source,
# so a player never meets the missing-sprite placeholder in shipped content; the checker is
# tried on a small faulty tree too. The UI atlas is written by tools/sprites/gen_icons.py: its
# committed output must be what the generator writes.
find_package(Python3 COMPONENTS Interpreter)
if(Python3_Interpreter_FOUND)
  add_test(NAME sprites.EveryNamedSpriteHasASource
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/scripts/check_sprites.py
            --assets ${CMAKE_SOURCE_DIR}/assets)
  add_test(NAME sprites.CheckerReportsAMissingSource
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/scripts/check_sprites_test.py)
  add_test(NAME sprites.GeneratedIconsAreCurrent
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/sprites/gen_icons.py --check)
endif()
