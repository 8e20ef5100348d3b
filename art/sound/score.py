"""Tunes written as the stockade's musicians would write them: in numbered notation, in one key, 1 = D.

A tune is a line of tokens, each one `unit` of beats long:

    5 - 6 1' | 6 5 3 -      1 2 3 5 6 are the five notes of the key (do re mi sol la); 4 and 7 are not in it
    '  ,                    after a note: an octave up or down (twice for two)
    -                       holds the note (or the rest) before it one unit more
    0                       a rest of one unit
    _                       after a note: half as long (twice for a quarter)
    ~                       after a note: slide up into it from the note below
    *                       after a note: tremolo, the finger shaking the string for the note's length
    |                       a bar line, for the reader; every bar must hold the same number of beats

Everything the composer plays is one of these five pitch classes, so the pieces can crossfade into each other at
any moment without a clash.
"""

import re
from dataclasses import dataclass

KEY = 62  # 1 = D above middle C
DEGREES = {"1": 0, "2": 2, "3": 4, "5": 7, "6": 9}
SCALE = (0, 2, 4, 7, 9)
TOKEN = re.compile(r"^([0-9-])([',]*)(_*)([~*]*)$")


@dataclass
class Note:
    beat: float
    beats: float
    midi: int
    slide: bool = False
    tremolo: bool = False


def tune(text, unit=1.0, octave=0, bar=None):
    """The notes of a line of numbered notation; `bar`, when given, is the beats that each bar must hold."""
    notes, beat, held = [], 0.0, None
    for measure in text.split("|"):
        start = beat
        for token in measure.split():
            digit, marks, halves, ornament = _parse(token)
            length = unit / 2 ** len(halves)
            if digit == "-":
                if held is not None:
                    held.beats += length
            elif digit == "0":
                held = None
            else:
                shift = 12 * (octave + marks.count("'") - marks.count(","))
                held = Note(beat, length, KEY + DEGREES[digit] + shift, "~" in ornament, "*" in ornament)
                notes.append(held)
            beat += length
        if bar is not None and measure.strip() and abs(beat - start - bar) > 1e-9:
            raise ValueError(f"a bar of {beat - start} beats where {bar} belong: {measure.strip()}")
    return notes, beat


def _parse(token):
    match = TOKEN.match(token)
    if not match or match.group(1) not in "0-12356":
        raise ValueError(f"not a note of this key: {token}")
    return match.groups()


def step(midi, steps):
    """The note `steps` places along the key from `midi` (5 steps are an octave); `midi` must be in the key."""
    octave, pitch_class = divmod(midi - KEY, 12)
    index = SCALE.index(pitch_class) + steps
    return KEY + 12 * (octave + index // 5) + SCALE[index % 5]


def chords(text, octave=-1, bar_beats=4):
    """A line of bar roots in numbered notation (one token a bar) as the MIDI root of each bar."""
    notes, _ = tune(text, unit=bar_beats, octave=octave)
    return [n.midi for n in notes]
