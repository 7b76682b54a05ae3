# The browser build's libraries: the same ones the desktop links, built for WebAssembly from
# Debian's source packages by cmake/web/build-deps.sh (scripts/setup.sh web runs it).
set(GS_WEB_DEPS "${CMAKE_SOURCE_DIR}/build/web-deps/prefix" CACHE PATH
    "Where cmake/web/build-deps.sh installed the WebAssembly libraries")
set(gs_web_libs SDL2_mixer vorbis ogg SDL2 imgui stb DetourCrowd Detour Recast box2d
    sqlite3 spdlog fmt z)
set(gs_web_lib_files)
foreach(lib ${gs_web_libs})
  set(file "${GS_WEB_DEPS}/lib/lib${lib}.a")
  if(NOT EXISTS "${file}")
    message(FATAL_ERROR "${file} is missing: run scripts/setup.sh web to build the WebAssembly "
                        "libraries")
  endif()
  list(APPEND gs_web_lib_files "${file}")
endforeach()

add_library(gs_thirdparty INTERFACE)
# The compatibility headers come first: they add what this C++ library lacks and pass the rest
# on to it.
target_include_directories(gs_thirdparty BEFORE INTERFACE
  ${CMAKE_SOURCE_DIR}/engine/platform/web/compat)
target_include_directories(gs_thirdparty SYSTEM INTERFACE
  ${GS_WEB_DEPS}/include ${GS_WEB_DEPS}/include/SDL2 ${GS_WEB_DEPS}/include/imgui
  ${GS_WEB_DEPS}/include/stb)
target_link_libraries(gs_thirdparty INTERFACE ${gs_web_lib_files})
target_compile_definitions(gs_thirdparty INTERFACE GLM_FORCE_SILENT_WARNINGS SPDLOG_FMT_EXTERNAL)
