#!/usr/bin/env python3
"""The browser build's fonts: Debian's Noto fonts cut down to the characters the game shows.

    subset_fonts.py subset --texts texts.tsv --out DIR   writes the fonts the game's web font
                                                         table opens, under their file names
    subset_fonts.py check --texts texts.tsv --fonts DIR  exits 1, naming each character, when
                                                         a text has one that the face the game
                                                         would draw it with lacks

texts.tsv is numhop_texts' output: one text a line, "language code<TAB>text"; "*" stands for
texts in no language (numbers, signs, ASCII). Needs fontTools (Debian: python3-fonttools).
"""
import argparse
import concurrent.futures
import os
import sys

from fontTools import subset, unicodedata
from fontTools.ttLib import TTCollection, TTFont

NOTO_DIR = "/usr/share/fonts/truetype/noto"
CJK_COLLECTION = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"

# File written: (source file in NOTO_DIR, or the CJK collection's family name).
CORE_FONTS = {
    "NotoSans-Regular.ttf": "NotoSans-Regular.ttf",
    "NotoSans-Bold.ttf": "NotoSans-Bold.ttf",
    "NotoSansArabic-Regular.ttf": "NotoSansArabic-Regular.ttf",
    "NotoSansHebrew-Regular.ttf": "NotoSansHebrew-Regular.ttf",
    "NotoSansThai-Regular.ttf": "NotoSansThai-Regular.ttf",
    "NotoSansArmenian-Regular.ttf": "NotoSansArmenian-Regular.ttf",
    "NotoSansGeorgian-Regular.ttf": "NotoSansGeorgian-Regular.ttf",
    "NotoSansDevanagari-Regular.ttf": "NotoSansDevanagari-Regular.ttf",
}
CJK_FONTS = {
    "NotoSansCJK-JP.otf": "Noto Sans CJK JP",
    "NotoSansCJK-KR.otf": "Noto Sans CJK KR",
    "NotoSansCJK-SC.otf": "Noto Sans CJK SC",
    "NotoSansCJK-TC.otf": "Noto Sans CJK TC",
}

# The game's font table (engine/backends/font_table.cpp): the file that draws each script.
COMMON_FONT = "NotoSans-Regular.ttf"
SCRIPT_FONTS = {
    "Zyyy": COMMON_FONT, "Latn": COMMON_FONT, "Grek": COMMON_FONT, "Cyrl": COMMON_FONT,
    "Arab": "NotoSansArabic-Regular.ttf", "Hebr": "NotoSansHebrew-Regular.ttf",
    "Thai": "NotoSansThai-Regular.ttf", "Armn": "NotoSansArmenian-Regular.ttf",
    "Geor": "NotoSansGeorgian-Regular.ttf", "Deva": "NotoSansDevanagari-Regular.ttf",
}
CJK_SCRIPTS = {"Hani", "Hira", "Kana", "Bopo", "Hang"}
# Characters with no script of their own take the script of the letters around them.
NEUTRAL_SCRIPTS = {"Zyyy", "Zinh", "Zzzz"}


def read_texts(path):
    texts = []
    with open(path, encoding="utf-8") as lines:
        for line in lines:
            line = line.rstrip("\n")
            if not line:
                continue
            code, _, text = line.partition("\t")
            texts.append((code, text))
    return texts


def subset_options():
    options = subset.Options()
    # HarfBuzz shapes Arabic, Devanagari and Thai through these tables' features.
    options.layout_features = ["*"]
    options.notdef_outline = True
    options.hinting = False
    return options


def write_subset(font, characters, out_path):
    cutter = subset.Subsetter(options=subset_options())
    cutter.populate(unicodes=characters)
    cutter.subset(font)
    font.save(out_path)


def subset_one(job):
    name, source, family, characters, out_dir = job
    if family is None:
        font = TTFont(source)
    else:
        faces = {f["name"].getDebugName(1): f for f in TTCollection(source, lazy=True).fonts}
        if family not in faces:
            return f"subset_fonts: {source} has no face {family}; reinstall fonts-noto-cjk"
        font = faces[family]
    write_subset(font, characters, os.path.join(out_dir, name))
    return None


def subset_fonts(texts, out_dir, noto_dir, cjk_collection):
    characters = sorted({ord(c) for _, text in texts for c in text})
    os.makedirs(out_dir, exist_ok=True)
    jobs = [(name, os.path.join(noto_dir, source), None, characters, out_dir)
            for name, source in CORE_FONTS.items()]
    jobs += [(name, cjk_collection, family, characters, out_dir)
             for name, family in CJK_FONTS.items()]
    # A CJK face takes most of a second to cut; the faces are cut side by side.
    with concurrent.futures.ProcessPoolExecutor(max_workers=4) as pool:
        errors = [error for error in pool.map(subset_one, jobs) if error]
    if errors:
        sys.exit(errors[0])


def cjk_font(language, script):
    """engine::CjkFamily's region, as a file; Hong Kong's face is drawn by the TC file."""
    parts = language.lower().replace("-", "_").split("_")
    if parts[0] == "ja":
        region = "JP"
    elif parts[0] == "ko":
        region = "KR"
    elif parts[0] == "zh":
        region = "TC" if {"hant", "tw", "hk", "mo"} & set(parts[1:]) else "SC"
    else:
        region = {"Hira": "JP", "Kana": "JP", "Hang": "KR", "Bopo": "TC"}.get(script, "SC")
    return f"NotoSansCJK-{region}.otf"


def run_scripts(text):
    """The script of the run each character falls in, as engine::SplitRuns splits a line."""
    scripts = [unicodedata.script(c) for c in text]
    result = []
    current = None
    for script in scripts:
        if script not in NEUTRAL_SCRIPTS:
            current = script
        result.append(current)
    # Neutral characters before the first letter take that letter's script.
    first = next((s for s in scripts if s not in NEUTRAL_SCRIPTS), "Zyyy")
    return [s if s is not None else first for s in result]


def face_for(language, script):
    if script in CJK_SCRIPTS:
        return cjk_font(language, script)
    return SCRIPT_FONTS.get(script)


def missing_characters(texts, fonts_dir):
    cmaps = {}

    def has(name, character):
        if name not in cmaps:
            path = os.path.join(fonts_dir, name)
            cmaps[name] = TTFont(path)["cmap"].getBestCmap() if os.path.exists(path) else {}
        return ord(character) in cmaps[name]

    missing = []
    for language, text in texts:
        language = "" if language == "*" else language
        for character, script in zip(text, run_scripts(text)):
            face = face_for(language, script)
            # The text layer draws what a run's face lacks with the common face.
            if (face and has(face, character)) or has(COMMON_FONT, character):
                continue
            missing.append((language or "*", character, text))
    return missing


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("action", choices=["subset", "check"])
    parser.add_argument("--texts", required=True)
    parser.add_argument("--out", help="subset: the folder to write")
    parser.add_argument("--fonts", help="check: the folder of the fonts")
    parser.add_argument("--noto-dir", default=NOTO_DIR)
    parser.add_argument("--cjk", default=CJK_COLLECTION)
    args = parser.parse_args()
    texts = read_texts(args.texts)
    if args.action == "subset":
        subset_fonts(texts, args.out, args.noto_dir, args.cjk)
        return 0
    missing = missing_characters(texts, args.fonts)
    for language, character, text in missing:
        print(f"fonts: {language}: U+{ord(character):04X} {character!r} of {text!r} "
              "has no glyph in its face", file=sys.stderr)
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main())
