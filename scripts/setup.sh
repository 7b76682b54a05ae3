#!/usr/bin/env bash
# Installs everything the build, the tests and the game need, then configures and builds.
# Usage: scripts/setup.sh [preset]   (debug by default; release, asan, asan-clang, fuzz, web)
# The debug preset also builds the fuzz targets, which the suite runs for a few seconds each.
# The web preset (the browser build) also installs emscripten and Chromium, builds the
# libraries for WebAssembly once into build/web-deps, and the browser tests' node modules.
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-debug}"

packages=(
  build-essential cmake ninja-build pkg-config git
  python3  # the include-order test
  python3-matplotlib  # the balance report's plots (gearstack simulate)
  libsdl2-dev libsdl2-mixer-dev libgles-dev libegl-dev libgl1-mesa-dri libegl-mesa0
  libgl1  # ImGui's OpenGL3 back end finds its functions through libGL.so.1
  libimgui-dev libglm-dev libbox2d-dev librecast-dev libsqlite3-dev
  zlib1g-dev  # the save backup's text form is deflated
  nlohmann-json3-dev libspdlog-dev libfmt-dev libstb-dev
  librsvg2-bin sox libsox-fmt-base  # sprites from SVG, sounds synthesised at build
  fonts-dejavu-core fonts-wqy-microhei fontconfig
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth locales clang-format
  clang-16 libclang-rt-16-dev  # the clang sanitizer build and the libFuzzer targets (16: std::source_location)
)

if [ "$preset" = web ]; then
  packages+=(
    emscripten  # Debian's: clang 14 for wasm32, binaryen, node-acorn
    dpkg-dev  # dpkg-source unpacks the libraries' source packages
    tcl  # SQLite's amalgamation is generated with tclsh
    chromium  # the browser tests, headless
  )
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The number-formatting tests run under a German locale to prove the game ignores it.
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  if [ -f /etc/locale.gen ]; then
    $sudo sed -i 's/^# *de_DE.UTF-8 UTF-8/de_DE.UTF-8 UTF-8/' /etc/locale.gen
    grep -q '^de_DE.UTF-8 UTF-8' /etc/locale.gen || echo 'de_DE.UTF-8 UTF-8' | $sudo tee -a /etc/locale.gen >/dev/null
    $sudo locale-gen >/dev/null 2>&1 || true
  fi
fi

if [ "$preset" = web ]; then
  ./cmake/web/build-deps.sh build/web-deps
  command -v npm >/dev/null || { echo "setup: npm is missing (install Node.js with npm)" >&2; exit 1; }
  # The lock file pins puppeteer-core and its modules; it drives the installed Chromium and
  # downloads no browser of its own.
  if [ ! -d tests/web/node_modules/puppeteer-core ] ||
    [ tests/web/package-lock.json -nt tests/web/node_modules/.package-lock.json ]; then
    (cd tests/web && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
  fi
fi

launcher=()
command -v ccache >/dev/null && [ "$preset" != web ] && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
configure() { cmake --preset "$1" "${launcher[@]}" >/dev/null; }
configure "$preset"
cmake --build --preset "$preset" -j "$(nproc)"
if [ "$preset" = debug ]; then
  configure fuzz
  cmake --build --preset fuzz -j "$(nproc)"
fi
