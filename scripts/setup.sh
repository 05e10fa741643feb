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
  libgtest-dev libgmock-dev libbenchmark-dev libcli11-dev
  xvfb x11-utils librsvg2-bin desktop-file-utils appstream
)
# `setup.sh bench` adds what the benchmarks compare against and the tools that drive it.
if [ "${1:-}" = "bench" ]; then
  PACKAGES+=(gnome-2048 time python3 xdotool)
fi
# `setup.sh simulate` adds what draws the simulator's plots (make simulate).
if [ "${1:-}" = "simulate" ]; then
  PACKAGES+=(python3 python3-matplotlib)
fi
# `setup.sh format` adds the formatter that `make format` and the CI's check use.
if [ "${1:-}" = "format" ]; then
  PACKAGES+=(clang-format-14)
fi

# `setup.sh web` adds the browser build's compiler, browser, font tools and brotli, and what
# scripts/web/build_libs.sh needs to fetch and unpack Debian's source packages (tcl makes
# SQLite's single-file source).
if [ "${1:-}" = "web" ]; then
  PACKAGES+=(emscripten chromium fonttools brotli dpkg-dev bzip2 xz-utils tcl python3)
  command -v node >/dev/null 2>&1 || PACKAGES+=(nodejs)
  command -v npm >/dev/null 2>&1 || PACKAGES+=(npm)
fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

# The browser build compiles Debian's own sources, so `apt-get source` needs deb-src entries:
# the system's deb entries, copied with Types: deb-src into a file of their own.
DEB_SRC=/etc/apt/sources.list.d/numhop-deb-src.sources
need_src=0
if [ "${1:-}" = "web" ] && ! grep -rqsE --include='*.list' --include='*.sources' '^(Types:.*deb-src|deb-src )' \
  /etc/apt/sources.list /etc/apt/sources.list.d/; then
  need_src=1
fi
[ ${#missing[@]} -eq 0 ] && [ $need_src -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  SUDO=()
elif command -v sudo >/dev/null 2>&1; then
  SUDO=(sudo)
else
  echo "setup: missing packages (${missing[*]}) or deb-src entries and no root or sudo to add them; install them with apt-get" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
if [ $need_src -eq 1 ]; then
  echo "setup: adding deb-src entries in $DEB_SRC"
  sed -n '/^Types:/,/^$/p' /etc/apt/sources.list.d/debian.sources 2>/dev/null \
    | sed 's/^Types:.*/Types: deb-src/' | "${SUDO[@]}" tee "$DEB_SRC" >/dev/null
  if ! grep -q '^Types: deb-src' "$DEB_SRC"; then
    # An older system keeps its entries in one-line form in sources.list.
    grep -E '^deb ' /etc/apt/sources.list 2>/dev/null | sed 's/^deb /deb-src /' \
      | "${SUDO[@]}" tee "${DEB_SRC%.sources}.list" >/dev/null
    "${SUDO[@]}" rm -f "$DEB_SRC"
  fi
fi
"${SUDO[@]}" apt-get update -qq
[ ${#missing[@]} -eq 0 ] && exit 0
echo "setup: installing ${missing[*]}"
"${SUDO[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
