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
target_compile_definitions(gs_engine PUBLIC GS_SOURCE_ASSETS="${CMAKE_SOURCE_DIR}/assets"
  GS_SPRITE_DIR="${CMAKE_BINARY_DIR}/sprites")
