# Every dependency comes from Debian's packages (scripts/setup.sh installs them).
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(ZLIB REQUIRED)
find_package(spdlog REQUIRED)
find_package(fmt REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(glm REQUIRED)
find_package(SDL2 REQUIRED)
pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
pkg_check_modules(GLESV2 REQUIRED IMPORTED_TARGET glesv2)
pkg_check_modules(EGL REQUIRED IMPORTED_TARGET egl)
find_package(box2d REQUIRED)

# Dear ImGui ships as a static library with its SDL2 and OpenGL3 back ends compiled in.
find_path(IMGUI_INCLUDE_DIR imgui.h PATH_SUFFIXES imgui REQUIRED)
find_library(IMGUI_LIBRARY NAMES libimgui.a imgui REQUIRED)
find_path(STB_INCLUDE_DIR stb_image.h PATH_SUFFIXES stb REQUIRED)
# Debian builds the stb implementations into one library, so no source defines them again.
find_library(STB_LIBRARY NAMES stb REQUIRED)
# Recast/Detour ship no CMake or pkg-config files on Debian; headers live under recastnavigation/.
find_path(RECAST_INCLUDE_DIR recastnavigation/Recast.h REQUIRED)
find_library(RECAST_LIBRARY NAMES Recast REQUIRED)
find_library(DETOUR_LIBRARY NAMES Detour REQUIRED)
find_library(DETOUR_CROWD_LIBRARY NAMES DetourCrowd REQUIRED)

add_library(gs_thirdparty INTERFACE)
target_include_directories(gs_thirdparty INTERFACE ${IMGUI_INCLUDE_DIR} ${STB_INCLUDE_DIR}
  ${RECAST_INCLUDE_DIR})
target_link_libraries(gs_thirdparty INTERFACE
  SQLite::SQLite3 ZLIB::ZLIB spdlog::spdlog fmt::fmt nlohmann_json::nlohmann_json glm::glm
  SDL2::SDL2 PkgConfig::SDL2_MIXER ${IMGUI_LIBRARY} PkgConfig::GLESV2 PkgConfig::EGL ${STB_LIBRARY}
  ${DETOUR_CROWD_LIBRARY} ${DETOUR_LIBRARY} ${RECAST_LIBRARY} box2d::box2d
  Threads::Threads ${CMAKE_DL_LIBS})
target_compile_definitions(gs_thirdparty INTERFACE GLM_FORCE_SILENT_WARNINGS SPDLOG_FMT_EXTERNAL)
