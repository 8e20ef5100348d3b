"""The six pieces of music, each a seamless loop in the one key (1 = D).

The four times of day crossfade into each other as the day turns, and any of them may restart at any moment, so
each starts on its own material, with no introduction, and its last bar leads back into its first.
"""

import numpy as np

from . import band as players
from . import instruments, score
from .band import Band


def _hold(band, midis, beat, beats, gain, position=0.0, brightness=0.45):
    sound = players.reed(midis, band.at(beats), band.gen, brightness)
    band.mix.add(sound, band.at(beat), position, gain)


def _broken_chords(band, roots, pattern, player, position, gain, dynamics=None):
    """Each bar's root spread into a figure: `pattern` is (beat within the bar, steps along the key above the
    root, beats held)."""
    notes = []
    for bar, root in enumerate(roots):
        for beat, steps, beats in pattern:
            midi = score.step(root, steps)
            notes.append(score.Note(bar * band.bar_beats + beat, beats, midi))
    band.play(notes, player, position, gain, dynamics=dynamics)


def _drum(fundamental, ring, softness=0.004, thump=0.35):
    return lambda gen: instruments.drum(fundamental * gen.uniform(0.99, 1.01), ring * 2.5, gen, ring, softness, thump)


def _woodblock(gen):
    return instruments.wood(((1350, 1.0, 0.05), (3100, 0.3, 0.02)), 0.12, gen, hardness=0.4)


def morning(band):
    """Dawn over the stockade: a sparse bamboo flute over a quiet zither, with long rests between its phrases."""
    melody = band.tune(
        "5 - 6 1' | 6 - 5 - | 3 - - 0 | 0 0 0 0 |"
        "0 0 2 3 | 5 - 3 2 | 1 - - - | 0 0 0 0 |"
        "6, - 1 2 | 3 - 5 - | 6 - 5 3 | 2 - - 0 |"
        "0 0 3 5 | 2 - 1 6, | 1 - - - | 0 0 0 0",
        octave=1,
    )
    band.play(melody, players.flute, position=-0.25, gain=0.5)
    roots = score.chords("1 6, 5, 1 | 2 5, 1 1 | 6, 3 5, 2 | 6, 5, 1 1", octave=-1)
    pattern = ((0, 0, 1.5), (1.5, 2, 0.5), (2, 4, 1), (3, 5, 1))
    _broken_chords(band, roots, pattern, players.zither, position=0.3, gain=0.32)
    for bar in range(0, 16, 4):
        _hold(band, [50, 57], bar * 4, 16, gain=0.18, brightness=0.3)
    return band.finish(hall=2.4, wet=0.24)


def noon(band):
    """Midday work: a lute ostinato to haul and hammer by, a drum on the strong beats, a tune passed between the
    lute and the flute, and a bar of drums at the end that hands back to the top."""
    lead = band.tune(
        "5 - 6 5 3 - 2 3 | 5 - 1' 6 5 - - - | 6 - 1' 6 5 3 2 3 | 1 - 2 3 2 - - - |"
        "5 - 6 5 3 - 2 3 | 5 - 1' 6 5 - 3 5 | 6 1' 6 5 3 5 3 2 | 1 - - - 0 0 0 0 |"
        "0 0 0 0 0 0 0 0 | 0 0 0 0 0 0 0 0 | 0 0 0 0 0 0 0 0 | 0 0 0 0 0 0 0 0 |"
        "1' - 1' 2' 3' 2' 1' 6 | 5 - 6 1' 6 5 3 - | 2 3 5 3 2 1 6, 1 | 1 - - - 0 0 0 0 |"
        "0 0 0 0 0 0 0 0 | 0 0 0 0 0 0 0 0 | 0 0 0 0 0 0 0 0 | 0 0 0 0 0 0 0 0",
        unit=0.5,
        octave=1,
    )
    answer = band.tune(
        "0 0 0 0 0 0 0 0 | 0 0 0 0 0 0 0 0 | 0 0 0 0 0 0 0 0 | 0 0 0 0 0 0 0 0 |"
        "0 0 0 0 0 0 0 0 | 0 0 0 0 0 0 0 0 | 0 0 0 0 0 0 0 0 | 0 0 0 0 0 0 0 0 |"
        "1' - 1' 2' 1' 6 5 - | 6 - 6 1' 6 5 3 - | 5 6 5 3 2 3 5 6 | 5 - - - 0 0 0 0 |"
        "0 0 0 0 0 0 0 0 | 0 0 0 0 0 0 0 0 | 0 0 0 0 0 0 0 0 | 0 0 0 0 0 0 0 0 |"
        "3 - 5 - 6 - 5 - | 3 - 2 - 1 - - - | 0 0 0 0 0 0 0 0 | 0 0 0 0 0 0 0 0",
        unit=0.5,
        octave=1,
    )
    band.play(lead, players.lute, position=0.2, gain=0.55)
    band.play(answer, players.flute, position=-0.3, gain=0.42)
    roots = score.chords("1 1 6, 5, | 1 1 6, 1 | 1 6, 5, 5, | 1 6, 2 1 | 1 1 5, 5,", octave=-1)
    pattern = tuple((i * 0.5, steps, 0.5) for i, steps in enumerate((0, 2, 3, 2, 5, 3, 2, 3)))
    _broken_chords(band, roots, pattern, players.lute, position=-0.15, gain=0.26)
    bars = range(20)
    band.strike([b * 4 + s for b in bars for s in (0, 2)], _drum(78, 0.5), gain=0.5)
    band.strike([b * 4 + s for b in bars for s in (1, 3)], _woodblock, position=0.35, gain=0.16)
    band.strike([76 + s for s in (1.5, 2.5, 3.0, 3.5)], _drum(96, 0.35), gain=0.32)
    return band.finish(hall=1.8, wet=0.16)


def afternoon(band):
    """The slow warm hours: a low zither sings, the end-blown flute answers it, the mouth organ holds the chords."""
    melody = band.tune(
        "5 - 6 | 1' - 6 | 5 - - | 3 - 5 | 6 5 3 | 2 - - |"
        "3 - 5 | 6 - 1' | 2' - 1' | 6 - 5 | 3 - 2 | 3 - - |"
        "5 - 3 | 2 - 1 | 6, - 1 | 2 - 3 | 2 - 6, | 5, - - ",
    )
    counter = band.tune(
        "0 0 0 | 0 0 0 | 0 0 0 | 0 0 0 | 0 0 0 | 0 0 0 |"
        "1 - - | 2 - - | 3 - - | 1 - - | 6, - - | 5, - - |"
        "1 - - | 6, - - | 3, - - | 5, - - | 6, - 5, | 2, - - ",
        octave=1,
    )
    band.play(melody, players.zither, position=0.15, gain=0.6, ring=3.8, brightness=0.32, damping=0.28, body=0.5)
    band.play(counter, players.xiao, position=-0.35, gain=0.3)
    roots = score.chords("1 6, 5, 6, 2 5, | 1 2 5, 1 6, 3, | 1 5, 6, 2 5, 5,", octave=-1, bar_beats=3)
    _broken_chords(band, roots, ((0, 0, 1), (1, 3, 2)), players.zither, position=-0.1, gain=0.3)
    for phrase in range(6):
        root = roots[phrase * 3]
        _hold(band, [root, score.step(root, 3), score.step(root, 5)], phrase * 9, 9, gain=0.22)
    return band.finish(hall=2.6, wet=0.26)


def evening(band):
    """Dusk: a low zither alone with its slides and trembling notes, a muffled drum like a pulse, the open low
    strings left ringing against each other."""
    melody = band.tune(
        "6, - - - 0 0 1 2 | 3* - - - 2 1 6, - | 0 0 6, 1 2~ - 3 2 | 1 - 6,* - - - 0 0 |"
        "3~ - 5 3 2 - - - | 0 0 1 2 3* - 2 1 | 6, - - - 5, - 6,~ - | 0 0 0 0 0 0 0 0 |"
        "6~ - - 5 3 - 2 - | 3* - - 2 1 - 6, - | 2 - 1 6, 5,~ - 3, - | 6,* - - - 0 0 0 0",
        unit=0.5,
    )
    band.play(melody, players.zither, position=0.1, gain=0.62, ring=4.0, brightness=0.3, damping=0.32, body=0.55)
    roots = score.chords("6, 6, 3, 6, | 2, 3, 6, 5, | 6, 3, 2, 6,", octave=-1)
    _broken_chords(band, roots, ((0, 0, 2), (2.5, 1, 1.5)), players.zither, position=-0.2, gain=0.34)
    pulse = [b * 4 + s for b in range(12) for s in (0, 0.45)]
    band.strike(pulse, _drum(58, 0.6, softness=0.009, thump=0.2), gain=0.32)
    # High harmonics touched now and then on the open strings, like a bird far off.
    harmonics = band.tune(
        "0 0 0 0 | 0 0 0 3 | 0 0 0 0 | 0 0 2 0 | 0 0 0 0 | 0 0 0 6 | 0 0 0 0 | 0 0 3 0 | 0 0 0 0 | 0 0 0 2 | 0 0 0 0 |"
        "0 0 0 0",
        octave=1,
    )
    band.play(harmonics, players.zither, position=0.45, gain=0.12, ring=2.0, brightness=0.2, damping=0.1)
    return band.finish(hall=2.8, wet=0.27)


def report(band):
    """The night's reckoning: grave and broad, in the bright mode of the key so that it can also crown a victory.
    A deep drum opens each bar, the mouth organ holds low chords, the zither carries a slow line that the flute
    takes up, and a bell marks the turns."""
    melody = band.tune(
        "1 - - 2 | 3 - 5 - | 6 - 5 3 | 5 - - - | 6 - 1' - | 2' - 1' 6 | 5 - 3 2 | 3 - - - | 2 - 3 5 | 1 - - -",
    )
    band.play(melody, players.zither, position=0.2, gain=0.58, ring=4.5, brightness=0.45, damping=0.2, body=0.5)
    upper = [n for n in melody if n.beat >= 16]
    band.play(upper, players.flute, position=-0.3, gain=0.3, breath=0.12, vibrato=0.004)
    roots = score.chords("1 1 6, 5, 6, 2 5, 3 5, 1", octave=-2)
    for bar, root in enumerate(roots):
        _hold(band, [root, score.step(root, 3), score.step(root, 5)], bar * 4, 4, gain=0.3, brightness=0.25)
    band.strike([b * 4 for b in range(10)], _drum(52, 1.0, softness=0.01, thump=0.3), gain=0.62)
    band.strike([b * 4 + 3.5 for b in range(1, 10, 2)], _drum(60, 0.6, softness=0.01, thump=0.2), gain=0.28)
    for bar in (0, 4, 8):
        band.mix.add(instruments.bell(74, 5.0, band.gen), band.at(bar * 4), 0.35, 0.16)
    return band.finish(hall=3.0, wet=0.28)


def _rise_and_settle(beat, height=32.0, length=48.0):
    """The opening's loudness: from a quarter up to full over `height` beats, and down again by the loop's end."""
    if beat < height:
        return 0.25 + 0.75 * np.sin(np.pi / 2 * beat / height) ** 2
    return 0.25 + 0.75 * (0.5 + 0.5 * np.cos(np.pi * (beat - height) / (length - height)))


# The opening's drone, a bar at a time: it gathers notes as it rises, and sheds them as it settles.
OPENING_DRONE = (
    (38, 45), (38, 45), (38, 45, 50), (38, 45, 50), (38, 45, 50, 54), (38, 45, 50, 57),
    (38, 45, 50, 57), (38, 45, 52, 59), (38, 45, 50, 57), (38, 45, 50), (38, 45), (38, 45),
)
# How often the roll strikes (beats between strokes), by how far the piece has risen: (rise below, gap).
OPENING_ROLL = ((0.5, 1.0), (0.85, 0.5), (1.01, 0.25))


def opening(band):
    """The story's first pages: a solemn rise. A low drone and a drum roll swell for half a minute, the flute
    climbs through the key to its height, then everything settles back to the drone it rose from, so the piece
    can loop under pages that the player reads slowly."""
    swell = _rise_and_settle
    for bar, chord in enumerate(OPENING_DRONE):
        rise = swell(bar * 4 + 2)
        _hold(band, list(chord), bar * 4, 4, gain=0.36 * rise, brightness=0.2 + 0.3 * rise)
    roll, beat = [], 0.0
    while beat < band.beats:
        roll.append(beat)
        beat += next(gap for below, gap in OPENING_ROLL if swell(beat) < below)
    band.strike(roll, _drum(55, 0.7, softness=0.008, thump=0.25), gain=0.5, dynamics=swell)
    melody = band.tune(
        "0 0 0 0 | 0 0 0 0 | 0 0 5, 6, | 1 - 2 - | 3 - 5 - | 6 - 1' - | 2' - - 1' | 6 - 5 - |"
        "3 - - - | 2 - 1 - | 6, - - - | 0 0 0 0",
        octave=1,
    )
    band.play(melody, players.flute, position=-0.2, gain=0.5, dynamics=swell)
    band.play(melody, players.zither, position=0.3, gain=0.22, dynamics=swell)
    for bar in (0, 4, 6, 8):
        band.mix.add(instruments.bell(62, 5.0, band.gen), band.at(bar * 4), 0.3, 0.14 * swell(bar * 4))
    return band.finish(hall=3.0, wet=0.28)


# Each piece: how it is played, its tempo (beats a minute), its bars and the beats in a bar.
PIECES = {
    "BGM/bgm_morning": (morning, 80, 16, 4),
    "BGM/bgm_noon": (noon, 100, 20, 4),
    "BGM/bgm_afternoon": (afternoon, 66, 18, 3),
    "BGM/bgm_evening": (evening, 56, 12, 4),
    "BGM/bgm_report": (report, 52, 10, 4),
    "BGM/bgm_opening_cg": (opening, 60, 12, 4),
}


def play(name):
    """The piece, played round its loop and put in its hall, as (2, frames) floats."""
    composer, tempo, bars, beats_per_bar = PIECES[name]
    band = Band(name.split("/")[-1], tempo, bars, beats_per_bar)
    return composer(band)


def bar_seconds(name):
    _, tempo, _, beats_per_bar = PIECES[name]
    return 60.0 / tempo * beats_per_bar
