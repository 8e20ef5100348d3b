"""The short sounds: what a button, a gain, a loss, the turn of the watch and a danger sound like, and the wordless
syllables that stand in for speech while text is revealed.

The game plays these with a pitch of its own (a voice's pitch per speaker, a darker hit as the crisis deepens),
so every voice here is made at one and the same pitch, and nothing bakes a speaker's pitch in.
"""

import numpy as np
from scipy import signal

from . import band as players
from . import dsp, instruments, score
from .dsp import frames, times


def _mono(sound, hall=0.0, wet=0.0, name=""):
    """A one-channel clip; with a `hall`, in a small room whose tail is then cut where it dies away."""
    if not hall:
        return sound[np.newaxis, :]
    mix = dsp.Mix(len(sound) / dsp.RATE, looping=False)
    mix.add(sound, 0.0, 0.0)
    dsp.reverb(mix, hall, wet, name + "/room")
    return dsp.trim_tail(mix.audio)[:1] * np.sqrt(2)


def click(gen):
    """A dry tick of a hard wooden peg: high modes that die within a few hundredths of a second."""
    modes = ((2150, 1.0, 0.022), (3420, 0.55, 0.014), (5230, 0.25, 0.009), (1240, 0.2, 0.03))
    return _mono(instruments.wood(modes, 0.068, gen, hardness=0.6))


def gain_note(gen):
    """One bright zither note on the key's home, let ring in a small room."""
    note = score.Note(0, 0.5, score.KEY + 12)
    return _mono(players.zither(note, 0.5, gen, ring=1.6, brightness=0.6), 0.9, 0.12, "ui_gain")


def loss_note(gen):
    """One zither note that the left hand presses down a step and a half as it rings: a falling sigh."""
    seconds = 1.3
    count = frames(seconds)
    fall = np.clip((times(count) - 0.12) / 0.35, 0, 1)
    bend = 2 ** (-3 / 12 * fall * fall * (3 - 2 * fall))
    sound = instruments.pluck(score.KEY + 7, seconds, gen, ring=1.5, brightness=0.5, damping=0.3, bend=bend)
    return _mono(sound * dsp.envelope(len(sound), 0, 0.3), 0.9, 0.12, "ui_loss")


def clapper_stroke(gen, tone=1.0):
    """One blow on the watchman's hollow wooden clapper: a woody knock with the ring of its hollow."""
    modes = ((940 * tone, 1.0, 0.11), (2480 * tone, 0.4, 0.05), (3950 * tone, 0.18, 0.03), (610 * tone, 0.3, 0.07))
    return instruments.wood(modes, 0.22, gen, hardness=0.7)


def watch_turn(gen):
    """The turn of the watch: two knocks of the clapper, the second a touch lower, in the yard's small echo."""
    mix = dsp.Mix(0.5, looping=False)
    mix.add(clapper_stroke(gen), 0.0)
    mix.add(clapper_stroke(gen, 0.97) * 0.85, 0.19)
    return _mono(mix.audio[0] * np.sqrt(2), 0.7, 0.14, "time_shift")


def danger(gen):
    """A soft low drum under a felt mallet, tuned to the key's third. It sounds twice after every move and piles
    up, so it must stay a heartbeat, not an alarm: no click, no high ring, its weight between 150 and 400 Hz."""
    sound = instruments.drum(185, 0.46, gen, ring=0.34, softness=0.0032, thump=0.0, tension=0.04)
    sound = dsp.bandpass(sound, 140, 460, 2)
    sound *= dsp.envelope(len(sound), 0.006, 0.12)
    return sound[np.newaxis, :]


# Vowels by their first four formants (Hz) and the bandwidths they ring with.
VOWELS = {
    "a": (760, 1180, 2550, 3500),
    "a-bright": (860, 1380, 2850, 3800),
    "o": (520, 880, 2500, 3400),
    "e": (480, 1750, 2550, 3500),
    "i": (330, 2300, 3000, 3800),
    "u": (340, 760, 2400, 3300),
    "n": (260, 1500, 2500, 3400),
}
BANDWIDTHS = (80, 100, 140, 200)

# Each speaker's syllable: its length, the sound it starts from, the vowel it opens into, how much breath is in it,
# and how roughly the voice sits.
SYLLABLES = {
    "voice_hero": (0.11, "e", "a", 0.04, 0.0),
    "voice_youth": (0.10, "i", "e", 0.05, 0.0),
    "voice_woman": (0.11, "n", "a-bright", 0.06, 0.0),
    "voice_girl": (0.095, "e", "i", 0.07, 0.0),
    "voice_elder": (0.125, "u", "o", 0.16, 0.02),
    "voice_child": (0.085, "i", "a-bright", 0.05, 0.0),
    "voice_warrior": (0.115, "o", "a", 0.05, 0.05),
    "voice_report": (0.12, "n", "e", 0.08, 0.0),
}
VOICE_HZ = 220.0


def syllable(name, gen):
    """A short wordless syllable: a voiced source, slightly falling, through four formant filters that glide from
    the opening sound to the vowel; soft at both edges so a run of them reads as murmured speech."""
    seconds, start, vowel, breath, rough = SYLLABLES[name]
    count = frames(seconds)
    t = times(count)
    freq = VOICE_HZ * (1 + 0.025 * np.exp(-t / 0.02) - 0.035 * t / seconds)
    # A rough voice never quite holds its pitch from one wave to the next.
    jitter = dsp.lowpass(gen.standard_normal(count), 90, 1)
    freq *= 1 + rough * jitter / np.std(jitter)
    phase = 2 * np.pi * np.cumsum(freq) / dsp.RATE
    source = sum(np.sin(k * phase) / k**1.25 for k in range(1, int(5000 / VOICE_HZ)))
    source += breath * gen.standard_normal(count) * 6
    glide = np.clip(t / 0.035, 0, 1)
    tracks = [a + (b - a) * glide for a, b in zip(VOWELS[start], VOWELS[vowel])]
    voiced = _formants(source, tracks)
    voiced = dsp.lowpass(voiced, 6000)
    return voiced[np.newaxis, :] * dsp.envelope(count, 0.018, 0.04)


def _formants(source, tracks, block=64):
    """The vocal tract as four resonators in a row, retuned every block of samples as the mouth moves."""
    out = source
    for track, bandwidth in zip(tracks, BANDWIDTHS):
        shaped = np.zeros_like(out)
        state = np.zeros(2)
        for start in range(0, len(out), block):
            centre = track[start]
            r = np.exp(-np.pi * bandwidth / dsp.RATE)
            a = [1, -2 * r * np.cos(2 * np.pi * centre / dsp.RATE), r * r]
            chunk, state = signal.lfilter([1 - r], a, out[start : start + block], zi=state)
            shaped[start : start + block] = chunk
        out = shaped
    return out


CUES = {
    "ui_click": click,
    "ui_gain": gain_note,
    "ui_loss": loss_note,
    "time_shift": watch_turn,
    "ui_danger": danger,
    **{f"Voice/{name}": (lambda gen, name=name: syllable(name, gen)) for name in SYLLABLES},
}
