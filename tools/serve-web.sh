#!/usr/bin/env bash
# Plays the browser build: serves the page tools/build-web.sh made (building it first when it is
# not there) at http://127.0.0.1:PORT/ until Ctrl+C, each file's gzip copy with its encoding
# (tools/web_server.py). The service worker (the page offline, installable) needs this machine's
# address or https: from another machine the page plays, but online only.
#   tools/serve-web.sh [PORT]   (default 8080)
#   CANOPY_WEB_BUILD  the web build folder (default build/web)
#   CANOPY_WEB_BIND   the address to listen on (default 127.0.0.1; 0.0.0.0 lets a phone on the
#                     same network open http://<this machine>:PORT/)
set -euo pipefail
cd "$(dirname "$0")/.."
page=${CANOPY_WEB_BUILD:-build/web}/app/web
[[ -f $page/canopy-web.js && -f $page/index.html ]] || tools/build-web.sh
port=${1:-8080}
bind=${CANOPY_WEB_BIND:-127.0.0.1}
exec python3 tools/web_server.py "$page" --port "$port" --bind "$bind"
