"""Spectrograms to look at: a clip's frequencies over time, low at the bottom on a musical (log) scale."""

import numpy as np
from PIL import Image, ImageDraw
from scipy import signal

# Dark to light: silence is ink, the loudest partials are lamp-yellow.
COLOURS = np.array([(8, 8, 16), (48, 18, 82), (140, 40, 100), (220, 90, 50), (252, 200, 90), (255, 250, 220)])


def _colour(level):
    position = np.clip(level, 0, 1) * (len(COLOURS) - 1)
    low = np.floor(position).astype(int)
    high = np.minimum(low + 1, len(COLOURS) - 1)
    mix = (position - low)[..., np.newaxis]
    return (COLOURS[low] * (1 - mix) + COLOURS[high] * mix).astype(np.uint8)


def spectrogram(audio, rate, title, width=900, height=300, floor_db=-90.0):
    """An image of the (channels, frames) clip's mid channel, from 40 Hz to 16 kHz, over its whole length; short
    clips are looked at through shorter windows, trading finer times for coarser pitches."""
    mono = audio.mean(axis=0)
    seconds = len(mono) / rate
    window = 2048 if seconds > 3 else 1024 if seconds > 0.3 else 256
    hop = max(1, min(window // 4, len(mono) // width or 1))
    freqs, _, power = signal.stft(mono, rate, nperseg=window, noverlap=window - hop, boundary=None)
    level = 20 * np.log10(np.abs(power) + 1e-9)
    rows = np.geomspace(40, 16000, height)[::-1]
    image = np.stack([np.interp(rows, freqs, column) for column in level.T], axis=1)
    image = (image - (image.max() + floor_db)) / -floor_db
    columns = np.linspace(0, image.shape[1] - 1, width).astype(int)
    picture = Image.fromarray(_colour(image[:, columns]))
    draw = ImageDraw.Draw(picture)
    draw.text((6, 4), f"{title}  {len(mono) / rate:.3f} s", fill=(255, 255, 255))
    for hz in (100, 1000, 10000):
        y = int(np.interp(np.log(hz), np.log(rows[::-1]), np.arange(height)[::-1]))
        draw.line([(0, y), (12, y)], fill=(255, 255, 255))
        draw.text((14, y - 6), f"{hz} Hz", fill=(200, 200, 200))
    return picture


def waveform(audio, title, width=900, height=200, marker=None):
    """The wave of a short stretch, both channels overlaid; `marker` is a sample to draw a line at (a seam)."""
    picture = Image.new("RGB", (width, height), (250, 246, 236))
    draw = ImageDraw.Draw(picture)
    xs = np.linspace(0, width - 1, audio.shape[1])
    for channel, colour in zip(audio, ((40, 60, 140), (170, 60, 40))):
        ys = height / 2 - channel * height * 0.48
        draw.line(list(zip(xs, ys)), fill=colour)
    if marker is not None:
        x = xs[marker]
        draw.line([(x, 0), (x, height)], fill=(0, 0, 0))
    draw.text((6, 4), title, fill=(0, 0, 0))
    return picture
