#!/usr/bin/env bash
# Installs the Debian packages the game, its tests and its tools need; does nothing when all are there.
set -euo pipefail

packages=(
  cmake g++ make pkg-config
  libsqlite3-dev nlohmann-json3-dev libglm-dev libcli11-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libcpp-httplib-dev libssl-dev libstb-dev librecast-dev
  libsdl2-dev libsdl2-mixer-dev libimgui-dev libgl1-mesa-dri fonts-dejavu-core
  xvfb xauth lintian
  clang libclang-rt-dev
  python3-matplotlib
)

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done

[[ ${#missing[@]} -eq 0 ]] && exit 0

sudo_cmd=()
[[ $(id -u) -ne 0 ]] && sudo_cmd=(sudo)
# env, not an export: sudo drops the caller's environment.
# Another apt (an unattended upgrade, a second build) may hold the lock: wait for it.
apt_get=("${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600)
echo "installing: ${missing[*]}"
if ! "${apt_get[@]}" install -y --no-install-recommends "${missing[@]}"; then
  "${apt_get[@]}" update
  "${apt_get[@]}" install -y --no-install-recommends "${missing[@]}"
fi
