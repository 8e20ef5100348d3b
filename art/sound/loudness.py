"""Loudness as a listener hears it: the K-weighted, gated measure of broadcast practice, in LUFS.

K-weighting is a gentle high shelf (the head) above a bass cut (the ear's dullness to lows); the mean square is
taken over 400 ms blocks, and blocks that are near silence, or far below the rest, are left out.
"""

import numpy as np
from scipy import signal

from .dsp import RATE


def _k_weighting(rate):
    # The shelf and the bass cut, designed for any rate from their analogue corners.
    k = np.tan(np.pi * 1681.974450955533 / rate)
    q = 0.7071752369554196
    vh = 10 ** (3.999843853973347 / 20)
    vb = vh**0.4996667741545416
    a0 = 1 + k / q + k * k
    shelf_b = [(vh + vb * k / q + k * k) / a0, 2 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0]
    shelf_a = [1, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0]
    k = np.tan(np.pi * 38.13547087602444 / rate)
    q = 0.5003270373238773
    a0 = 1 + k / q + k * k
    cut_b = [1, -2, 1]
    cut_a = [1, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0]
    return np.array([shelf_b + shelf_a, cut_b + cut_a])


def integrated(audio, rate=RATE, looping=False):
    """Integrated loudness in LUFS of (channels, frames) audio. A loop is measured as it is heard, running round:
    its last second is put before it so the filters start warm."""
    audio = np.atleast_2d(audio)
    if looping:
        audio = np.concatenate([audio[:, -rate:], audio], axis=1)
    weighted = signal.sosfilt(_k_weighting(rate), audio, axis=1)
    if looping:
        weighted = weighted[:, rate:]
    block, hop = int(0.4 * rate), int(0.1 * rate)
    if weighted.shape[1] < block:
        block = hop = weighted.shape[1]
    starts = range(0, weighted.shape[1] - block + 1, hop)
    power = np.array([np.sum(np.mean(weighted[:, s : s + block] ** 2, axis=1)) for s in starts])
    level = -0.691 + 10 * np.log10(np.maximum(power, 1e-20))
    kept = power[level > -70]
    if kept.size == 0:
        return -70.0
    relative_gate = -0.691 + 10 * np.log10(np.mean(kept)) - 10
    kept = power[(level > -70) & (level > relative_gate)]
    return float(-0.691 + 10 * np.log10(np.mean(kept)))


def rms_db(audio):
    """Plain RMS of all channels together, in dB below full scale."""
    return float(10 * np.log10(np.mean(np.square(audio)) + 1e-20))
