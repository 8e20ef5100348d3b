"""The mixing desk: sample rate, envelopes, filters, panning, the looping mix and the reverb.

A looping piece is mixed on a ring: a note that rings past the end of the loop carries on from its start, and the
reverb is a circular convolution. So the last sample runs into the first exactly as any two neighbours do, and a
loop has no seam to hide.
"""

import zlib

import numpy as np
from scipy import fft, signal

RATE = 44100


def frames(seconds):
    return int(round(seconds * RATE))


def times(count):
    return np.arange(count) / RATE


def rng(name):
    """The random generator of one clip or one voice within it: the same name always draws the same numbers."""
    return np.random.default_rng(zlib.crc32(name.encode()))


def hz(midi):
    return 440.0 * 2.0 ** ((midi - 69) / 12.0)


def envelope(count, attack, release, curve=1.0):
    """Raised-cosine rise over `attack` seconds and fall over the last `release` seconds."""
    env = np.ones(count)
    rise = min(frames(attack), count)
    fall = min(frames(release), count - rise)
    if rise:
        env[:rise] = 0.5 - 0.5 * np.cos(np.pi * np.arange(rise) / rise)
    if fall:
        env[count - fall :] *= 0.5 + 0.5 * np.cos(np.pi * np.arange(1, fall + 1) / fall)
    return env**curve


def decay(count, seconds_to_silence):
    """Exponential fall that reaches -60 dB after the given time."""
    return np.exp(-6.91 * times(count) / seconds_to_silence)


def lowpass(x, cutoff, order=2):
    sos = signal.butter(order, cutoff, "lowpass", fs=RATE, output="sos")
    return signal.sosfilt(sos, x)


def highpass(x, cutoff, order=2):
    sos = signal.butter(order, cutoff, "highpass", fs=RATE, output="sos")
    return signal.sosfilt(sos, x)


def bandpass(x, low, high, order=2):
    sos = signal.butter(order, [low, high], "bandpass", fs=RATE, output="sos")
    return signal.sosfilt(sos, x)


def resonator(x, centre, bandwidth, skirt=True):
    """Two-pole resonance at `centre` Hz, about unit gain at the peak: a formant or a body mode. Without its
    `skirt` it has zeros at 0 Hz and at the top, so noise sent through it stays in its band instead of
    rumbling below it."""
    r = np.exp(-np.pi * bandwidth / RATE)
    theta = 2 * np.pi * centre / RATE
    b = [1 - r] if skirt else [(1 - r * r) / 2, 0, -(1 - r * r) / 2]
    return signal.lfilter(b, [1, -2 * r * np.cos(theta), r * r], x)


def warp(x, rate_curve):
    """Reads `x` at a speed that follows `rate_curve` (1 = as written): bends and vibrato for a finished note."""
    position = np.concatenate([[0.0], np.cumsum(rate_curve[:-1])])
    position = position[position < len(x) - 1]
    return np.interp(position, np.arange(len(x)), x)


def pan(mono, position):
    """Equal-power placement: -1 is left, +1 right."""
    angle = (position + 1) * np.pi / 4
    return np.stack([mono * np.cos(angle), mono * np.sin(angle)])


class Mix:
    """A stereo buffer that sounds are laid into; on a ring (`looping`) whatever runs past the end wraps round."""

    def __init__(self, seconds, looping):
        self.looping = looping
        self.audio = np.zeros((2, frames(seconds)))

    @property
    def length(self):
        return self.audio.shape[1]

    def add(self, mono, at, position=0.0, gain=1.0):
        self.add_stereo(pan(mono * gain, position), at)

    def add_stereo(self, stereo, at):
        start = frames(at)
        if self.looping:
            start %= self.length
            for offset in range(0, stereo.shape[1], self.length):
                self._lay(stereo[:, offset : offset + self.length], start)
        else:
            end = start + stereo.shape[1]
            if end > self.length:
                self.audio = np.pad(self.audio, ((0, 0), (0, end - self.length)))
            self.audio[:, start:end] += stereo

    def _lay(self, piece, start):
        head = min(piece.shape[1], self.length - start)
        self.audio[:, start : start + head] += piece[:, :head]
        self.audio[:, : piece.shape[1] - head] += piece[:, head:]


def room(seconds, name, brightness=3500.0):
    """Impulse response of a quiet wooden hall: sparse early reflections, then a tail whose highs die first."""
    gen = rng(name)
    count = frames(seconds)
    t = times(count)
    noise = gen.standard_normal(count)
    low = lowpass(noise, brightness) * np.exp(-6.91 * t / seconds)
    high = highpass(noise, brightness) * np.exp(-6.91 * t / (seconds * 0.35))
    tail = (low + 0.5 * high) * envelope(count, 0.03, 0.05)
    early = np.zeros(count)
    for delay, gain in zip((0.011, 0.017, 0.023, 0.031, 0.043, 0.057), (0.7, 0.55, 0.5, 0.4, 0.3, 0.25)):
        early[frames(delay + gen.uniform(0, 0.003))] += gain * gen.choice((-1, 1))
    ir = early + tail / np.sqrt(np.sum(tail**2)) * 1.4
    return ir / np.sqrt(np.sum(ir**2))


def reverb(mix, seconds, wet, name):
    """Adds the hall to a mix, the two ears hearing differently drawn halls; circular when the mix loops."""
    dry = mix.audio
    count = dry.shape[1] if mix.looping else dry.shape[1] + frames(seconds)
    wet_audio = np.zeros((2, count))
    for channel, ear in enumerate("LR"):
        ir = room(seconds, f"{name}/{ear}")
        if mix.looping:
            wet_audio[channel] = fft.irfft(fft.rfft(dry[channel]) * fft.rfft(ir, count), count)
        else:
            convolved = signal.fftconvolve(dry[channel], ir)[:count]
            wet_audio[channel, : len(convolved)] = convolved
    out = wet_audio * wet
    out[:, : dry.shape[1]] += dry * (1 - wet * 0.5)
    mix.audio = out
    return mix


def trim_tail(audio, floor_db=-62.0, fade=0.02):
    """Cuts a one-shot after its last sound above the floor (relative to its peak) and fades the cut."""
    level = np.max(np.abs(audio), axis=0)
    above = np.nonzero(level > np.max(level) * 10 ** (floor_db / 20))[0]
    end = min(audio.shape[1], above[-1] + frames(fade))
    out = audio[:, :end].copy()
    out[:, -frames(fade) :] *= envelope(frames(fade), 0, fade)
    return out


def soft_limit(audio, ceiling):
    """Leaves everything below two thirds of the ceiling alone and rounds the rest off towards it, sample by sample
    (no memory, so a loop stays a loop)."""
    knee = ceiling * 2 / 3
    magnitude = np.abs(audio)
    over = magnitude > knee
    squeezed = knee + (ceiling - knee) * np.tanh((magnitude - knee) / (ceiling - knee))
    return np.where(over, np.sign(audio) * squeezed, audio)
