# Sprites are authored as SVG under assets/ and rasterised into the build tree's assets mirror;
# every other asset is linked in place, so the executable finds `assets/` beside itself.
# The atlases the code names by "Atlas/<atlas>/<name>" keep their sources with the other
# interface sprites, under ui/Sprites/Atlas/: that part of the path is where the PNG lands.
set(GS_ASSET_OUT ${CMAKE_BINARY_DIR}/assets)
file(GLOB_RECURSE gs_svgs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*.svg)
find_program(RSVG_CONVERT rsvg-convert)
set(gs_pngs)
foreach(svg ${gs_svgs})
  file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR}/assets ${svg})
  string(REGEX REPLACE "\\.svg$" ".png" rel_png ${rel})
  string(REGEX REPLACE "^ui/Sprites/Atlas/" "Atlas/" rel_png ${rel_png})
  set(png ${CMAKE_BINARY_DIR}/sprites/${rel_png})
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
