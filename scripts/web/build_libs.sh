#!/usr/bin/env bash
# Builds the C and C++ libraries of NumHop's browser build with emscripten, as static
# WebAssembly libraries in the prefix OUT_DIR (include/, lib/, lib/pkgconfig/, lib/cmake/).
#
#   bash scripts/web/build_libs.sh OUT_DIR          build what is missing or changed
#   bash scripts/web/build_libs.sh OUT_DIR --check  also rerun the smoke program
#
# Why Debian's sources: Debian's emscripten ships a frozen ports cache (no -sUSE_SDL=2 and
# friends) and the machines reach no other source; so every library is built from the very
# source package (pinned version, Debian's patches applied) that the desktop build links.
# glm, nlohmann-json and CLI11 are header-only and copied from the system's headers into the
# prefix, as adding /usr/include would put glibc's headers before emscripten's own.
#
# Cache: OUT_DIR/src keeps the downloaded source packages (OUT_DIR/build holds a library's
# unpacked source and build tree while it builds); OUT_DIR/stamps keeps one stamp per
# library holding its name, version and a hash of its recipe below (and its dependencies'
# stamps). A second run does nothing; a changed recipe or version rebuilds that library and
# what builds on it. Each library's compiler output goes to OUT_DIR/logs/NAME.log; the
# terminal gets one line per library, and the log's tail on failure. Last, a smoke program
# (scripts/web/smoke_libs.cpp) links every library and runs under node; OUT_DIR/READY is
# written once it passed, and removed while anything is being rebuilt.
#
# .pc files: all libraries are static, so each .pc's private requirements are made public
# (Requires.private into Requires, Libs.private into Libs): a plain `pkg-config --libs`, and
# so CMake's pkg_check_modules, gives the whole link line.
set -euo pipefail

usage() { echo "usage: $0 OUT_DIR [--check]" >&2; exit 2; }
[ $# -ge 1 ] || usage
OUT=$(realpath -m "$1")
FORCE_CHECK=0
if [ "${2:-}" = "--check" ]; then FORCE_CHECK=1; fi
# At most 8 compile jobs: the machine is shared.
JOBS=${JOBS:-8}
if [ "$JOBS" -gt 8 ]; then JOBS=8; fi
HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

SRC=$OUT/src
LOGS=$OUT/logs
STAMPS=$OUT/stamps
WORK=$OUT/build
mkdir -p "$SRC" "$LOGS" "$STAMPS" "$WORK" "$OUT/include" "$OUT/lib/pkgconfig"
# One run at a time per prefix; a second waits for the first.
exec 9>"$OUT/.lock"
flock 9

# Optimised emscripten links run Debian's node modules (acorn, terser).
export NODE_PATH=/usr/share/nodejs
# emconfigure/emcmake hand pkg-config this path; plain pkg-config calls get the LIBDIR.
export EM_PKG_CONFIG_PATH=$OUT/lib/pkgconfig
export PKG_CONFIG_LIBDIR=$OUT/lib/pkgconfig
unset PKG_CONFIG_PATH
# -Oz, no -pthread: the page downloads every byte of the libraries' code, and none of them
# runs in the frame's hot path (text and art are drawn once into textures; the few bodies of
# the physics step cost the same either way); the browser build is single-threaded.
# Exceptions keep emscripten's default (thrown ones abort; catching is the game's link
# option), except in GoogleTest.
OPT="-Oz"
CMAKE_COMMON=(
  -G Ninja
  -DCMAKE_BUILD_TYPE=Release
  "-DCMAKE_C_FLAGS_RELEASE=$OPT -DNDEBUG"
  "-DCMAKE_CXX_FLAGS_RELEASE=$OPT -DNDEBUG"
  -DCMAKE_INSTALL_PREFIX="$OUT"
  -DCMAKE_INSTALL_LIBDIR=lib
  -DCMAKE_PREFIX_PATH="$OUT"
  -DCMAKE_FIND_ROOT_PATH="$OUT"
  -DBUILD_SHARED_LIBS=OFF
  -DCMAKE_POSITION_INDEPENDENT_CODE=OFF
)

# Each library: the source package and its pinned version (security updates that the
# archive no longer serves are left at the last version that resolves), its dependencies.
declare -A PKG VER DEPS
PKG[zlib]=zlib;               VER[zlib]=1:1.2.13.dfsg-1;          DEPS[zlib]=""
PKG[libpng]=libpng1.6;        VER[libpng]=1.6.39-2+deb12u5;       DEPS[libpng]="zlib"
PKG[freetype]=freetype;       VER[freetype]=2.12.1+dfsg-5+deb12u4; DEPS[freetype]=""
PKG[harfbuzz]=harfbuzz;       VER[harfbuzz]=6.0.0+dfsg-3;         DEPS[harfbuzz]="freetype"
PKG[fribidi]=fribidi;         VER[fribidi]=1.0.8-2.1;             DEPS[fribidi]=""
PKG[sdl2]=libsdl2;            VER[sdl2]=2.26.5+dfsg-1;            DEPS[sdl2]=""
PKG[sdl2_ttf]=libsdl2-ttf;    VER[sdl2_ttf]=2.20.1+dfsg-2;        DEPS[sdl2_ttf]="sdl2 freetype harfbuzz"
PKG[sdl2_image]=libsdl2-image; VER[sdl2_image]=2.6.3+dfsg-1;      DEPS[sdl2_image]="sdl2"
PKG[bullet]=bullet;           VER[bullet]=3.24+dfsg-2;            DEPS[bullet]=""
PKG[sqlite3]=sqlite3;         VER[sqlite3]=3.40.1-2+deb12u2;      DEPS[sqlite3]=""
PKG[googletest]=googletest;   VER[googletest]=1.12.1-0.2;         DEPS[googletest]=""
PKG[glu]=libglu;              VER[glu]=9.0.2-1.1;                 DEPS[glu]=""
ORDER=(zlib libpng freetype harfbuzz fribidi sdl2 sdl2_ttf sdl2_image bullet sqlite3 googletest glu)

# --- helpers -----------------------------------------------------------------------------

# Downloads the source package once into $SRC/dl and unpacks it (Debian's patches applied)
# into a fresh $WORK/NAME/src; prints that folder.
fetch() {
  local name=$1 dl=$SRC/dl
  local pkg=${PKG[$name]} ver=${VER[$name]}
  local dsc="$dl/${pkg}_${ver#*:}.dsc"
  mkdir -p "$dl"
  if [ ! -f "$dsc" ]; then
    (cd "$dl" && apt-get source -qq --download-only "$pkg=$ver") >>"$LOG" 2>&1 || {
      echo "web-libs: cannot download $pkg=$ver; run 'bash scripts/setup.sh web' (deb-src entries)," \
        "or pin a version that 'apt-cache showsrc $pkg' lists" >&2
      return 1
    }
  fi
  rm -rf "$WORK/$name"
  mkdir -p "$WORK/$name"
  dpkg-source --no-check -x "$dsc" "$WORK/$name/src" >>"$LOG" 2>&1
  echo "$WORK/$name/src"
}

# Runs a command with its output in the library's log.
run() { "$@" >>"$LOG" 2>&1; }

cmake_build() { # SRC_DIR BUILD_DIR [cmake options...]
  local s=$1 b=$2
  shift 2
  run emcmake cmake -S "$s" -B "$b" "${CMAKE_COMMON[@]}" "$@"
  run cmake --build "$b" -j "$JOBS"
  run cmake --install "$b"
}

write_pc() { # NAME DESCRIPTION VERSION REQUIRES LIBS CFLAGS
  cat >"$OUT/lib/pkgconfig/$1.pc" <<EOF
prefix=$OUT
libdir=\${prefix}/lib
includedir=\${prefix}/include

Name: $1
Description: $2
Version: $3
Requires: $4
Libs: $5
Cflags: $6
EOF
}

# Static libraries: private requirements become public (see the top of this file).
flatten_pc() {
  local f
  for f in "$@"; do
    python3 - "$f" <<'EOF'
import re, sys
path = sys.argv[1]
lines = open(path).read().splitlines()
def field(name):
    return ' '.join(m.group(1).strip() for m in (re.match(name + r':(.*)$', l) for l in lines) if m)
requires = ', '.join(x for x in (field('Requires'), field(r'Requires\.private')) if x)
libs = ' '.join(x for x in (field('Libs'), field(r'Libs\.private')) if x)
kept = [l for l in lines if not re.match(r'(Requires|Requires\.private|Libs|Libs\.private):', l)]
open(path, 'w').write('\n'.join(kept + ['Requires: ' + requires, 'Libs: ' + libs]) + '\n')
EOF
  done
}

# --- recipes: build_NAME SRC_DIR installs into $OUT ---------------------------------------

# zlib's CMake needs a Windows file that Debian's source drops: compile the library directly.
build_zlib() {
  local s=$1 b=$WORK/zlib/build f
  mkdir -p "$b"
  for f in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast \
    inflate inftrees trees uncompr zutil; do
    run emcc $OPT -DHAVE_UNISTD_H -DHAVE_STDARG_H -c "$s/$f.c" -o "$b/$f.o"
  done
  rm -f "$OUT/lib/libz.a"
  run emar rcs "$OUT/lib/libz.a" "$b"/*.o
  cp "$s/zlib.h" "$s/zconf.h" "$OUT/include/"
  local v
  v=$(sed -n 's/^#define ZLIB_VERSION "\(.*\)"/\1/p' "$s/zlib.h")
  write_pc zlib "zlib compression library" "$v" "" '-L${libdir} -lz' '-I${includedir}'
}

build_libpng() {
  local s=$1
  cmake_build "$s" "$WORK/libpng/build" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
    -DPNG_HARDWARE_OPTIMIZATIONS=OFF -DZLIB_INCLUDE_DIR="$OUT/include" \
    -DZLIB_LIBRARY="$OUT/lib/libz.a" -DSKIP_INSTALL_PROGRAMS=ON -DSKIP_INSTALL_EXECUTABLES=ON
  rm -rf "$OUT/bin" "$OUT/lib/libpng" "$OUT/share/man"
  flatten_pc "$OUT/lib/pkgconfig/libpng16.pc"
}

# The page opens only the font subsets of app/web/web_fonts.cmake: static TrueType (.ttf)
# and CFF (.otf) outlines without hinting instructions (subset_fonts.py drops them), embedded
# bitmaps, colour or variations. So FreeType keeps the drivers and options those need and
# leaves out every other font format (Type 1, CID, PFR, Type 42, Windows FNT, PCF, BDF, Mac
# resource forks, compressed files), the monochrome, SDF and SVG renderers, and the bytecode
# interpreter: an outline without instructions goes to the autohinter, as it did with the
# interpreter in. Neither zlib, PNG, bzip2, brotli (WOFF2) nor harfbuzz.
FT_MODULES="autofit_module_class tt_driver_class cff_driver_class psaux_module_class
  psnames_module_class pshinter_module_class sfnt_module_class ft_smooth_renderer_class"
FT_OPTIONS_OFF="FT_CONFIG_OPTION_USE_LZW FT_CONFIG_OPTION_USE_ZLIB FT_CONFIG_OPTION_MAC_FONTS
  FT_CONFIG_OPTION_GUESSING_EMBEDDED_RFORK FT_CONFIG_OPTION_INCREMENTAL FT_CONFIG_OPTION_SVG
  TT_CONFIG_OPTION_EMBEDDED_BITMAPS TT_CONFIG_OPTION_COLOR_LAYERS TT_CONFIG_OPTION_BDF
  TT_CONFIG_OPTION_BYTECODE_INTERPRETER TT_CONFIG_OPTION_SUBPIXEL_HINTING
  TT_CONFIG_OPTION_GX_VAR_SUPPORT"
build_freetype() {
  local s=$1 config=$1/include/freetype/config m o
  for m in $FT_MODULES; do
    case $m in
      *_driver_class) echo "FT_USE_MODULE( FT_Driver_ClassRec, $m )" ;;
      *_renderer_class) echo "FT_USE_MODULE( FT_Renderer_Class, $m )" ;;
      *) echo "FT_USE_MODULE( FT_Module_Class, $m )" ;;
    esac
  done >"$config/ftmodule.h"
  for o in $FT_OPTIONS_OFF; do
    grep -q "^#define $o\b" "$config/ftoption.h" || { echo "ftoption.h has no $o" >&2; return 1; }
    sed -i "s|^#define $o\b.*|/* #undef $o */|" "$config/ftoption.h"
  done
  cmake_build "$s" "$WORK/freetype/build" -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_BROTLI=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_PNG=ON
  flatten_pc "$OUT/lib/pkgconfig/freetype2.pc"
}

# With freetype; no glib, ICU, graphite or the subsetter. Single-threaded (HB_NO_MT): no
# pthread mutexes, and no -pthread in its .pc. HB_LEAN and HB_MINI (hb-config.hh) keep the
# OpenType shaper with every script's shaper and leave out what SDL2_ttf's FreeType-backed
# fonts never ask for: HarfBuzz's own CFF, bitmap and colour glyph reading, drawing,
# variations, vertical text, AAT (Apple) tables, the legacy kern table, shaping fallbacks for
# fonts without GSUB/GPOS (every font the page opens has both), buffer serialising and
# deprecated API.
build_harfbuzz() {
  local s=$1
  cmake_build "$s" "$WORK/harfbuzz/build" -DCMAKE_DISABLE_FIND_PACKAGE_Threads=ON \
    "-DCMAKE_CXX_FLAGS=-DHB_NO_MT -DHB_LEAN -DHB_MINI" -DHB_HAVE_FREETYPE=ON -DHB_HAVE_GLIB=OFF \
    -DHB_HAVE_ICU=OFF -DHB_HAVE_GRAPHITE2=OFF -DHB_BUILD_SUBSET=OFF -DHB_BUILD_UTILS=OFF \
    -DFREETYPE_INCLUDE_DIRS="$OUT/include/freetype2" -DFREETYPE_LIBRARY="$OUT/lib/libfreetype.a"
  flatten_pc "$OUT/lib/pkgconfig/harfbuzz.pc"
}

# FriBiDi's config.sub does not know emscripten: configure natively for its headers and
# tables, then compile lib/*.c with emcc.
build_fribidi() {
  local s=$1 b=$WORK/fribidi/build f
  (cd "$s" && run ./configure --disable-shared --enable-static --disable-docs --prefix="$OUT")
  run make -C "$s/gen.tab" -j "$JOBS"
  run make -C "$s/lib" -j "$JOBS" fribidi-unicode-version.h
  mkdir -p "$b"
  for f in "$s"/lib/*.c; do
    run emcc $OPT -DHAVE_CONFIG_H -DFRIBIDI_LIB_STATIC -I"$s" -I"$s/lib" -c "$f" \
      -o "$b/$(basename "$f" .c).o"
  done
  rm -f "$OUT/lib/libfribidi.a"
  run emar rcs "$OUT/lib/libfribidi.a" "$b"/*.o
  mkdir -p "$OUT/include/fribidi"
  cp "$s"/lib/fribidi*.h "$OUT/include/fribidi/"
  sed -e "s|^prefix=.*|prefix=$OUT|" "$s/fribidi.pc" >"$OUT/lib/pkgconfig/fribidi.pc"
  sed -i 's|^Cflags:.*|Cflags: -I${includedir}/fribidi -DFRIBIDI_LIB_STATIC|' "$OUT/lib/pkgconfig/fribidi.pc"
}

# Emscripten's video (WebGL through EGL/GLES2 names; WebGL 2 is the program's link option),
# touch, game controllers, filesystem; no threads (SDL's generic stubs) and no test library.
# Left out: SDL's audio (the game plays through OpenAL), haptic devices (a controller's
# rumble goes through the joystick), sensors, power, the 2D renderer (the game draws with
# GL), and with SDL_LEAN_AND_MEAN the specialised blitters, RLE and YUV: the surfaces that
# text and art are converted through once, when drawn into textures, take SDL's generic blit.
build_sdl2() {
  local s=$1
  cmake_build "$s" "$WORK/sdl2/build" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
    -DSDL2_DISABLE_SDL2MAIN=ON -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF -DSDL_AUDIO=OFF \
    -DSDL_HAPTIC=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF -DSDL_RENDER=OFF \
    -DCMAKE_C_FLAGS=-DSDL_LEAN_AND_MEAN=1
  rm -f "$OUT/bin/sdl2-config"
  flatten_pc "$OUT/lib/pkgconfig/sdl2.pc"
}

build_sdl2_ttf() {
  local s=$1
  cmake_build "$s" "$WORK/sdl2_ttf/build" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=ON \
    -DSDL2TTF_SAMPLES=OFF -DSDL2_DIR="$OUT/lib/cmake/SDL2" \
    -Dharfbuzz_INCLUDE_DIR="$OUT/include/harfbuzz" -Dharfbuzz_LIBRARY="$OUT/lib/libharfbuzz.a" \
    -DFREETYPE_INCLUDE_DIRS="$OUT/include/freetype2" -DFREETYPE_LIBRARY="$OUT/lib/libfreetype.a"
  # Its CMake writes a .pc for a shared build only.
  write_pc SDL2_ttf "TrueType fonts for SDL2" "${VER[sdl2_ttf]%%+*}" "sdl2, freetype2, harfbuzz" \
    '-L${libdir} -lSDL2_ttf' '-I${includedir}/SDL2'
}

# The built-in SVG loader (nanosvg) alone: the game's art is SVG, and nothing of the page
# loads another format (libpng stays for screenshots, which it writes itself).
build_sdl2_image() {
  local s=$1 fmt off=()
  for fmt in AVIF BMP GIF JPG JXL LBM PCX PNG PNM QOI TGA TIF WEBP XCF XPM XV; do
    off+=("-DSDL2IMAGE_$fmt=OFF")
  done
  cmake_build "$s" "$WORK/sdl2_image/build" "${off[@]}" -DSDL2IMAGE_SVG=ON \
    -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_VENDORED=OFF \
    -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF -DSDL2_DIR="$OUT/lib/cmake/SDL2"
  write_pc SDL2_image "Image loading for SDL2 (SVG)" "${VER[sdl2_image]%%+*}" "sdl2" \
    '-L${libdir} -lSDL2_image' '-I${includedir}/SDL2'
}

# Rigid bodies only: LinearMath, BulletCollision, BulletDynamics, in single precision as
# Debian's desktop package.
build_bullet() {
  local s=$1 b=$WORK/bullet/build d
  run emcmake cmake -S "$s" -B "$b" "${CMAKE_COMMON[@]}" -DBUILD_BULLET3=OFF \
    -DBUILD_EXTRAS=OFF -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF \
    -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF \
    -DUSE_DOUBLE_PRECISION=OFF -DUSE_GRAPHICAL_BENCHMARK=OFF -DINSTALL_LIBS=OFF
  run cmake --build "$b" -j "$JOBS" --target LinearMath BulletCollision BulletDynamics
  rm -rf "$OUT/include/bullet"
  mkdir -p "$OUT/include/bullet"
  cp "$s"/src/btBulletCollisionCommon.h "$s"/src/btBulletDynamicsCommon.h "$OUT/include/bullet/"
  for d in LinearMath BulletCollision BulletDynamics; do
    (cd "$s/src" && find "$d" -name '*.h' -exec cp --parents {} "$OUT/include/bullet/" \;)
    cp "$(find "$b" -name "lib$d.a" | head -1)" "$OUT/lib/"
  done
  write_pc bullet "Bullet rigid body physics (LinearMath, BulletCollision, BulletDynamics)" \
    "${VER[bullet]%%+*}" "" '-L${libdir} -lBulletDynamics -lBulletCollision -lLinearMath' \
    '-I${includedir}/bullet'
}

# Debian's source is SQLite's tree: its amalgamation (sqlite3.c, made with tclsh by a native
# configure) compiled as a plain static library, without threads or extension loading, and
# without what the game's stores never use, by options that work with the amalgamation
# (they leave the SQL grammar alone): deprecated and UTF-16 API, shared cache, JSON
# functions, sqlite3_complete, declared column types, tracing, sqlite3_get_table, memory
# statistics; double-quoted strings are identifiers only (DQS=0). The progress handler
# stays: the stores bound a slow step with it.
SQLITE_OPTIONS="-DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_OMIT_DEPRECATED
  -DSQLITE_OMIT_SHARED_CACHE -DSQLITE_OMIT_JSON -DSQLITE_OMIT_UTF16 -DSQLITE_OMIT_COMPLETE
  -DSQLITE_OMIT_DECLTYPE -DSQLITE_OMIT_TRACE -DSQLITE_OMIT_GET_TABLE
  -DSQLITE_DEFAULT_MEMSTATUS=0 -DSQLITE_DQS=0"
build_sqlite3() {
  local s=$1 b=$WORK/sqlite3/build
  mkdir -p "$b"
  (cd "$b" && run "$s/configure" --disable-tcl --disable-shared && run make sqlite3.c sqlite3.h)
  # shellcheck disable=SC2086
  run emcc $OPT $SQLITE_OPTIONS -c "$b/sqlite3.c" -o "$b/sqlite3.o"
  rm -f "$OUT/lib/libsqlite3.a"
  run emar rcs "$OUT/lib/libsqlite3.a" "$b/sqlite3.o"
  cp "$b/sqlite3.h" "$s/src/sqlite3ext.h" "$OUT/include/"
  write_pc sqlite3 "SQL database engine" "$(cat "$s/VERSION")" "" '-L${libdir} -lsqlite3' \
    '-I${includedir}'
}

# GoogleTest and GoogleMock for the unit tests under node; without threads, with exceptions
# so that a test's thrown exception is reported and EXPECT_THROW works.
build_googletest() {
  local s=$1
  cmake_build "$s" "$WORK/googletest/build" -DBUILD_GMOCK=ON -Dgtest_disable_pthreads=ON \
    -DCMAKE_CXX_FLAGS="-fexceptions"
  local f
  for f in gtest gtest_main gmock gmock_main; do
    flatten_pc "$OUT/lib/pkgconfig/$f.pc"
  done
}

# GLU's tessellator alone (src/libtess): the digits' faces are tessellated with it, as on
# the desktop. Emscripten has GLU's header but not the tessellator; nothing else of GLU is
# used. priorityq.c includes priorityq-heap.c itself.
build_glu() {
  local s=$1 b=$WORK/glu/build f
  mkdir -p "$b"
  for f in dict geom memalloc mesh normal priorityq render sweep tess tessmono; do
    run emcc $OPT -DNDEBUG -I"$s/include" -I"$s/src/include" -c "$s/src/libtess/$f.c" -o "$b/$f.o"
  done
  rm -f "$OUT/lib/libGLU.a"
  run emar rcs "$OUT/lib/libGLU.a" "$b"/*.o
  write_pc glu "GLU's polygon tessellator" "${VER[glu]%-*}" "" '-L${libdir} -lGLU' ''
}

# Header-only: the system's glm, nlohmann-json and CLI11, with .pc files and CMake packages.
# A CMake package config for the header-only PACKAGE: its target PACKAGE::PACKAGE gives the
# prefix's include folder.
write_interface_config() {
  local package=$1
  mkdir -p "$OUT/lib/cmake/$package"
  cat >"$OUT/lib/cmake/$package/${package}Config.cmake" <<EOF
if(NOT TARGET $package::$package)
  add_library($package::$package INTERFACE IMPORTED)
  set_target_properties($package::$package PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "$OUT/include")
endif()
set(${package}_FOUND TRUE)
EOF
}

build_headers() {
  rm -rf "$OUT/include/glm" "$OUT/include/nlohmann" "$OUT/include/CLI"
  cp -r /usr/include/glm /usr/include/nlohmann /usr/include/CLI "$OUT/include/"
  local name v
  for name in glm nlohmann_json; do
    v=$(sed -n 's/^Version: //p' "/usr/share/pkgconfig/$name.pc")
    write_pc "$name" "$name headers (header-only)" "$v" "" "" '-I${includedir}'
  done
  local package
  for package in glm nlohmann_json CLI11; do
    write_interface_config "$package"
  done
  cp /usr/share/cmake/CLI11/CLI11ConfigVersion.cmake "$OUT/lib/cmake/CLI11/"
  v=$(sed -n 's/^Version: //p' /usr/share/pkgconfig/nlohmann_json.pc)
  cat >"$OUT/lib/cmake/nlohmann_json/nlohmann_jsonConfigVersion.cmake" <<EOF
set(PACKAGE_VERSION "$v")
if(PACKAGE_FIND_VERSION VERSION_GREATER PACKAGE_VERSION OR NOT PACKAGE_FIND_VERSION_MAJOR EQUAL 3)
  set(PACKAGE_VERSION_COMPATIBLE FALSE)
else()
  set(PACKAGE_VERSION_COMPATIBLE TRUE)
endif()
EOF
}

# The smoke program: one call into every library, linked and run under node.
build_check() {
  local b=$WORK/check
  rm -rf "$b"
  mkdir -p "$b"
  local pcs="sdl2 SDL2_ttf SDL2_image harfbuzz freetype2 fribidi libpng16 zlib sqlite3 bullet"
  # shellcheck disable=SC2046
  run em++ -std=c++20 $OPT "$HERE/smoke_libs.cpp" -o "$b/smoke.js" \
    $(pkg-config --cflags --libs $pcs) -sALLOW_MEMORY_GROWTH=1 \
    --embed-file "$FONT@/font.ttf"
  run node --no-experimental-fetch "$b/smoke.js"
}
FONT=/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf

# --- driver ------------------------------------------------------------------------------

recipe_hash() { # NAME: its recipe, the shared helpers and its dependencies' stamps
  local name=$1 d
  {
    declare -f "build_$name" fetch run cmake_build write_pc flatten_pc
    declare -p CMAKE_COMMON OPT FT_MODULES FT_OPTIONS_OFF SQLITE_OPTIONS
    for d in ${DEPS[$name]:-}; do cat "$STAMPS/$d"; done
  } | sha256sum | cut -c1-16
}

fail() { # NAME
  echo "web-libs: $1 failed; the end of $LOG:" >&2
  tail -n 25 "$LOG" >&2
  exit 1
}

step() { # NAME VERSION BUILD-COMMAND...
  local name=$1 version=$2
  shift 2
  local key
  key="$name $version $(recipe_hash "$name")"
  if [ -f "$STAMPS/$name" ] && [ "$(cat "$STAMPS/$name")" = "$key" ]; then
    return 0
  fi
  rm -f "$OUT/READY" "$STAMPS/$name"
  LOG=$LOGS/$name.log
  : >"$LOG"
  local t0=$SECONDS rc
  # A subshell outside any `||`, so that errexit stops the recipe at its first failure.
  set +e
  (set -e; "$@")
  rc=$?
  set -e
  [ $rc -eq 0 ] || fail "$name"
  echo "$key" >"$STAMPS/$name"
  # The unpacked source and build tree go once installed (a failed one stays to look at).
  rm -rf "${WORK:?}/$name"
  if [ "$name" = check ]; then
    echo "web-libs: the smoke program linked every library and ran under node ($((SECONDS - t0)) s)"
  else
    echo "web-libs: $name $version built ($((SECONDS - t0)) s)"
  fi
}

# The archive serves libglu's upstream tarball but not Debian's diff.gz (a 1.0-format
# source), so apt-get source stops short: the tarball the .dsc names is unpacked once its
# SHA-256 matches the .dsc's. The tessellator's sources are upstream's.
fetch_glu() {
  local dl=$SRC/dl pkg=${PKG[glu]} ver=${VER[glu]}
  local dsc="$dl/${pkg}_${ver}.dsc" orig="$dl/${pkg}_${ver%-*}.orig.tar.gz" want
  mkdir -p "$dl"
  [ -f "$orig" ] || (cd "$dl" && apt-get source -qq --download-only "$pkg=$ver") >>"$LOG" 2>&1
  if [ ! -f "$dsc" ] || [ ! -f "$orig" ]; then
    echo "web-libs: cannot download $pkg=$ver; run 'bash scripts/setup.sh web' (deb-src entries)" >&2
    return 1
  fi
  want=$(awk '/^Checksums-Sha256:/ { on = 1; next } on && /orig\.tar/ { print $1; exit }' "$dsc")
  if [ "$(sha256sum "$orig" | cut -d' ' -f1)" != "$want" ]; then
    echo "web-libs: $orig is not the tarball $dsc names; delete it to download it again" >&2
    return 1
  fi
  rm -rf "$WORK/glu"
  mkdir -p "$WORK/glu/src"
  tar -xzf "$orig" -C "$WORK/glu/src" --strip-components=1
  echo "$WORK/glu/src"
}

# A library with a fetch_NAME of its own is fetched by it.
build_one() {
  local name=$1 dir
  if declare -F "fetch_$name" >/dev/null; then
    dir=$("fetch_$name") || return 1
  else
    dir=$(fetch "$name") || return 1
  fi
  "build_$name" "$dir"
}

for name in "${ORDER[@]}"; do
  step "$name" "${VER[$name]}" build_one "$name"
done
step headers "glm-$(dpkg-query -W -f='${Version}' libglm-dev)+json-$(dpkg-query -W -f='${Version}' nlohmann-json3-dev)+cli11-$(dpkg-query -W -f='${Version}' libcli11-dev)" build_headers

# The smoke program's stamp covers every library's stamp and its own source.
DEPS[check]="${ORDER[*]} headers"
if [ $FORCE_CHECK -eq 1 ]; then rm -f "$STAMPS/check"; fi
step check "$(sha256sum "$HERE/smoke_libs.cpp" | cut -c1-16)" build_check
touch "$OUT/READY"
