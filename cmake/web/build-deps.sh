#!/usr/bin/env bash
# Builds every C/C++ library the game links for WebAssembly, from Debian's source packages of the
# same libraries the desktop build uses, into build/web-deps/prefix. apt runs with a
# configuration of its own under build/web-deps/apt (a deb-src list, lists and cache there), so
# the machine's sources stay as they are. A stamp holding the recipe's hash makes later runs
# return at once; change this file and the libraries are built again.
# Usage: cmake/web/build-deps.sh [build/web-deps]
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
out="${1:-$root/build/web-deps}"
mkdir -p "$out"
out="$(cd "$out" && pwd)"
prefix="$out/prefix"
stamp="$out/stamp"
recipe_hash="$(cat "$0" "$root/cmake/web/sqlite-nowal.c" | sha256sum | cut -d' ' -f1)"
if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$recipe_hash" ] && [ -f "$prefix/lib/libSDL2.a" ]; then
  exit 0
fi
jobs="$(nproc)"
command -v emcmake >/dev/null || { echo "web-deps: emscripten is missing (scripts/setup.sh web)" >&2; exit 1; }

# The source packages, by Debian source name.
sources=(libsdl2 libsdl2-mixer libogg libvorbis box2d recastnavigation sqlite3 imgui fmtlib
  spdlog glm nlohmann-json3 libstb zlib)

apt_dir="$out/apt"
mkdir -p "$apt_dir/etc/sources.list.d" "$apt_dir/etc/preferences.d" "$apt_dir/lists/partial" \
  "$apt_dir/cache/archives/partial"
suite="$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")"
mirror="${GS_WEB_DEBIAN_MIRROR:-http://deb.debian.org/debian}"
echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $mirror $suite main" \
  >"$apt_dir/etc/sources.list"
apt_opts=(-o "Dir::Etc::SourceList=$apt_dir/etc/sources.list"
  -o "Dir::Etc::SourceParts=$apt_dir/etc/sources.list.d"
  -o "Dir::Etc::Preferences=$apt_dir/etc/preferences"
  -o "Dir::Etc::PreferencesParts=$apt_dir/etc/preferences.d"
  -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache"
  -o "APT::Sandbox::User=$(id -un)")

src="$out/src"
mkdir -p "$src"
fetched=1
for s in "${sources[@]}"; do compgen -G "$src/${s}_*.dsc" >/dev/null || fetched=0; done
if [ "$fetched" = 0 ]; then
  echo "web-deps: fetching Debian source packages"
  apt-get "${apt_opts[@]}" -qq update
  (cd "$src" && apt-get "${apt_opts[@]}" -qq source --download-only "${sources[@]}")
fi
# Unpacked afresh every time (patches applied), so a failed build never leaves a half-built tree.
work="$out/work"
rm -rf "$work" "$prefix"
mkdir -p "$work" "$prefix/include" "$prefix/lib"
for dsc in "$src"/*.dsc; do
  (cd "$work" && dpkg-source -q -x "$dsc" >/dev/null 2>&1) || { echo "web-deps: cannot unpack $dsc" >&2; exit 1; }
done
dir() { compgen -G "$work/$1-[0-9]*" | head -1; }

# Debian's emscripten runs its JavaScript tools with Debian's node modules (acorn); a Node.js
# from elsewhere does not look there by itself.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
cflags="-O2 -sUSE_SDL=0"
cm() {  # cm SOURCE_DIR [cmake args...]: configure, build and install one CMake project
  local s="$1"
  shift
  local b="$s/_build"
  emcmake cmake -S "$s" -B "$b" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_C_FLAGS="$cflags" -DCMAKE_CXX_FLAGS="$cflags" "$@" >"$b.log" 2>&1 ||
    { tail -40 "$b.log"; return 1; }
  cmake --build "$b" -j "$jobs" >>"$b.log" 2>&1 || { tail -40 "$b.log"; return 1; }
  cmake --install "$b" >>"$b.log" 2>&1 || { tail -40 "$b.log"; return 1; }
}

# SDL ships its browser configuration as a header, so its sources are compiled directly: its
# CMake probes would each start the compiler (hundreds of them) and settle nothing that header
# does not already say.
compile_all() {  # compile_all OUT_LIB FLAGS... -- SOURCES...: every source in parallel, then one archive
  local lib="$1"
  shift
  local flags=()
  while [ "$1" != "--" ]; do flags+=("$1"); shift; done
  shift
  local objs="$work/objs/$(basename "$lib")"
  mkdir -p "$objs"
  printf '%s\n' "$@" | xargs -P "$jobs" -I{} sh -c \
    'o="$1/$(echo "$2" | tr / _).o"; shift 2; exec "$@" -o "$o"' _ "$objs" {} emcc "${flags[@]}" -c {} \
    >"$objs.log" 2>&1 || { tail -30 "$objs.log"; return 1; }
  emar rcs "$lib" "$objs"/*.o
}
sdl_sources() {
  local s="$1/src" d
  for d in . atomic audio audio/emscripten audio/dummy audio/disk cpuinfo dynapi events file \
    filesystem/emscripten haptic haptic/dummy joystick joystick/emscripten loadso/dlopen locale \
    locale/emscripten misc misc/emscripten power power/emscripten render render/software \
    render/opengles2 sensor sensor/dummy stdlib thread thread/generic timer timer/unix video \
    video/emscripten video/dummy video/yuv2rgb; do
    compgen -G "$s/$d/*.c" || true
  done
}

echo "web-deps: SDL2"
sdl="$(dir libsdl2)"
mkdir -p "$prefix/include/SDL2"
cp "$sdl"/include/*.h "$prefix/include/SDL2/"
mapfile -t sdl_srcs < <(sdl_sources "$sdl")
compile_all "$prefix/lib/libSDL2.a" $cflags -w -I"$sdl/include" -- "${sdl_srcs[@]}"

echo "web-deps: libogg, libvorbis"
# Compiled directly as well: their CMake reads type sizes out of test programs, which a wasm
# build does not leave readable. The sizes are wasm32's.
ogg="$(dir libogg)"
sed -e 's/@INCLUDE_INTTYPES_H@/1/; s/@INCLUDE_STDINT_H@/1/; s/@INCLUDE_SYS_TYPES_H@/1/' \
  -e 's/@SIZE16@/int16_t/; s/@USIZE16@/uint16_t/; s/@SIZE32@/int32_t/; s/@USIZE32@/uint32_t/' \
  -e 's/@SIZE64@/int64_t/; s/@USIZE64@/uint64_t/' \
  "$ogg/include/ogg/config_types.h.in" >"$ogg/include/ogg/config_types.h"
mkdir -p "$prefix/include/ogg" "$prefix/include/vorbis"
cp "$ogg"/include/ogg/*.h "$prefix/include/ogg/"
compile_all "$prefix/lib/libogg.a" $cflags -w -I"$ogg/include" -- "$ogg/src/bitwise.c" "$ogg/src/framing.c"
vorbis="$(dir libvorbis)"
cp "$vorbis"/include/vorbis/*.h "$prefix/include/vorbis/"
mapfile -t vorbis_srcs < <(compgen -G "$vorbis/lib/*.c" | grep -v -e '/barkmel\.c$' -e '/psytune\.c$' -e '/tone\.c$')
compile_all "$prefix/lib/libvorbis.a" $cflags -w -I"$vorbis/include" -I"$vorbis/lib" \
  -I"$prefix/include" -- "${vorbis_srcs[@]}"

echo "web-deps: SDL2_mixer"
# Only the formats the game plays: Ogg Vorbis through libvorbisfile, and WAVE.
mix="$(dir libsdl2-mixer)"
cp "$mix"/include/SDL_mixer.h "$prefix/include/SDL2/"
mapfile -t mix_srcs < <(compgen -G "$mix/src/*.c"; compgen -G "$mix/src/codecs/*.c")
compile_all "$prefix/lib/libSDL2_mixer.a" $cflags -w -DMUSIC_WAV -DMUSIC_OGG -I"$mix/include" \
  -I"$mix/src" -I"$mix/src/codecs" -I"$prefix/include/SDL2" -I"$prefix/include" -- "${mix_srcs[@]}"

echo "web-deps: Box2D, Recast/Detour"
cm "$(dir box2d)" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
cm "$(dir recastnavigation)" -DRECASTNAVIGATION_DEMO=OFF -DRECASTNAVIGATION_TESTS=OFF \
  -DRECASTNAVIGATION_EXAMPLES=OFF
# Debian's packages install the headers under recastnavigation/; the code includes them so.
if [ ! -d "$prefix/include/recastnavigation" ]; then
  mkdir -p "$prefix/include/recastnavigation"
  find "$(dir recastnavigation)"/{Recast,Detour,DetourCrowd,DetourTileCache}/Include -name '*.h' \
    -exec cp {} "$prefix/include/recastnavigation/" \;
fi
echo "web-deps: fmt, spdlog"
cm "$(dir fmtlib)" -DFMT_DOC=OFF -DFMT_TEST=OFF -DFMT_INSTALL=ON
cm "$(dir spdlog)" -DSPDLOG_FMT_EXTERNAL=ON -DSPDLOG_BUILD_EXAMPLE=OFF -DSPDLOG_BUILD_TESTS=OFF \
  -DSPDLOG_BUILD_SHARED=OFF -DSPDLOG_NO_THREAD_ID=ON
echo "web-deps: glm, nlohmann-json"
cp -r "$(dir glm)/glm" "$prefix/include/"
cm "$(dir nlohmann-json3)" -DJSON_BuildTests=OFF -DJSON_Install=ON

echo "web-deps: SQLite"
# The amalgamation is generated with the machine's own compiler and tclsh, then compiled for wasm
# for one thread and no loaded extensions. The browser's file system has no shared memory for a
# write-ahead log's index, so the store runs with a rollback journal there (it says so at start).
sq="$(dir sqlite3)"
(cd "$sq" && mkdir -p _host && cd _host && ../configure --disable-tcl >/dev/null 2>&1 &&
  make sqlite3.c >/dev/null 2>&1) || { echo "web-deps: the SQLite amalgamation failed" >&2; exit 1; }
emcc $cflags -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_OMIT_WAL -c "$sq/_host/sqlite3.c" -o "$sq/_host/sqlite3.o"
emcc $cflags -I"$sq/_host" -c "$root/cmake/web/sqlite-nowal.c" -o "$sq/_host/sqlite-nowal.o"
emar rcs "$prefix/lib/libsqlite3.a" "$sq/_host/sqlite3.o" "$sq/_host/sqlite-nowal.o"
cp "$sq/_host/sqlite3.h" "$sq/_host/sqlite3ext.h" "$prefix/include/"

echo "web-deps: zlib"
# Compiled directly: its configure script probes the host, and the library is a handful of files.
zl="$(dir zlib)"
compile_all "$prefix/lib/libz.a" $cflags -w -DHAVE_UNISTD_H -DHAVE_STDARG_H -I"$zl" -- \
  "$zl"/{adler32,compress,crc32,deflate,gzclose,gzlib,gzread,gzwrite,infback,inffast,inflate,inftrees,trees,uncompr,zutil}.c
cp "$zl/zlib.h" "$zl/zconf.h" "$prefix/include/"

echo "web-deps: stb"
stb="$(dir libstb)"
# Debian compiles each stb header into one library the same way; its Makefile is reused.
make -C "$stb" CC=emcc AR=emar CFLAGS="$cflags -w -Wno-error=implicit-function-declaration" MULTIARCH=wasm32 -j "$jobs" libstb.a >/dev/null
cp "$stb/libstb.a" "$prefix/lib/"
mkdir -p "$prefix/include/stb"
cp "$stb"/*.h "$prefix/include/stb/"
[ -f "$stb/deprecated/stb.h" ] && cp "$stb/deprecated/stb.h" "$prefix/include/stb/"
# The desktop package ships stb_vorbis as a header; the implementation is in the library.
[ -f "$prefix/include/stb/stb_vorbis.h" ] ||
  sed -n '1,/^#endif \/\/ STB_VORBIS_INCLUDE_STB_VORBIS_H/p' "$stb/stb_vorbis.c" \
    >"$prefix/include/stb/stb_vorbis.h"

echo "web-deps: Dear ImGui"
im="$(dir imgui)"
mkdir -p "$prefix/include/imgui/backends"
# The OpenGL3 back end speaks OpenGL ES 3 (WebGL2), as on the desktop's EGL context.
compile_all "$prefix/lib/libimgui.a" $cflags -std=c++17 -DIMGUI_IMPL_OPENGL_ES3 -I"$im" \
  -I"$prefix/include/SDL2" -- "$im"/imgui.cpp "$im"/imgui_draw.cpp "$im"/imgui_tables.cpp \
  "$im"/imgui_widgets.cpp "$im"/imgui_demo.cpp "$im"/backends/imgui_impl_sdl.cpp \
  "$im"/backends/imgui_impl_opengl3.cpp
cp "$im"/*.h "$prefix/include/imgui/"
cp "$im"/backends/imgui_impl_sdl.h "$im"/backends/imgui_impl_opengl3*.h "$prefix/include/imgui/backends/"

rm -rf "$work"
echo "$recipe_hash" >"$stamp"
echo "web-deps: built into $prefix"
