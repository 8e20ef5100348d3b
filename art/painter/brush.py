"""The ink brush: cairo only cuts masks, numpy lays the pigment.

Every picture reseeds the shared generator from its own name, so a picture comes out the same
whichever order the pictures are made in.
"""

import zlib

import cairo
import numpy as np
from PIL import Image
from scipy import ndimage
from scipy.interpolate import CubicSpline

rng = np.random.default_rng(311)
blur = ndimage.gaussian_filter


def reseed(name):
    """Restarts the generator from a picture's name."""
    global rng
    rng = np.random.default_rng(zlib.crc32(name.encode()))


def uniform(low=0.0, high=1.0, size=None):
    return rng.uniform(low, high, size)


def pick(options):
    return options[rng.integers(len(options))]


def smoothstep(edge0, edge1, x):
    """0 before edge0, 1 after edge1, eased between; the edges may run backwards."""
    t = np.clip((x - edge0) / (edge1 - edge0), 0, 1)
    return t * t * (3 - 2 * t)


def noise(width, height, scale_x, scale_y=None, octaves=4, gain=0.55):
    """Smooth random field of zero mean and unit spread; features about scale_x by scale_y pixels."""
    scale_y = scale_y or scale_x
    field = np.zeros((height, width), np.float32)
    for octave in range(octaves):
        rows = int(height / scale_y * 2**octave) + 3
        cols = int(width / scale_x * 2**octave) + 3
        coarse = rng.standard_normal((rows, cols)).astype(np.float32)
        field += np.asarray(Image.fromarray(coarse).resize((width, height), Image.BICUBIC)) * gain**octave
    return (field - field.mean()) / field.std()


def wobble(count, scale, octaves=4, gain=0.55):
    """Smooth random wavering along a line of count samples."""
    x = np.arange(count)
    total = np.zeros(count)
    for octave in range(octaves):
        knots = int(count / scale * 2**octave) + 3
        total += np.interp(x * 2**octave / scale, np.arange(knots), rng.standard_normal(knots)) * gain**octave
    return total


def spline(points, step=1.5):
    """A natural cubic through the points, sampled every step units of length."""
    points = np.asarray(points, float).reshape(-1, 2)
    if len(points) < 2:
        return points
    length = np.r_[0, np.cumsum(np.hypot(*np.diff(points, axis=0).T) + 1e-6)]
    samples = np.linspace(0, length[-1], max(5, int(length[-1] / step)))
    return CubicSpline(length, points, bc_type="natural")(samples)


class Mask:
    """A greyscale coverage mask drawn in design units and stored at pixel resolution.

    `view` is (left, top, scale): design point (x, y) lands on pixel ((x - left) * scale, (y - top) * scale).
    """

    def __init__(self, width, height, view=(0.0, 0.0, 1.0)):
        self.surface = cairo.ImageSurface(cairo.FORMAT_A8, width, height)
        self.context = cairo.Context(self.surface)
        left, top, scale = view
        self.context.scale(scale, scale)
        self.context.translate(-left, -top)

    def polygon(self, points, alpha=1.0):
        context = self.context
        context.new_path()
        for x, y in np.asarray(points, float).reshape(-1, 2):
            context.line_to(x, y)
        context.close_path()
        context.set_source_rgba(0, 0, 0, alpha)
        context.fill()
        return self

    def outline(self, segments, alpha=1.0):
        """Fills the closed outline that the spline segments trace one after another."""
        return self.polygon(np.concatenate([spline(s) for s in segments]), alpha)

    def ellipse(self, x, y, radius_x, radius_y, alpha=1.0, angle=0.0):
        context = self.context
        context.save()
        context.translate(x, y)
        context.rotate(angle)
        context.scale(max(radius_x, 1e-3), max(radius_y, 1e-3))
        context.new_path()
        context.arc(0, 0, 1, 0, 2 * np.pi)
        context.restore()
        context.set_source_rgba(0, 0, 0, alpha)
        context.fill()
        return self

    def stroke(self, points, width, alpha=1.0, peak=0.3, jitter=0.12, tip=0.12, sampled=False):
        """A tapered brush stroke: it swells to full width at `peak` of its length and thins to `tip`.

        The width wavers by `jitter`, as a loaded brush does; `sampled` points are used as they are.
        """
        path = np.asarray(points, float) if sampled else spline(points)
        count = len(path)
        if count < 2:
            return self
        t = np.linspace(0, 1, count)
        heading = np.gradient(path, axis=0)
        heading /= np.hypot(*heading.T)[:, None] + 1e-9
        swell = np.where(
            t < peak, np.sin(t / max(peak, 1e-3) * np.pi / 2), np.cos((t - peak) / max(1 - peak, 1e-3) * np.pi / 2)
        )
        swell = swell.clip(0) ** 0.8
        half = width / 2 * (tip + (1 - tip) * swell) * (1 + jitter * wobble(count, 12, 2)).clip(0.15)
        side = heading[:, ::-1] * [1, -1] * half[:, None]
        return self.polygon(np.r_[path + side, (path - side)[::-1]], alpha)

    @property
    def alpha(self):
        self.surface.flush()
        rows = np.ndarray(
            (self.surface.get_height(), self.surface.get_stride()), np.uint8, self.surface.get_data()
        )
        return rows[:, : self.surface.get_width()].astype(np.float32) / 255
