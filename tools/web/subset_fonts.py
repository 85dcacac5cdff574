#!/usr/bin/python3
"""Cuts the game's bundled fonts for the web page down to what its texts need.

usage: subset_fonts.py [--split] OUT_DIR SOURCE_ROOT RESOURCES_DIR

Writes every face into OUT_DIR (the phone ships them all); with --split (the browser), those the
page ships into OUT_DIR/page and those it fetches when needed into OUT_DIR/on-demand.

The faces are the ones fontconfig picks on the desktop for the game's "Arial" and its fallbacks
(Debian's fonts-liberation, fonts-noto-cjk, fonts-thai-tlwg, fonts-dejavu-core). Each keeps its
script's whole small blocks (Latin, Cyrillic, Thai, kana, the 2,350 everyday Hangul syllables)
and, of the large Han set, the characters the game's texts and sources use. Glyph outlines,
hinting and the shaping tables stay, so text draws as on the desktop. Prints one line per face.

The four CJK faces are fetched by the page when their language is chosen; the page ships
instead a small face of just the CJK characters of the language names (texts 9-22), which
the language list shows in every language.
"""
import os
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

NOTO = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"
FACES = [
    # (output, source, face number in a collection, ranges kept whole)
    ("LiberationSans-Regular.ttf", "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf", None,
     [(0x20, 0x24F), (0x370, 0x3FF), (0x400, 0x52F), (0x1E00, 0x1EFF), (0x2000, 0x206F), (0x20A0, 0x20CF),
      (0x2100, 0x21FF)]),
    ("NotoSansCJK-KR.otf", NOTO, 1, [(0x20, 0x7E), (0x3000, 0x303F), (0x3130, 0x318F), (0xFF00, 0xFFEF)]),
    ("NotoSansCJK-JP.otf", NOTO, 0, [(0x20, 0x7E), (0x3000, 0x30FF), (0x31F0, 0x31FF), (0xFF00, 0xFFEF)]),
    ("NotoSansCJK-SC.otf", NOTO, 2, [(0x20, 0x7E), (0x3000, 0x303F), (0xFF00, 0xFFEF)]),
    ("NotoSansCJK-TC.otf", NOTO, 3, [(0x20, 0x7E), (0x3000, 0x303F), (0xFF00, 0xFFEF)]),
    ("Loma.ttf", "/usr/share/fonts/truetype/tlwg/Loma.ttf", None, [(0x20, 0x7E), (0xE00, 0xE7F)]),
    # Vietnamese, which Liberation Sans lacks, with the Latin letters a Vietnamese text mixes in
    # (the text service draws a label in one face that has all its letters); the symbols any
    # text of the game uses come with the texts' own characters.
    ("DejaVuSans.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", None,
     [(0x20, 0x7E), (0xA0, 0xFF), (0x102, 0x103), (0x110, 0x111), (0x128, 0x129), (0x168, 0x169), (0x1A0, 0x1A1),
      (0x1AF, 0x1B0), (0x300, 0x36F), (0x1EA0, 0x1EF9), (0x2000, 0x206F)]),
]

SOURCE_FOLDERS = ["app", "menus", "maze", "online", "editor", "progress", "host"]


def text_characters(source_root, resources):
    """Every character of the game's texts: the resource texts and the sources' literals."""
    chars = set()
    files = []
    for folder, _, names in os.walk(resources):
        files += [os.path.join(folder, n) for n in names
                  if n.endswith((".txt", ".json", ".plist")) and not n.startswith("Maze_")]
    for folder in SOURCE_FOLDERS:
        for base, _, names in os.walk(os.path.join(source_root, folder)):
            files += [os.path.join(base, n) for n in names if n.endswith((".cpp", ".h"))]
    for path in files:
        try:
            with open(path, encoding="utf-8") as f:
                chars.update(f.read())
        except (UnicodeDecodeError, OSError):
            continue  # binary resources
    return {ord(c) for c in chars if ord(c) >= 0x20}


LANGUAGE_NAME_TEXTS = range(9, 23)
NAMES_FACE = ("NotoSansCJK-Names.otf", NOTO, 1)


def is_cjk(cp):
    return (0x1100 <= cp <= 0x11FF or 0x3000 <= cp <= 0x30FF or 0x3130 <= cp <= 0x318F or 0xAC00 <= cp <= 0xD7A3
            or 0xFF00 <= cp <= 0xFFEF or is_han(cp))


def language_name_characters(resources):
    """The CJK characters of the language names, in any column."""
    out = set()
    with open(os.path.join(resources, "IMG", "Text_Data.txt"), encoding="utf-8") as f:
        for line in f:
            cells = [c for c in line.rstrip("\r\n").split("\t") if c]
            if cells and cells[0].isdigit() and int(cells[0]) in LANGUAGE_NAME_TEXTS:
                out.update(ord(c) for cell in cells[1:] for c in cell if is_cjk(ord(c)))
    return out


def is_han(cp):
    return 0x3400 <= cp <= 0x4DBF or 0x4E00 <= cp <= 0x9FFF or 0xF900 <= cp <= 0xFAFF or cp >= 0x20000


def han_by_column(resources):
    """The Han characters of each language column of the text table: a regional face draws its
    own language's texts (the text service picks it by the text), so it needs only those."""
    columns = {}
    path = os.path.join(resources, "IMG", "Text_Data.txt")
    with open(path, encoding="utf-8") as f:
        rows = [line.rstrip("\r\n").split("\t") for line in f]
    header = rows[1]
    for row in rows[2:]:
        for name, cell in zip(header, row):
            columns.setdefault(name, set()).update(ord(c) for c in cell if is_han(ord(c)))
    return columns


def everyday_hangul():
    """The Hangul syllables of KS X 1001, which cover everyday Korean."""
    out = set()
    for cp in range(0xAC00, 0xD7A4):
        try:
            if len(chr(cp).encode("euc_kr")) == 2:  # not one of the long make-up sequences
                out.add(cp)
        except UnicodeEncodeError:
            pass
    return out


def main():
    args = sys.argv[1:]
    split = bool(args) and args[0] == "--split"
    if split:
        args = args[1:]
    if len(args) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    out_dir, source_root, resources = args
    for sub in ("page", "on-demand") if split else ("",):
        os.makedirs(os.path.join(out_dir, sub), exist_ok=True)
    texts = text_characters(source_root, resources)
    columns = han_by_column(resources)
    table_han = set().union(*columns.values())
    # Han characters outside the table (terms, sources) go to every regional face.
    shared = {c for c in texts if not is_han(c)} | {c for c in texts if is_han(c) and c not in table_han}
    own = {"KR.otf": "Korean", "JP.otf": "Japanese", "SC.otf": "Simplified Chinese", "TC.otf": "Traditional Chinese"}
    names = NAMES_FACE + ([(0x20, 0x20)],)
    faces = FACES + [names]
    for name, source, number, ranges in faces:
        region = next((col for tail, col in own.items() if name.endswith(tail)), None)
        wanted = shared | columns.get(region, set()) if region else set(texts)
        for lo, hi in ranges:
            wanted.update(range(lo, hi + 1))
        if name.endswith("KR.otf"):
            wanted |= everyday_hangul()
        if name == NAMES_FACE[0]:
            wanted = language_name_characters(resources) | {0x20}
        font = TTFont(source, fontNumber=number if number is not None else -1, lazy=False)
        have = set(font.getBestCmap())
        keep = sorted(wanted & have)
        options = subset.Options()
        options.layout_features = ["*"]
        options.name_IDs = ["*"]
        options.name_languages = ["*"]
        options.hinting = True
        options.notdef_outline = True
        options.glyph_names = False
        subsetter = subset.Subsetter(options)
        subsetter.populate(unicodes=keep)
        subsetter.subset(font)
        on_demand = region is not None
        path = os.path.join(out_dir, ("on-demand" if on_demand else "page") if split else "", name)
        font.save(path + ".tmp")
        os.replace(path + ".tmp", path)
        print(f"{name}: {len(keep)} characters, {os.path.getsize(path) // 1024} KiB"
              f"{' (fetched when its language is chosen)' if on_demand and split else ''}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
