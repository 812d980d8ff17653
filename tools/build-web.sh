#!/usr/bin/env bash
# Builds the browser pieces with Debian's emscripten into build/web: the headless driver
# canopy-sim for node (checked by tools/web-e2e.sh), the HTTP check (tests/web/http-fetch.js) and
# the page, canopy-web, in app/web/ (tools/serve-web.sh serves it, tools/web-smoke.py plays it).
# Installs what it needs (emscripten, and tcl to make the SQLite amalgamation from Debian's
# source package) and fetches the sources of the libraries it compiles (SQLite, Mbed TLS, Dear
# ImGui, Recast/Detour) from Debian's source packages, so a fresh clone builds from the repository
# and Debian's mirror alone.
#   CANOPY_RECAST_DIR  Recast/Detour sources (default: Debian's recastnavigation, at the version
#                      of the installed librecast-dev, fetched into the build folder)
#   CANOPY_WEB_BUILD   build folder (default build/web)
#   CANOPY_WEB_OPT     optimisation level (default -Oz: the page's size budget; it compiles in
#                      the same CPU time as -O1, and the driver built with it plays the same)
#   CANOPY_WEB_JOBS    parallel compiles (default all cores)
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh

build=${CANOPY_WEB_BUILD:-build/web}
mkdir -p "$build"
build=$(cd "$build" && pwd)

sudo_cmd=()
[[ $(id -u) -ne 0 ]] && sudo_cmd=(sudo)
need=()
for p in emscripten tcl chromium python3-websockets; do
  [[ $(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true) == "install ok installed" ]] || need+=("$p")
done
if [[ ${#need[@]} -gt 0 ]]; then
  echo "installing: ${need[*]}"
  # env, not a prefix: sudo drops the caller's environment.
  # Another apt (an unattended upgrade, a second build) may hold the lock: wait for it.
  apt_install=("${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600)
  if ! "${apt_install[@]}" install -y --no-install-recommends "${need[@]}"; then
    "${apt_install[@]}" update
    "${apt_install[@]}" install -y --no-install-recommends "${need[@]}"
  fi
fi

# Sources of Debian packages through a private apt configuration: deb-src copies of the machine's
# entries under $build/deps/apt, so the machine's own apt setup is left untouched.
apt_root=$build/deps/apt
apt_opts=(-o Dir::Etc::SourceList=/dev/null -o "Dir::Etc::SourceParts=$apt_root/sources.d"
  -o "Dir::State::Lists=$apt_root/lists" -o "Dir::Cache=$apt_root/cache" -o APT::Sandbox::User=root
  -o DPkg::Lock::Timeout=600)
apt_ready=0
# debian_source PACKAGE DEST [INSTALLED_BINARY]: unpacks PACKAGE's upstream source into DEST (empty
# first), at the version of INSTALLED_BINARY when that is installed.
debian_source() {
  local package=$1 dest=$2 binary=${3:-} version=""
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
  [[ -n $binary ]] && version=$(dpkg-query -W -f='${source:Version}' "$binary" 2>/dev/null || true)
  rm -rf "$dest" && mkdir -p "$dest"
  (cd "$dest" && apt-get "${apt_opts[@]}" source --download-only -qq "$package${version:+=$version}" >/dev/null)
  local tarball
  tarball=$(ls "$dest/${package}_"*.orig.tar.* | head -n 1)
  tar -xf "$tarball" -C "$dest" --strip-components=1
  rm -f "$dest/${package}_"*.dsc "$dest/${package}_"*.tar.*
}

# The SQLite amalgamation of the version the native build links.
sqlite=$build/deps/sqlite
if [[ ! -f $sqlite/sqlite3.c ]]; then
  debian_source sqlite3 "$build/deps/sqlite-src" libsqlite3-0
  (cd "$build/deps/sqlite-src" && ./configure --disable-tcl >/dev/null && make sqlite3.c >/dev/null)
  mkdir -p "$sqlite"
  cp "$build/deps/sqlite-src/sqlite3.c" "$build/deps/sqlite-src/sqlite3.h" "$sqlite/"
  rm -rf "$build/deps/sqlite-src"
fi

# SHA-256 from Mbed TLS (the native build's OpenSSL is a host library): its digest sources and
# headers only.
mbedtls=$build/deps/mbedtls
if [[ ! -f $mbedtls/library/sha256.c ]]; then
  debian_source mbedtls "$build/deps/mbedtls-src"
  mkdir -p "$mbedtls/library"
  cp "$build/deps/mbedtls-src"/library/{sha256.c,platform_util.c,common.h} "$mbedtls/library/"
  cp -r "$build/deps/mbedtls-src/include" "$mbedtls/"
  rm -rf "$build/deps/mbedtls-src"
fi

# Dear ImGui (its OpenGL ES 3 backend among its sources) for the page.
imgui=$build/deps/imgui
[[ -f $imgui/imgui.cpp ]] || debian_source imgui "$imgui" libimgui-dev

# Recast/Detour (the native build links Debian's librecast-dev) compiled with the game.
recast=${CANOPY_RECAST_DIR:-$build/deps/recastnavigation}
if [[ -z ${CANOPY_RECAST_DIR:-} && ! -f $recast/Recast/Source/Recast.cpp ]]; then
  debian_source recastnavigation "$recast" librecast-dev
fi
if [[ ! -f $recast/Recast/Source/Recast.cpp ]]; then
  echo "build-web: no Recast/Detour sources in $recast" >&2
  exit 2
fi

# Links at -O1 and above need node's modules.
export NODE_PATH=/usr/share/nodejs
# Debian's emscripten ships its libraries prebuilt in a frozen cache that every user reads and
# nobody writes. Only a cache that is neither frozen nor ours to write moves into the build folder,
# where emscripten builds what it needs from its own sources.
if [[ -z ${EM_CACHE:-} && $(em-config FROZEN_CACHE) != True && ! -w $(em-config CACHE) ]]; then
  export EM_CACHE=$build/deps/em-cache
fi
opt=${CANOPY_WEB_OPT:--Oz}
# The game's libraries compile in batches (CANOPY_UNITY): the page is built whole, not edited.
emcmake cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DCANOPY_WERROR=ON -DCANOPY_UNITY=ON \
  -DCMAKE_CXX_FLAGS_RELEASE="$opt -DNDEBUG" -DCMAKE_C_FLAGS_RELEASE="$opt -DNDEBUG" \
  -DCANOPY_SQLITE_DIR="$sqlite" -DCANOPY_MBEDTLS_DIR="$mbedtls" -DCANOPY_RECAST_DIR="$recast" \
  -DCANOPY_IMGUI_DIR="$imgui" >/dev/null
cmake --build "$build" -j"${CANOPY_WEB_JOBS:-$(nproc)}" --target canopy-sim canopy-web-http-check canopy-web
# The sizes against the page's budget: the page is held to it; the driver, which carries the
# script runner, is only shown.
tools/web-size.sh "$build/app/canopy-sim.js"
tools/web-size.sh --check "$build/app/web/canopy-web.js"
echo "the page: $build/app/web/ (tools/serve-web.sh plays it)"
