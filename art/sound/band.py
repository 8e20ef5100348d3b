"""The players: they read a tune and lay its notes into a looping mix, each with a small human unevenness."""

import numpy as np

from . import dsp, instruments, score


class Band:
    """One piece being played: its tempo, its length in beats, its mix on a ring, and its own random draws."""

    def __init__(self, name, tempo, bars, beats_per_bar):
        self.name = name
        self.beat_seconds = 60.0 / tempo
        self.bar_beats = beats_per_bar
        self.beats = bars * beats_per_bar
        self.mix = dsp.Mix(self.beats * self.beat_seconds, looping=True)
        self.gen = dsp.rng(name)

    def tune(self, text, unit=1.0, octave=0):
        """The notes of one part, in numbered notation; the part must fill every bar and the whole piece."""
        notes, beats = score.tune(text, unit, octave, bar=self.bar_beats)
        if abs(beats - self.beats) > 1e-9:
            raise ValueError(f"{self.name}: a part of {beats} beats in a piece of {self.beats}")
        return notes

    def at(self, beat):
        return beat * self.beat_seconds

    def play(self, notes, player, position=0.0, gain=1.0, swing=0.008, dynamics=None, **style):
        """Every note through `player(note, seconds, gen, **style)`; `dynamics(beat)` shapes the loudness."""
        for note in notes:
            sound = player(note, note.beats * self.beat_seconds, self.gen, **style)
            level = gain * self.gen.uniform(0.9, 1.05) * (dynamics(note.beat) if dynamics else 1.0)
            self.mix.add(sound, self.at(note.beat) + self.gen.normal(0, swing), position, level)

    def strike(self, beats, sound_of, position=0.0, gain=1.0, swing=0.004, dynamics=None):
        """Unpitched strokes at the given beats; `sound_of(gen)` makes each stroke afresh."""
        for beat in beats:
            level = gain * self.gen.uniform(0.85, 1.05) * (dynamics(beat) if dynamics else 1.0)
            self.mix.add(sound_of(self.gen), self.at(beat) + self.gen.normal(0, swing), position, level)

    def finish(self, hall=2.2, wet=0.2):
        dsp.reverb(self.mix, hall, wet, self.name + "/hall")
        return self.mix.audio


def zither(note, seconds, gen, ring=3.2, brightness=0.55, damping=0.25, body=0.35):
    """A zither string: it rings on past the written length, as open strings do. A slide bends up from the note
    below; a tremolo is the string plucked again and again, the hand tiring towards the end."""
    sound_seconds = max(seconds, 0.3) + ring * 0.6
    if note.tremolo:
        out = np.zeros(dsp.frames(sound_seconds))
        strokes = np.arange(0, max(seconds - 0.05, 0.1), 0.085)
        for i, start in enumerate(strokes):
            level = 0.55 + 0.35 * np.cos(np.pi * i / len(strokes)) ** 2
            one = instruments.pluck(note.midi, sound_seconds - start, gen, ring, brightness * 0.8, damping, body=body)
            out[dsp.frames(start) :][: len(one)] += one[: len(out) - dsp.frames(start)] * level
        return out / np.max(np.abs(out))
    bend = None
    if note.slide:
        count = dsp.frames(sound_seconds)
        rise = np.clip(dsp.times(count) / 0.14, 0, 1)
        bend = 2 ** (-2 / 12 * (1 - rise * rise * (3 - 2 * rise)))
    return instruments.pluck(note.midi, sound_seconds, gen, ring, brightness, damping, body=body, bend=bend)


def lute(note, seconds, gen):
    """The short bright lute of the work songs: plucked near the bridge, stopped soon."""
    return zither(note, seconds * 0.6, gen, ring=1.1, brightness=0.7, damping=0.42, body=0.25)


def flute(note, seconds, gen, breath=0.14, vibrato=0.006):
    return instruments.flute(note.midi, seconds + 0.06, gen, breath, vibrato, slide=-2.0 if note.slide else 0.0)


def xiao(note, seconds, gen):
    """The end-blown flute: lower, softer, more air than tone."""
    return instruments.flute(note.midi, seconds + 0.1, gen, breath=0.2, vibrato=0.004, attack=0.12, release=0.3)


def reed(chord_notes, seconds, gen, brightness=0.45):
    return instruments.reed(chord_notes, seconds + 0.5, gen, attack=min(0.8, seconds / 3), brightness=brightness)
