"""What the made clips are, measured from the Ogg files as the game decodes them, against what each must be."""

from dataclasses import dataclass, field

import numpy as np
from scipy import linalg, signal

from . import loudness

FULL_SCALE = 32767 / 32768
SILENCE = 10 ** (-40 / 20)


@dataclass
class Report:
    name: str
    seconds: float
    peak_db: float
    clipped: int
    lead_ms: float
    figures: dict = field(default_factory=dict)
    faults: list = field(default_factory=list)


def basics(name, audio, rate):
    peak = float(np.max(np.abs(audio)))
    loud = np.nonzero(np.max(np.abs(audio), axis=0) > SILENCE)[0]
    report = Report(
        name=name,
        seconds=audio.shape[1] / rate,
        peak_db=20 * np.log10(peak + 1e-12),
        clipped=int(np.sum(np.abs(audio) >= FULL_SCALE)),
        lead_ms=1000 * (loud[0] if loud.size else audio.shape[1]) / rate,
    )
    if report.clipped:
        report.faults.append(f"{report.clipped} samples at full scale")
    if report.lead_ms > 5:
        report.faults.append(f"{report.lead_ms:.1f} ms of silence before it starts")
    # A clip that sits off centre thumps as it starts and stops.
    report.figures["offset"] = float(np.max(np.abs(audio.mean(axis=1))))
    if report.figures["offset"] > 0.001:
        report.faults.append(f"it sits {report.figures['offset']:.4f} off centre")
    return report


def seam(audio, rate, bar_seconds, window=1024, hop=256):
    """How the loop's end runs into its start, beside how the rest of it runs on.

    Every piece sets notes on its first beat, so the seam is an onset, and it is set beside the other onsets of
    its kind, the bar lines:
    - the step: the jump from the last sample to the first, beside the jumps between neighbours inside the loop
      and within 50 ms of the seam;
    - the surprise: how far the first samples stray from what the samples before them foretell (a click cannot be
      foretold; a note that rises out of the sound before it can), in the sound's own spread around that point;
    - the flux: the rise in each band from one short frame to the next, frames taken round the ring."""
    mono = audio.mean(axis=0)
    bar_lines = [int(round(k * bar_seconds * rate)) for k in range(1, int(round(mono.size / rate / bar_seconds)))]
    body = np.abs(np.diff(audio, axis=1)).max(axis=0)
    near = int(0.05 * rate)
    around = np.abs(np.diff(np.concatenate([audio[:, -near:], audio[:, :near]], axis=1), axis=1)).max(axis=0)
    surprise = _surprise(audio, rate)
    flux = _flux(mono, window, hop)
    return {
        "seam step": float(np.max(np.abs(audio[:, 0] - audio[:, -1]))),
        "body step p99.9": float(np.percentile(body, 99.9)),
        "step max within 50 ms": float(np.delete(around, near - 1).max()),
        "seam surprise": surprise(0)[0],
        "seam surprise dBFS": surprise(0)[1],
        "bar-line surprise max": max(surprise(b)[0] for b in bar_lines),
        "seam flux": flux(0),
        "bar-line flux max": max(flux(b) for b in bar_lines),
    }


def _ring(samples, margin):
    return np.concatenate([samples[-margin:], samples, samples[:margin]])


def _surprise(audio, rate, order=32, near=3):
    """A measure of a loop's sample `at` (0 is the seam): the worst error of a linear prediction there, against
    the error's spread over the 20 ms around it, and that error's own size in dB of full scale; for the channel
    where the ratio is larger."""
    margin, span = 4096, int(0.02 * rate)
    errors = []
    for channel in audio:
        spectrum = np.fft.rfft(channel, 2 * channel.size)
        correlation = np.fft.irfft(np.abs(spectrum) ** 2)[: order + 1]
        coefficients = linalg.solve_toeplitz(correlation[:order], correlation[1:])
        errors.append(signal.lfilter(np.concatenate([[1], -coefficients]), [1], _ring(channel, margin)))

    def at(sample):
        scores = []
        for error in errors:
            centre = sample + margin
            spike = np.max(np.abs(error[centre - near : centre + near + 1]))
            spread = np.concatenate([error[centre - span : centre - near], error[centre + near + 1 : centre + span]])
            scores.append((spike / np.sqrt(np.mean(spread**2)), spike))
        score, spike = max(scores)
        return float(score), float(20 * np.log10(spike + 1e-12))

    return at


def _flux(mono, window, hop):
    ring = _ring(mono, window)
    _, _, frames = signal.stft(ring, nperseg=window, noverlap=window - hop, boundary=None, padded=False)
    rise = np.maximum(np.diff(np.log1p(np.abs(frames) * 100), axis=1), 0).sum(axis=0)

    def at(sample):
        # The rises into the frames whose window holds this sample, which lies `window` samples into the ring;
        # rise i leads into frame i + 1, which starts at (i + 1) * hop.
        return float(max(rise[sample // hop : (sample + window) // hop]))

    return at


def rise_time(audio, rate, block=3.0):
    """When the piece is at its loudest: the start of its loudest three-second stretch, in seconds."""
    step = int(rate * 0.5)
    starts = range(0, audio.shape[1] - int(rate * block), step)
    levels = [loudness.rms_db(audio[:, s : s + int(rate * block)]) for s in starts]
    return starts[int(np.argmax(levels))] / rate, levels[0], max(levels)


def band_share(audio, rate, low, high):
    """The share of the clip's energy between `low` and `high` Hz."""
    spectrum = np.abs(np.fft.rfft(audio.mean(axis=0))) ** 2
    freqs = np.fft.rfftfreq(audio.shape[1], 1 / rate)
    return float(spectrum[(freqs >= low) & (freqs <= high)].sum() / spectrum.sum())


def edges_db(audio, rate, span=0.002):
    """Level of the first and the last two milliseconds against the peak: a hard edge shows as a high level."""
    count = int(rate * span)
    peak = np.max(np.abs(audio))
    first, last = np.max(np.abs(audio[:, :count])), np.max(np.abs(audio[:, -count:]))
    return 20 * np.log10(first / peak + 1e-9), 20 * np.log10(last / peak + 1e-9)


KEY_PITCH_CLASSES = (2, 4, 6, 9, 11)  # D E F# A B


def key_share(audio, rate, low=80.0, high=4000.0):
    """The share of the tonal energy between `low` and `high` Hz that lies on the five notes of the key: each
    frequency counted towards its nearest semitone."""
    freqs, power = signal.welch(audio.mean(axis=0), rate, nperseg=16384)
    band = (freqs >= low) & (freqs <= high)
    pitch_class = np.round(69 + 12 * np.log2(freqs[band] / 440.0)).astype(int) % 12
    by_class = np.bincount(pitch_class, weights=power[band], minlength=12)
    return float(by_class[list(KEY_PITCH_CLASSES)].sum() / by_class.sum())


def pitch(audio, rate, low=90.0, high=500.0):
    """The voice's pitch in Hz, from how its middle part repeats: the shortest period, between those of `high` and
    `low` Hz, at which it repeats nearly as well as at its best (so a rough voice, whose waves pair up, is not
    heard an octave down), refined between samples."""
    mono = audio.mean(axis=0)
    middle = mono[len(mono) // 4 : len(mono) * 3 // 4]
    middle = middle - middle.mean()
    correlation = np.correlate(middle, middle, "full")[middle.size - 1 :]
    shortest, longest = int(rate / high), int(rate / low)
    window = correlation[shortest:longest]
    peaks = [i for i in range(1, window.size - 1) if window[i - 1] < window[i] >= window[i + 1]]
    lag = shortest + next(i for i in peaks if window[i] >= 0.8 * window.max())
    before, at, after = correlation[lag - 1 : lag + 2]
    lag += 0.5 * (before - after) / (before - 2 * at + after)
    return float(rate / lag)
