"""A figure canvas: flat fills, clipped washes and ink lines over a transparent ground.

Drawing happens in design units at twice the final size; `finish` grades the colour, lays a faint pale
rim (so the figure reads on a dark panel), fades the lower edge and halves the size.
"""

import numpy as np
from PIL import Image

from . import brush
from .brush import Mask, smoothstep

INK = (26, 22, 21)


def darker(colour, k):
    return tuple(c * k for c in colour)


class Canvas:
    def __init__(self, width, height, left, top, units_wide):
        """A width x height picture that shows design units [left, left + units_wide] across."""
        self.width, self.height = width, height
        self.scale = 2 * width / units_wide
        self.view = (left, top, self.scale)
        self.pixels = (2 * height, 2 * width)
        rows, cols = np.mgrid[: self.pixels[0], : self.pixels[1]].astype(np.float32)
        self.Y = rows / self.scale + top
        self.X = cols / self.scale + left
        self.colour = np.zeros(self.pixels + (3,), np.float32)
        self.cover = np.zeros(self.pixels, np.float32)
        self.grain = self.noise(3, octaves=2)
        self.blot = self.noise(90, octaves=5)
        self.dry = self.noise(5, 60, octaves=3)

    def noise(self, scale_x, scale_y=None, **kw):
        """Noise whose features are given in design units."""
        k = self.scale / 2
        return brush.noise(self.pixels[1], self.pixels[0], scale_x * k * 2, (scale_y or scale_x) * k * 2, **kw)

    def mask(self):
        return Mask(self.pixels[1], self.pixels[0], self.view)

    def soften(self, alpha, units):
        return brush.blur(alpha, units * self.scale / 2)

    def drop(self, alpha, units):
        """The mask moved down by some design units: a cast shadow."""
        return np.roll(alpha, int(units * self.scale / 2), 0)

    def put(self, alpha, colour):
        """Lays opaque pigment where alpha covers."""
        alpha = alpha.clip(0, 1)
        self.colour[:] = self.colour * (1 - alpha[..., None]) + alpha[..., None] * np.array(colour, np.float32)
        self.cover[:] = self.cover * (1 - alpha) + alpha

    def tint(self, alpha, colour):
        """Glazes over what is there, as a transparent wash darkens paper."""
        self.colour[:] *= 1 - alpha.clip(0, 1)[..., None] * (1 - np.array(colour, np.float32) / 255)

    def shape(self, segments, colour, line=2.6, texture=0.05, cast=0.45):
        """A flat fill with an inked outline, a soft cast shadow below and darkened edges."""
        alpha = self.mask().outline(segments).alpha
        if cast:
            self.tint(self.drop(self.soften(alpha, 9), 9) * cast, (90, 70, 65))
        self.put(alpha, colour)
        edge = 1 - self.soften(alpha, 10)
        self.colour[:] *= (1 + alpha * (texture * self.blot + texture * 0.45 * self.grain - 0.3 * edge))[..., None]
        if line:
            self.lines(segments, line, tip=0.45)
        return alpha

    def lines(self, paths, width, colour=INK, alpha=1.0, clip=1.0, **stroke):
        mask = self.mask()
        for path in paths:
            mask.stroke(path, width, **stroke)
        self.put(mask.alpha * alpha * clip * (0.7 + 0.3 * smoothstep(-2, -0.3, self.grain)), colour)

    def wash(self, paths, width, clip, colour, strength=0.5, softness=6):
        """Soft shading along paths, kept inside clip."""
        mask = self.mask()
        for path in paths:
            mask.stroke(path, width)
        self.tint(self.soften(mask.alpha, softness) * clip * strength * (1 + 0.15 * self.blot), colour)

    def hair(self, guide_a, guide_b, count, width=0.9, colour=INK, alpha=0.85, jitter=2.0, shortest=0.65, clip=1.0):
        """Hundreds of fine strokes, each between two guide curves and a little astray."""
        guide_a, guide_b = np.array(guide_a, float), np.array(guide_b, float)
        mask = self.mask()
        for _ in range(count):
            t = brush.uniform()
            points = (guide_a * (1 - t) + guide_b * t).reshape(-1, 2)
            points += brush.rng.normal(0, jitter, points.shape) * np.linspace(0.3, 1.5, len(points))[:, None]
            path = brush.spline(points)
            keep = max(5, int(len(path) * brush.uniform(shortest, 1)))
            mask.stroke(path[:keep], width * brush.uniform(0.7, 1.4), alpha * brush.uniform(0.6, 1),
                        sampled=True, peak=0.25, tip=0.05)
        self.put(mask.alpha * clip, colour)

    def finish(self, fade_from=None, rim=True, mirror=False):
        """Grades the colour, adds the paper grain and pale rim, and returns the RGBA picture."""
        solid = self.cover.copy()
        grey = self.colour.mean(2, keepdims=True)
        self.colour[:] = (self.colour * 0.86 + grey * 0.14) * [1.02, 1, 0.95]
        fibre = smoothstep(0.5, 2.2, self.noise(2.5, 110, octaves=3)) * 0.07 + smoothstep(1, 2.4, self.grain) * 0.08
        fibre += 0.03
        self.colour[:] = self.colour * (1 - fibre[..., None]) + (fibre * self.cover)[..., None] * [226, 210, 178]
        if rim:
            halo = (self.soften(solid, 7) * 1.9).clip(0, 1) * (1 - solid) * (0.3 + 0.05 * self.grain)
            self.colour += halo[..., None] * np.array([214, 198, 164])
            solid = solid + halo
        bottom = self.Y.max()
        fade_from = bottom - 60 if fade_from is None else fade_from
        fade = smoothstep(bottom - 2, fade_from, self.Y + self.blot * 5 + self.dry * 4)
        rgb = self.colour / np.maximum(solid, 1e-4)[..., None]
        rgba = np.dstack([rgb, solid * fade * 255]).clip(0, 255).astype(np.uint8)
        picture = Image.fromarray(rgba, "RGBA").resize((self.width, self.height), Image.LANCZOS)
        return picture.transpose(Image.FLIP_LEFT_RIGHT) if mirror else picture
