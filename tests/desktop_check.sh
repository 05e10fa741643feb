#!/usr/bin/env bash
# Installs the build into a folder of its own and checks what the desktop reads: the binary,
# the launcher entry (desktop-file-validate), the AppStream metainfo (appstreamcli, offline)
# and the icons, one PNG per hicolor size plus the scalable SVG.
# Usage: desktop_check.sh BUILD_DIR
set -euo pipefail

build=$1
prefix=$(mktemp -d "${TMPDIR:-/tmp}/numhop-install-$$-XXXX")
trap 'rm -rf "$prefix"' EXIT

fail() { echo "desktop_check: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null
share=$prefix/share
[ -x "$prefix/bin/numhop" ] || fail "no bin/numhop installed"
"$prefix/bin/numhop" --version >/dev/null || fail "the installed numhop does not run"

desktop=$share/applications/io.numhop.NumHop.desktop
metainfo=$share/metainfo/io.numhop.NumHop.metainfo.xml
[ -f "$desktop" ] || fail "no launcher entry at $desktop"
[ -f "$metainfo" ] || fail "no metainfo at $metainfo"
desktop-file-validate "$desktop" || fail "desktop-file-validate rejects $desktop"
appstreamcli validate --no-net "$metainfo" >/dev/null || {
  appstreamcli validate --no-net "$metainfo" >&2
  fail "appstreamcli rejects $metainfo"
}

for doc in LICENSE THIRD_PARTY_NOTICES.md; do
  [ -f "$share/doc/numhop/$doc" ] || fail "no $doc in share/doc/numhop"
done
grep -q '<project_license>MIT</project_license>' "$metainfo" || fail "the metainfo names no licence"

icon=$(sed -n 's/^Icon=//p' "$desktop")
[ -f "$share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "no scalable icon $icon.svg"
for size in 16 24 32 48 64 128 256 512; do
  png=$share/icons/hicolor/${size}x${size}/apps/$icon.png
  [ -f "$png" ] || fail "no ${size}x${size} icon"
  # The PNG header holds the width and height as big-endian words at bytes 16 and 20.
  read -r width height < <(od -An -tu1 -j16 -N8 "$png" |
    awk '{print $3*256+$4, $7*256+$8}')
  [ "$width" = "$size" ] && [ "$height" = "$size" ] ||
    fail "the ${size}x${size} icon is ${width}x${height}"
done
echo "desktop_check: binary, launcher entry, metainfo and icons installed and valid"
