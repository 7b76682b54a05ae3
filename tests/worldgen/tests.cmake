# The scene templates under assets/Prefab/{Factory,Floor,Layout} (and the avatar and effect
# templates) are written by tools/worldgen; this fails when the committed files differ from what
# the generator writes, so they are changed through the generator and never by hand.
find_package(Python3 COMPONENTS Interpreter)
if(Python3_Interpreter_FOUND)
  add_test(NAME worldgen.GeneratedTemplatesAreCurrent
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/worldgen/gen_world.py --check
            --assets ${CMAKE_SOURCE_DIR}/assets)
endif()
