# Sprites are authored as SVG under assets/ and rasterised into the build tree's assets mirror;
# every other asset is linked in place, so the executable finds `assets/` beside itself.
# The atlases the code names by "Atlas/<atlas>/<name>" keep their sources with the other
# interface sprites, under ui/Sprites/Atlas/: that part of the path is where the PNG lands.
set(GS_ASSET_OUT ${CMAKE_BINARY_DIR}/assets)
# A source under ui/Sprites/Atlas/ comes first and wins over one at Atlas/ itself that would make
# the same PNG (scripts/check_sprites.py lists such shadowed copies).
file(GLOB_RECURSE gs_atlas_svgs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/ui/Sprites/Atlas/*.svg)
file(GLOB_RECURSE gs_svgs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*.svg)
if(gs_atlas_svgs)
  list(REMOVE_ITEM gs_svgs ${gs_atlas_svgs})
  list(PREPEND gs_svgs ${gs_atlas_svgs})
endif()
find_program(RSVG_CONVERT rsvg-convert)
set(gs_pngs)
foreach(svg ${gs_svgs})
  file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR}/assets ${svg})
  string(REGEX REPLACE "\\.svg$" ".png" rel_png ${rel})
  string(REGEX REPLACE "^ui/Sprites/Atlas/" "Atlas/" rel_png ${rel_png})
  set(png ${CMAKE_BINARY_DIR}/sprites/${rel_png})
  if(png IN_LIST gs_pngs)
    message(STATUS "Sprite ${rel} is shadowed by ui/Sprites/${rel}")
    continue()
  endif()
  get_filename_component(png_dir ${png} DIRECTORY)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${png_dir}
    COMMAND ${RSVG_CONVERT} -o ${png} ${svg}
    DEPENDS ${svg} VERBATIM)
  list(APPEND gs_pngs ${png})
endforeach()
add_custom_target(gs_assets ALL DEPENDS ${gs_pngs}
  COMMAND ${CMAKE_COMMAND} -E create_symlink ${CMAKE_SOURCE_DIR}/assets ${GS_ASSET_OUT}
  COMMENT "Linking assets")
add_dependencies(gearstack gs_assets)
# The browser build packs the three folders into its file system, at fixed places.
if(EMSCRIPTEN)
  set(gs_run_assets /assets)
  set(gs_run_sprites /sprites)
  set(gs_run_sounds /sounds)
else()
  set(gs_run_assets ${CMAKE_SOURCE_DIR}/assets)
  set(gs_run_sprites ${CMAKE_BINARY_DIR}/sprites)
  set(gs_run_sounds ${CMAKE_BINARY_DIR}/sounds)
endif()
target_compile_definitions(gs_engine PUBLIC GS_SOURCE_ASSETS="${gs_run_assets}"
  GS_SPRITE_DIR="${gs_run_sprites}")

# Sounds and music are synthesised from the recipes in tools/soundgen/clips into Ogg Vorbis in
# the build tree; a clip is rendered again only when its recipe or the generator changes.
find_program(SOX_EXECUTABLE sox)
find_package(Python3 REQUIRED COMPONENTS Interpreter)
if(NOT SOX_EXECUTABLE)
  message(FATAL_ERROR "sox is needed to build the game's sounds (scripts/setup.sh installs it)")
endif()
set(GS_SOUND_DIR ${CMAKE_BINARY_DIR}/sounds)
set(gs_soundgen ${CMAKE_SOURCE_DIR}/tools/soundgen)
file(GLOB gs_sound_recipes CONFIGURE_DEPENDS ${gs_soundgen}/clips/*.py)
file(GLOB gs_soundgen_lib CONFIGURE_DEPENDS ${gs_soundgen}/soundgen/*.py)
set(gs_oggs)
foreach(recipe ${gs_sound_recipes})
  get_filename_component(clip ${recipe} NAME_WE)
  set(ogg ${GS_SOUND_DIR}/Sound/${clip}.ogg)
  add_custom_command(OUTPUT ${ogg}
    COMMAND ${Python3_EXECUTABLE} ${gs_soundgen}/synth.py ${recipe} ${ogg}
    DEPENDS ${recipe} ${gs_soundgen_lib} ${gs_soundgen}/synth.py
    COMMENT "Synthesising Sound/${clip}" VERBATIM)
  list(APPEND gs_oggs ${ogg})
endforeach()
add_custom_target(gs_sounds ALL DEPENDS ${gs_oggs})
add_dependencies(gearstack gs_sounds)
target_compile_definitions(gs_engine PUBLIC GS_SOUND_DIR="${gs_run_sounds}")
