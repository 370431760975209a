#!/usr/bin/env python3
# The silences in a capture of speech, 16-bit mono little-endian samples at
# RATE a second, against what was said (the parts joined by " | "): the
# voice pauses at each sentence's end inside a part, and the quiz adds a
# pause between parts, so there are at least as many silences of MIN seconds
# as the two together. Prints the sound's length and each silence ("gap
# START LENGTH"); exits 1 when there are fewer.
# Usage: speech_gaps.py FILE RATE MIN SAID
import array
import re
import sys

path, rate, least, said = sys.argv[1], int(sys.argv[2]), float(sys.argv[3]), sys.argv[4]
samples = array.array("h")
with open(path, "rb") as f:
    samples.frombytes(f.read())
if sys.byteorder != "little":
    samples.byteswap()
frame = rate // 100  # 10 ms
loud = [max((abs(s) for s in samples[i:i + frame]), default=0) > 300 for i in range(0, len(samples), frame)]
sounds = [i for i, on in enumerate(loud) if on]
gaps = [(a + 1, b - a - 1) for a, b in zip(sounds, sounds[1:]) if (b - a - 1) / 100 >= least]
parts = said.split(" | ")
inside = sum(len(re.findall(r"[.!?…][»\")]*\s+\S", part)) for part in parts)
print(f"{len(samples) / rate:.2f} s of sound; {len(parts)} parts, {inside} sentence ends inside them; "
      + " ".join(f"gap {start / 100:.2f} {length / 100:.2f}" for start, length in gaps))
if len(gaps) < inside + len(parts) - 1:
    print(f"only {len(gaps)} pauses: {inside} inside the parts and {len(parts) - 1} between them were wanted")
    sys.exit(1)
