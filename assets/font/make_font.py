#!/usr/bin/env python3
"""Makes one of the quiz's own typefaces in Font/ from a font of the system.

The family is renamed so that the program finds it by its own face name and
so that a modified copy does not carry the source's reserved name, as the
SIL Open Font License 1.1 of both sources asks:

- MText from Andika Bold for titles, buttons and the yes/no lists, used as
  the regular weight of its family (--as-regular), its lines narrowed as
  MRead's (--narrow-lines).
- MRead from Andika Bold, its bold weight, a face made for learning to read whose Cyrillic
  letters keep their print forms, for the texts a child reads. Its line
  metrics leave room for stacked accents of scripts the quiz does not show
  (1.6 em a line); they are narrowed to the tallest and deepest glyph of the
  Latin and Cyrillic letters, digits and punctuation, so that two lines of a
  question take the room they take in a common sans face.
"""
import sys

from fontTools.ttLib import TTFont

# Characters whose glyphs bound the narrowed lines.
TEXT_CHARACTERS = [chr(c) for c in range(0x20, 0x7F)] + [chr(c) for c in range(0x400, 0x460)] + list("«»—–…„“”№")


def rename(font: TTFont, family: str) -> None:
    names = font["name"]
    source = names.getDebugName(4) or "the source"
    for record in names.names:
        if record.nameID in (1, 16):  # family, typographic family
            record.string = family
        elif record.nameID in (4, 6):  # full name, PostScript name
            record.string = family
        elif record.nameID == 3:  # unique identifier
            record.string = f"{family} (from {source})"
    # Remove typographic names so that only the renamed family is reported.
    names.names = [r for r in names.names if r.nameID not in (16, 17)]


def make_regular(font: TTFont) -> None:
    for record in font["name"].names:
        if record.nameID == 2:  # subfamily
            record.string = "Regular"
    font["OS/2"].usWeightClass = 400
    font["OS/2"].fsSelection = (font["OS/2"].fsSelection & ~0b100001) | 0b1000000
    font["head"].macStyle = 0


def narrow_lines(font: TTFont) -> None:
    cmap = font.getBestCmap()
    glyphs = font.getGlyphSet()
    glyf = font["glyf"]
    top, bottom = 0, 0
    for ch in TEXT_CHARACTERS:
        name = cmap.get(ord(ch))
        if name is None or name not in glyphs:
            continue
        glyph = glyf[name]
        glyph.recalcBounds(glyf)
        if glyph.numberOfContours == 0:
            continue
        top, bottom = max(top, glyph.yMax), min(bottom, glyph.yMin)
    hhea, os2 = font["hhea"], font["OS/2"]
    hhea.ascent, hhea.descent, hhea.lineGap = top, bottom, 0
    os2.sTypoAscender, os2.sTypoDescender, os2.sTypoLineGap = top, bottom, 0
    os2.usWinAscent, os2.usWinDescent = top, -bottom


def main() -> int:
    options = {"--as-regular", "--narrow-lines"}
    args = [a for a in sys.argv[1:] if a not in options]
    chosen = set(sys.argv[1:]) & options
    if len(args) != 3:
        print("usage: make_font.py [--as-regular] [--narrow-lines] SOURCE.ttf OUTPUT.TTF FAMILY", file=sys.stderr)
        return 2
    source, output, family = args
    font = TTFont(source)
    rename(font, family)
    if "--as-regular" in chosen:
        make_regular(font)
    if "--narrow-lines" in chosen:
        narrow_lines(font)
    font.save(output)
    return 0


if __name__ == "__main__":
    sys.exit(main())
