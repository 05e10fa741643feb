#!/usr/bin/env bash
# Fails when a file includes a header its layer may not use (README, Layout). The build can't
# catch all of these: every target includes from the source root, and Debian's library headers
# lie on the compiler's own path.
# Usage: tests/layers_check.sh [SOURCE_ROOT]
set -uo pipefail
cd "${1:-$(dirname "$0")/..}" || exit 2

# The headers of SDL, OpenGL (libepoxy, GLU), OpenAL, Bullet, FreeType, HarfBuzz, FriBiDi,
# fontconfig and libpng; SQLite's apart, since tests may read a save with it.
LIBRARIES='SDL[^/]*\.h|SDL2/|GL/|epoxy/|AL/|al\.h|alc\.h|btBullet|bullet/|Bullet|LinearMath/|ft2build\.h|freetype|hb\.h|hb-|harfbuzz/|fribidi|fontconfig/|png\.h|pngconf\.h|libpng'
SQLITE='sqlite3'
status=0

# forbid FOLDER PATTERN WHY [EXCEPT]: no file under FOLDER (but not under EXCEPT) includes a
# header matching PATTERN.
forbid() {
    local folder=$1 pattern=$2 why=$3 except=${4:-}
    [ -d "$folder" ] || return 0
    local hits
    hits=$(grep -rnE --include='*.h' --include='*.hpp' --include='*.c' --include='*.cpp' \
        "^[[:space:]]*#[[:space:]]*include[[:space:]]*[<\"]($pattern)" "$folder")
    [ -n "$except" ] && hits=$(grep -vE "^($except)" <<<"$hits")
    [ -z "$hits" ] && return 0
    while IFS= read -r hit; do
        echo "layers: ${hit%%:#*}: ${hit#*:*:}; $why"
    done <<<"$hits"
    status=1
}

forbid engine 'game/|app/|platform/' "the engine knows nothing of the game, the program or the platform packages"
forbid engine 'engine/backends/' "the engine reaches its backends through its own interfaces only" 'engine/backends/'
forbid platform 'game/|app/|engine/backends/' "the platform stand-ins know nothing of the game, the program or the backends"
forbid game 'app/|engine/backends/' "the game knows nothing of the program or the backends"

# The libraries' headers belong to engine/backends, its tests and the benchmarks; any test may
# read a save with SQLite, as another program would.
only_backends="only engine/backends includes the libraries' headers"
forbid engine "$LIBRARIES|$SQLITE" "$only_backends" 'engine/backends/'
forbid platform "$LIBRARIES|$SQLITE" "$only_backends"
forbid game "$LIBRARIES|$SQLITE" "$only_backends"
forbid app "$LIBRARIES|$SQLITE" "$only_backends"
forbid tests "$LIBRARIES" "$only_backends (and its tests)" 'tests/engine/backends/'

exit $status
