"""The stockade's instruments, each a small physical or additive model that turns one note into mono samples.

- `pluck`: a plucked silk string (zither, or the short bright lute of the work songs), by a delay-line string.
- `flute`: a bamboo flute: a few harmonics on a wavering breath, with vibrato that grows into the note.
- `reed`: the mouth organ's soft chord tone, two reeds beating slowly.
- `drum`: a skin drum, by the modes of a round membrane under a soft mallet.
- `wood`: a struck block of hard wood: the tick of a button, the watchman's clapper.
- `bell`: a small bronze bell with its out-of-tune partials.
"""

import numpy as np
from scipy import signal

from . import dsp
from .dsp import RATE, frames, times


def _string(excitation, count, period, ring, damping):
    """A string of `period` samples: a delay line fed back through a soft lowpass (the string's losses) and an
    allpass that tunes it between whole samples. Run a period at a time, since each period needs only the last."""
    whole = int(period - damping - 0.1)
    fraction = period - damping - whole
    c = (1 - fraction) / (1 + fraction)
    gain = 10 ** (-3 / (ring * RATE / period))  # -60 dB after `ring` seconds
    b = gain * np.array([c * (1 - damping), (1 - damping) + damping * c, damping])
    a = np.array([1.0, c])
    x = np.zeros(count)
    x[: len(excitation)] = excitation[:count]
    y = np.zeros(count)
    state = np.zeros(2)
    for start in range(0, count, whole):
        end = min(start + whole, count)
        fed = y[start - whole : end - whole] if start >= whole else np.zeros(end - start)
        out, state = signal.lfilter(b, a, fed, zi=state)
        y[start:end] = x[start:end] + out
    return y


def pluck(midi, seconds, gen, ring=3.0, brightness=0.6, damping=0.3, position=0.14, body=0.35, bend=None):
    """One plucked note. `brightness` (0..1) is how hard and near the bridge the finger pulls; `bend`, if given,
    is a curve of pitch ratios over the note's samples (a press or slide of the left hand)."""
    count = frames(seconds)
    period = RATE / dsp.hz(midi)
    # The pull: a burst of noise one period long, softened, then combed by where along the string it was plucked.
    burst = gen.uniform(-1, 1, int(period) * 2)
    burst = dsp.lowpass(burst, 700 + 8000 * brightness**2)[int(period) :]
    burst -= burst.mean()
    notch = max(1, int(position * period))
    burst[notch:] -= burst[:-notch].copy()
    y = _string(burst, count, period, ring, damping)
    # The soundboard: a few broad wooden resonances under the string.
    y = y + body * (dsp.resonator(y, 210, 90) + 0.6 * dsp.resonator(y, 480, 160) + 0.3 * dsp.resonator(y, 1150, 300))
    y = dsp.highpass(y, 30)  # the body's lowest skirt would otherwise push the note off centre
    if bend is not None:
        y = dsp.warp(y, bend)
    y *= dsp.envelope(len(y), 0.0015, min(0.08, seconds / 4))
    return y / np.max(np.abs(y))


def flute(midi, seconds, gen, breath=0.14, vibrato=0.006, attack=0.07, release=0.16, swell=0.25, slide=0.0):
    """One breathed note. `slide` starts the note that many semitones away and glides to it (a lifted finger)."""
    count = frames(seconds)
    t = times(count)
    f0 = dsp.hz(midi)
    wobble = vibrato * np.sin(2 * np.pi * gen.uniform(4.6, 5.4) * t + gen.uniform(0, 6.3))
    wobble *= np.clip((t - 0.25) / 0.5, 0, 1)  # a player lets the vibrato in after the note has settled
    drift = 0.002 * dsp.lowpass(gen.standard_normal(count), 3.0, 1) * 30
    onset = -0.012 * np.exp(-t / 0.04) + slide * (2 ** (1 / 12) - 1) * np.exp(-t / 0.06)
    freq = f0 * (1 + wobble + drift + onset)
    phase = 2 * np.pi * np.cumsum(freq) / RATE
    tone = np.zeros(count)
    for k, level in enumerate((1.0, 0.42, 0.2, 0.11, 0.055, 0.03), start=1):
        if k * f0 < 9000:
            tone += level * np.sin(k * phase + gen.uniform(0, 6.3))
    shape = dsp.envelope(count, attack, release) * (1 + swell * np.sin(np.pi * t / max(seconds, 0.1)))
    noise = gen.standard_normal(count)
    air = 2.5 * dsp.resonator(noise, f0, 40, skirt=False) + 0.4 * dsp.resonator(noise, 2 * f0, 80, skirt=False)
    air += 0.02 * dsp.bandpass(noise, 2000, 7000)
    chiff = 1 + 3 * np.exp(-t / 0.03)
    return shape * (tone * 0.5 + breath * air * chiff) * 0.8


def reed(midis, seconds, gen, attack=0.6, release=0.8, brightness=0.5):
    """A held chord of free reeds; each pipe is two reeds a hair apart, so the chord breathes as it beats."""
    count = frames(seconds)
    t = times(count)
    out = np.zeros(count)
    for midi in midis:
        f0 = dsp.hz(midi)
        for detune in (-0.0012, 0.0012):
            phase = 2 * np.pi * f0 * (1 + detune) * t + gen.uniform(0, 6.3)
            for k in range(1, 12):
                if k * f0 < 7000:
                    out += np.sin(k * phase) * k ** -(2.2 - brightness) * (1.0 if k % 2 else 0.7)
    out = dsp.lowpass(out, 2400 + 2000 * brightness)
    return out * dsp.envelope(count, attack, release) / (4 * len(midis))


# The round membrane's modes, as multiples of its lowest, with their loudness under a mallet near the middle.
MEMBRANE = ((1.0, 1.0), (1.594, 0.55), (2.136, 0.32), (2.296, 0.22), (2.653, 0.18), (2.918, 0.1), (3.156, 0.08))


def drum(fundamental, seconds, gen, ring=0.5, softness=0.004, thump=0.35, tension=0.06):
    """One stroke of a skin drum. The skin is tightest at the blow, so the pitch sinks a little as it rings."""
    count = frames(seconds)
    t = times(count)
    sag = 1 + tension * np.exp(-t / 0.06)
    out = np.zeros(count)
    for ratio, level in MEMBRANE:
        phase = 2 * np.pi * np.cumsum(fundamental * ratio * sag) / RATE
        out += level * np.sin(phase) * dsp.decay(count, ring / ratio**0.8)
    # The mallet stays on the skin a few milliseconds: that smooths the blow and takes the click off it.
    contact = max(8, frames(softness))
    out = signal.fftconvolve(out, np.hanning(contact) / np.sum(np.hanning(contact)))[:count]
    body = dsp.lowpass(gen.standard_normal(count), fundamental * 3, 2) * dsp.decay(count, 0.05) * thump * 4
    return dsp.highpass(out + body, 25) * dsp.envelope(count, 0.0, min(0.05, seconds / 3))


def wood(modes, seconds, gen, hardness=0.5):
    """A struck hardwood body: `modes` are (Hz, loudness, seconds to silence). The blow is a click of noise whose
    brightness is the stick's hardness."""
    count = frames(seconds)
    t = times(count)
    out = np.zeros(count)
    for freq, level, ring in modes:
        out += level * np.sin(2 * np.pi * freq * t + gen.uniform(0, 0.5)) * dsp.decay(count, ring)
    click = dsp.lowpass(gen.standard_normal(count), 1500 + 5000 * hardness, 2) * dsp.decay(count, 0.004)
    out = out * (1 - np.exp(-t / 0.0006)) + 0.35 * click
    return out * dsp.envelope(count, 0.0004, min(0.02, seconds / 3))


# A small bell's partials relative to its named note (hum, prime, tierce, quint, nominal...) with their rings. The
# tierce is cast a major third, so that every partial lies in the stockade's key.
BELL = ((0.5, 0.5, 1.0), (1.0, 1.0, 0.6), (1.26, 0.45, 0.45), (1.5, 0.3, 0.35), (2.0, 0.35, 0.3), (2.52, 0.15, 0.2))


def bell(midi, seconds, gen, ring=4.0):
    """A struck bell; each partial is a close pair, so it shimmers as it dies."""
    count = frames(seconds)
    t = times(count)
    f0 = dsp.hz(midi)
    out = np.zeros(count)
    for ratio, level, share in BELL:
        beat = 1 + 0.0015 * gen.uniform(0.5, 1)
        pair = np.sin(2 * np.pi * f0 * ratio * t + gen.uniform(0, 6.3))
        pair += 0.6 * np.sin(2 * np.pi * f0 * ratio * beat * t + gen.uniform(0, 6.3))
        out += level * pair * dsp.decay(count, ring * share)
    return out * dsp.envelope(count, 0.002, min(0.2, seconds / 3)) * 0.4
