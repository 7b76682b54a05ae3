# The browser build's page: gearstack.js + gearstack.wasm, the packed assets (gearstack.data:
# tables, prefabs and templates, the sprites rendered from SVG and the synthesised sounds, and
# the Latin font) and index.html, all in the build folder, served as static files.
set(gs_web_fonts /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
foreach(font ${gs_web_fonts})
  if(NOT EXISTS ${font})
    message(FATAL_ERROR "${font} is missing (scripts/setup.sh web installs fonts-dejavu-core)")
  endif()
endforeach()

set_target_properties(gearstack PROPERTIES SUFFIX ".js")
# SHELL: keeps each flag with its value (CMake folds repeated options otherwise).
set(gs_web_packed
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
  "SHELL:--preload-file ${CMAKE_BINARY_DIR}/sprites@/sprites"
  "SHELL:--preload-file ${GS_SOUND_DIR}@/sounds"
  "SHELL:--exclude-file '*.svg'")
foreach(font ${gs_web_fonts})
  # The font keeps its Debian path, where the font finder looks first.
  list(APPEND gs_web_packed "SHELL:--preload-file ${font}@${font}")
endforeach()
target_link_options(gearstack PRIVATE
  -sUSE_SDL=0 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  -sFORCE_FILESYSTEM=1 -lidbfs.js
  -sEXIT_RUNTIME=0 -sENVIRONMENT=web
  "-sEXPORTED_RUNTIME_METHODS=['FS','addRunDependency','removeRunDependency','stringToNewUTF8','UTF8ToString']"
  # SDL's own JavaScript calls these runtime helpers (a file: build tools mangle the "$").
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/cmake/web/library-funcs.json
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/cmake/web/pre.js"
  ${gs_web_packed})
set_property(TARGET gearstack APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/cmake/web/pre.js)
configure_file(${CMAKE_SOURCE_DIR}/cmake/web/index.html ${CMAKE_BINARY_DIR}/index.html COPYONLY)
