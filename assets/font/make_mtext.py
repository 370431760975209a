#!/usr/bin/env python3
"""Makes the quiz's own typeface, Font/MText.TTF, from a font of the system.

The family is renamed to "MText" so that the program finds it by that face
name; glyphs and metrics stay as they are. The source is Comfortaa Bold
(SIL Open Font License 1.1), a rounded face with Cyrillic that children read
easily; renaming a modified copy is what the licence asks for.
"""
import sys

from fontTools.ttLib import TTFont

FAMILY = "MText"


def main() -> int:
    if len(sys.argv) != 3:
        print("usage: make_mtext.py SOURCE.ttf OUTPUT.TTF", file=sys.stderr)
        return 2
    source, output = sys.argv[1], sys.argv[2]
    font = TTFont(source)
    names = font["name"]
    for record in names.names:
        if record.nameID in (1, 16):  # family, typographic family
            record.string = FAMILY
        elif record.nameID in (2, 17):  # subfamily
            record.string = "Regular"
        elif record.nameID == 4:  # full name
            record.string = FAMILY
        elif record.nameID == 6:  # PostScript name
            record.string = FAMILY
        elif record.nameID == 3:  # unique identifier
            record.string = FAMILY + " (from Comfortaa Bold)"
    # Remove typographic names so that only the renamed family is reported.
    names.names = [r for r in names.names if r.nameID not in (16, 17)]
    # The face is used as the regular weight of its family.
    font["OS/2"].usWeightClass = 400
    font["OS/2"].fsSelection = (font["OS/2"].fsSelection & ~0b100001) | 0b1000000
    font["head"].macStyle = 0
    font.save(output)
    return 0


if __name__ == "__main__":
    sys.exit(main())
