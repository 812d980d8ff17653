#!/usr/bin/env bash
# Builds the browser pieces with Debian's emscripten into build/web: the headless driver
# canopy-sim for node (checked by tools/web-e2e.sh). Installs what it needs (emscripten, and tcl
# to make the SQLite amalgamation from Debian's source package), so a fresh clone builds offline
# from Debian's mirror alone.
#   CANOPY_RECAST_DIR  Recast/Detour sources (default /work/shared/vendor/recastnavigation)
#   CANOPY_WEB_BUILD   build folder (default build/web)
#   CANOPY_WEB_OPT     optimisation level (default -O1: the check wants the code, not its speed)
#   CANOPY_WEB_JOBS    parallel compiles (default all cores)
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh

build=${CANOPY_WEB_BUILD:-build/web}
recast=${CANOPY_RECAST_DIR:-/work/shared/vendor/recastnavigation}
mkdir -p "$build"
build=$(cd "$build" && pwd)

sudo_cmd=()
[[ $(id -u) -ne 0 ]] && sudo_cmd=(sudo)
need=()
for p in emscripten tcl dpkg-dev; do
  [[ $(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true) == "install ok installed" ]] || need+=("$p")
done
if [[ ${#need[@]} -gt 0 ]]; then
  echo "installing: ${need[*]}"
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${need[@]}"
fi

# Sources of Debian's own packages, at the versions the native build links. A private apt
# configuration adds the deb-src entries without touching the machine's.
apt_root=$build/deps/apt
apt_opts=(-o Dir::Etc::SourceList=/dev/null -o "Dir::Etc::SourceParts=$apt_root/sources.d"
  -o "Dir::State::Lists=$apt_root/lists" -o "Dir::Cache=$apt_root/cache" -o APT::Sandbox::User=root)
apt_ready=0
# debian_source PACKAGE BINARY FOLDER: the source package of the installed BINARY, unpacked
# with Debian's patches into FOLDER.
debian_source() {
  if [[ $apt_ready == 0 ]]; then
    mkdir -p "$apt_root/lists/partial" "$apt_root/cache/archives/partial" "$apt_root/sources.d"
    shopt -s nullglob
    for f in /etc/apt/sources.list.d/*.sources; do
      sed 's/^Types: deb$/Types: deb-src/' "$f" >"$apt_root/sources.d/$(basename "$f")"
    done
    if [[ -f /etc/apt/sources.list ]]; then
      sed -n 's/^deb /deb-src /p' /etc/apt/sources.list >"$apt_root/sources.d/main.list"
    fi
    shopt -u nullglob
    apt-get "${apt_opts[@]}" update -qq
    apt_ready=1
  fi
  local version download=$build/deps/download-$1
  version=$(dpkg-query -W -f='${source:Version}' "$2" 2>/dev/null || true)
  rm -rf "$download" "$3" && mkdir -p "$download"
  (cd "$download" && apt-get "${apt_opts[@]}" source --download-only -qq "$1${version:+=$version}" >/dev/null &&
    dpkg-source --no-check -x ./*.dsc "$3" >/dev/null)
  rm -rf "$download"
}

# The SQLite amalgamation (sqlite3.c) made from its source.
sqlite=$build/deps/sqlite
if [[ ! -f $sqlite/sqlite3.c ]]; then
  debian_source sqlite3 libsqlite3-0 "$build/deps/sqlite-src"
  (cd "$build/deps/sqlite-src" && ./configure --disable-tcl >/dev/null && make sqlite3.c >/dev/null)
  mkdir -p "$sqlite"
  cp "$build/deps/sqlite-src/sqlite3.c" "$build/deps/sqlite-src/sqlite3.h" "$sqlite/"
  rm -rf "$build/deps/sqlite-src"
fi
# Dear ImGui, with its OpenGL ES 3 backend, for the page.
imgui=$build/deps/imgui
[[ -f $imgui/imgui.cpp ]] || debian_source imgui libimgui-dev "$imgui"

# Links at -O1 and above need node's modules; the emscripten cache under /usr/share is root's.
export NODE_PATH=/usr/share/nodejs
if [[ ! -w /usr/share/emscripten/cache ]]; then
  export EM_CACHE=$build/deps/em-cache
  export EM_FROZEN_CACHE=0
fi
opt=${CANOPY_WEB_OPT:--O1}
emcmake cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DCANOPY_WERROR=ON \
  -DCMAKE_CXX_FLAGS_RELEASE="$opt -DNDEBUG" -DCMAKE_C_FLAGS_RELEASE="$opt -DNDEBUG" \
  -DCANOPY_SQLITE_DIR="$sqlite" -DCANOPY_RECAST_DIR="$recast" -DCANOPY_IMGUI_DIR="$imgui" >/dev/null
cmake --build "$build" -j"${CANOPY_WEB_JOBS:-$(nproc)}" --target canopy-sim canopy-web
gz() { gzip -9c "$1" | wc -c; }
for name in app/canopy-sim app/web/canopy-web; do
  js=$build/$name.js
  wasm=$build/$name.wasm
  echo "built $js: wasm $(wc -c <"$wasm") bytes ($(gz "$wasm") gzip), js $(wc -c <"$js") bytes ($(gz "$js") gzip)"
done
echo "the page: $build/app/web/index.html (tools/serve-web.sh plays it)"
