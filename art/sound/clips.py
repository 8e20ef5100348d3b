"""Every clip by its resource name, made and brought to its level.

The six pieces are set to one loudness, since the game crossfades between them at its own volumes; the short
sounds are set by their peaks, each as loud as its use asks (the typing voice and the stacking danger drum the
softest).
"""

import numpy as np

from . import cues, dsp, loudness, pieces

MUSIC_LUFS = -18.0
MUSIC_CEILING = 10 ** (-1.0 / 20)

# Peak of each short sound, in dB below full scale.
PEAKS_DB = {
    "ui_click": -4.0,
    "ui_gain": -3.0,
    "ui_loss": -3.0,
    "time_shift": -3.0,
    "ui_danger": -6.0,
}
VOICE_PEAK_DB = -6.0


def names():
    return list(pieces.PIECES) + list(cues.CUES)


def is_loop(name):
    return name in pieces.PIECES


def make(name):
    """The finished clip as (channels, frames) floats in -1..1."""
    gen = dsp.rng(name)
    if is_loop(name):
        audio = pieces.play(name)
        gain = 10 ** ((MUSIC_LUFS - loudness.integrated(audio, looping=True)) / 20)
        return dsp.soft_limit(audio * gain, MUSIC_CEILING)
    audio = cues.CUES[name](gen)
    peak_db = PEAKS_DB.get(name, VOICE_PEAK_DB)
    return audio / np.max(np.abs(audio)) * 10 ** (peak_db / 20)
