#!/usr/bin/env bash
# Installs the Debian 12 packages that NumHop needs to build, play and test.
# Idempotent: apt-get runs only when a package is missing.
set -euo pipefail

PACKAGES=(
  g++ cmake ninja-build pkg-config make
  libsdl2-dev libepoxy-dev libglm-dev libgl1-mesa-dri libglu1-mesa-dev
  libsdl2-image-dev libsdl2-ttf-dev libharfbuzz-dev libfribidi-dev libfreetype-dev libfontconfig-dev
  fonts-noto-core fonts-noto-cjk
  libopenal-dev libopenal1 libbullet-dev libpng-dev
  libsqlite3-dev sqlite3 nlohmann-json3-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb x11-utils librsvg2-bin desktop-file-utils appstream
)
# `setup.sh bench` adds what the benchmarks compare against and the tools that drive it.
if [ "${1:-}" = "bench" ]; then
  PACKAGES+=(gnome-2048 time python3 xdotool)
fi
# `setup.sh format` adds the formatter that `make format` and the CI's check use.
if [ "${1:-}" = "format" ]; then
  PACKAGES+=(clang-format-14)
fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "setup: installing ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  SUDO=()
elif command -v sudo >/dev/null 2>&1; then
  SUDO=(sudo)
else
  echo "setup: missing packages (${missing[*]}) and no root or sudo to install them; install them with apt-get" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${SUDO[@]}" apt-get update -qq
"${SUDO[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
