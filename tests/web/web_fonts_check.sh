#!/usr/bin/env bash
# The browser build's fonts cover every text the game shows: the Noto fonts are cut to
# numhop_texts' output in a folder of this run, and each character is looked up in the face
# the game draws its script with. A table that gains a character no shipped face has fails
# here, naming it. Skipped (77) without fontTools (python3-fonttools).
# Usage: tests/web/web_fonts_check.sh NUMHOP_TEXTS SUBSET_FONTS_PY
set -euo pipefail
texts_tool=$1
subset=$2

python=
for candidate in /usr/bin/python3 "$(command -v python3 || true)"; do
    if [ -x "$candidate" ] && "$candidate" -c 'import fontTools.subset' 2>/dev/null; then
        python=$candidate
        break
    fi
done
[ -n "$python" ] || { echo "fonts: no python3 with fontTools; skipped"; exit 77; }

work=$(mktemp -d "${TMPDIR:-/tmp}/numhop-web-fonts-$$-XXXX")
trap 'rm -rf "$work"' EXIT
"$texts_tool" >"$work/texts.tsv"
# Every language table is there, each with its ten texts.
languages=$(grep -v '^\*' "$work/texts.tsv" | cut -f1 | sort -u | wc -l)
[ "$languages" -eq 30 ] || { echo "fonts: numhop_texts listed $languages languages, not 30"; exit 1; }

"$python" "$subset" subset --texts "$work/texts.tsv" --out "$work/fonts"
for file in NotoSans-Regular.ttf NotoSans-Bold.ttf NotoSansArabic-Regular.ttf \
    NotoSansHebrew-Regular.ttf NotoSansThai-Regular.ttf NotoSansArmenian-Regular.ttf \
    NotoSansGeorgian-Regular.ttf NotoSansDevanagari-Regular.ttf NotoSansCJK-JP.otf \
    NotoSansCJK-KR.otf NotoSansCJK-SC.otf NotoSansCJK-TC.otf; do
    [ -s "$work/fonts/$file" ] || { echo "fonts: $file was not written"; exit 1; }
done
"$python" "$subset" check --texts "$work/texts.tsv" --fonts "$work/fonts"

# The check itself: a Japanese text with a rune (no Noto face here has one), and a Korean
# text whose syllable was cut away, must both be named.
printf 'ja\t次\xe1\x9a\xa0\n' >"$work/extra.tsv"
printf 'ko\t\xeb\xb7\x81\n' >>"$work/extra.tsv"  # 뷁, in no text of the game
if "$python" "$subset" check --texts "$work/extra.tsv" --fonts "$work/fonts" 2>"$work/err"; then
    echo "fonts: the check missed characters no font has"
    exit 1
fi
grep -q 'U+16A0' "$work/err" && grep -q 'U+BDC1' "$work/err" || { cat "$work/err"; exit 1; }
echo "fonts: every text of the $languages languages has its glyphs"
