"""A landscape on paper: pigment is optical density, and the picture is paper * exp(-density).

Paint back to front. What stands in front first erases what lies behind (`hide`), then lays its own ink
(`add`), so mist and near things cover the far ones as they would on a wet scroll.
"""

import numpy as np
from PIL import Image
from scipy import ndimage

from . import brush
from .brush import Mask, smoothstep, uniform

# Densities per red, green and blue channel: a colour is what the pigment takes out of the paper's light.
INK = np.array([1.0, 0.97, 0.92], np.float32)
BLUE = np.array([1.15, 0.92, 0.76], np.float32)
OCHRE = np.array([0.22, 0.5, 0.95], np.float32)
EARTH = np.array([0.45, 0.62, 0.9], np.float32)
RED = np.array([0.2, 1.25, 1.6], np.float32)
FIRE = np.array([0.05, 0.55, 1.5], np.float32)
GREEN = np.array([0.95, 0.7, 1.05], np.float32)
PAPER = np.array([232, 221, 196], np.float32)


class Scroll:
    """A 1920 x 1080 design space painted at `scale` times that size."""

    def __init__(self, scale=1.0, width=1920, height=1080):
        self.k = scale
        self.W, self.H = width, height
        self.w, self.h = int(round(width * scale)), int(round(height * scale))
        rows, cols = np.mgrid[: self.h, : self.w].astype(np.float32)
        self.Y, self.X = rows / scale, cols / scale
        self.D = np.zeros((self.h, self.w, 3), np.float32)
        self.grain = self.noise(2.2, octaves=2)
        self.blot = self.noise(70, octaves=5)
        self.fog = self.noise(330, 60, octaves=5)
        self.dry = self.noise(3, 16, octaves=3)
        self.streak = self.noise(16, 90, octaves=4, gain=0.7)
        self.warp_x, self.warp_y = self.noise(9, octaves=3), self.noise(9, octaves=3)
        self.layers = self.noise(140, 4, octaves=3)  # level banding, for rammed earth and field rows

    def noise(self, scale_x, scale_y=None, **kw):
        return brush.noise(self.w, self.h, scale_x * self.k, (scale_y or scale_x) * self.k, **kw)

    def mask(self):
        return Mask(self.w, self.h, (0.0, 0.0, self.k))

    def soften(self, alpha, units):
        return brush.blur(alpha, units * self.k)

    def warp(self, alpha, amount=1.0):
        """Nudges a mask's edges about, as ink creeps into paper fibres."""
        rows = self.Y * self.k + self.warp_y * amount * self.k
        cols = self.X * self.k + self.warp_x * amount * self.k
        return ndimage.map_coordinates(alpha, [rows, cols], order=1, mode="nearest")

    def add(self, alpha, colour=INK):
        self.D += alpha[..., None] * colour

    def hide(self, alpha):
        self.D *= 1 - np.clip(alpha, 0, 1)[..., None]

    def wet(self, alpha):
        """A wash with blotches inside and pigment gathered at its edge, where it dried last."""
        return alpha * (1 + 0.14 * self.blot) + 0.9 * np.clip(alpha - self.soften(alpha, 2.5), 0, 1)

    def mist(self, y, thickness, strength=0.8, slope=0.0, from_x=None, to_x=None):
        """A band of mist across the picture that erases what lies behind it."""
        band = np.exp(-(((self.Y - y + self.fog * thickness * 0.5 + (self.X - self.W / 2) * slope) / thickness) ** 2))
        if from_x is not None:
            band *= smoothstep(from_x, from_x + 200, self.X)
        if to_x is not None:
            band *= smoothstep(to_x, to_x - 200, self.X)
        self.hide(band * strength)

    def finish(self, dark_corner=None, warmth=0.0, vignette=0.3):
        """Greys the colours a little, softens, and prints the density onto paper."""
        v = (self.X / self.W - 0.5) ** 2 + (self.Y / self.H - 0.5) ** 2
        self.add(v * vignette + 0.015 * self.blot, np.array([0.75, 0.9, 1.2], np.float32))
        if dark_corner is not None:
            cx, cy, reach, depth = dark_corner
            self.add(np.exp(-(((self.X - cx) / reach) ** 2) - ((self.Y - cy) / (reach * 0.7)) ** 2) * depth * (1 + 0.1 * self.fog),
                     INK)
        grey = self.D.mean(2, keepdims=True)
        D = self.D * 0.82 + grey * 0.18
        D = D * 0.72 + brush.blur(D, (2.2 * self.k, 2.2 * self.k, 0)) * 0.28
        D *= 1 + 0.04 * self.grain[..., None]
        paper = PAPER * np.array([1 + 0.04 * warmth, 1, 1 - 0.06 * warmth], np.float32)
        texture = 1 + 0.011 * self.grain + 0.006 * self.noise(30, 1.5, octaves=2)
        rgb = (paper * np.exp(-D) * 0.93 + 12) * texture[..., None]
        return Image.fromarray(rgb.clip(0, 255).astype(np.uint8))


# --- land ---------------------------------------------------------------------------------------


def ridge_line(s, peaks, base, roughness=9.0):
    """The top edge of a range: peaks (x, top, half width) joined by stepped, angular slopes."""
    x = np.arange(s.W, dtype=float)
    y = np.full(s.W, float(base))
    for cx, top, width in peaks:
        y = np.minimum(y, base - (base - top) * np.exp(-np.abs((x - cx) / width) ** 1.5))
    steps = np.round(brush.wobble(s.W, 30, 3) * 2) / 2
    return y + brush.wobble(s.W, 46, 5) * roughness + steps * roughness * 0.6


def far_range(s, peaks, base, ink, fall, colour=BLUE, roughness=9.0):
    """A distant range in one wash, its foot lost in uneven mist."""
    top = ridge_line(s, peaks, base, roughness)
    columns = np.clip((s.X).astype(int), 0, s.W - 1)
    line = top[columns]
    area = s.warp(smoothstep(-1, 1, s.Y - line), 0.9)
    depth = np.clip(s.Y - ndimage.gaussian_filter1d(top, 7)[columns], 0, None)
    fade = np.exp(-depth / fall) * smoothstep(base + 10, base - 110, s.Y + s.fog * 22) * smoothstep(base - 12, base - 60, s.Y)
    s.hide(area * np.clip(fade * 2, 0, 0.9))
    s.add(s.wet(area) * fade * ink * (1 + 0.14 * s.streak), colour)
    return top


def crag(s, outline, base, ink=1.0, fall=150.0, dots=1.0, tint=0.22, texture=1.0):
    """A rock mass: a washed face, darker at its edges, textured with dry strokes and moss dots.

    `outline` is its top edge from left to right; the mass runs down to `base` and fades into mist there.
    """
    q = np.array(outline, float)
    length = np.r_[0, np.cumsum(np.hypot(*np.diff(q, axis=0).T))]
    t = np.arange(0, length[-1], 1.5)
    edge = ndimage.gaussian_filter1d(np.c_[np.interp(t, length, q[:, 0]), np.interp(t, length, q[:, 1])], 4, axis=0,
                                     mode="nearest")
    n = len(edge)
    edge += np.c_[brush.wobble(n, 30, 3) * 3.4, brush.wobble(n, 24, 3) * 2.4]
    body = s.mask().polygon(np.r_[edge, [[edge[-1, 0] + 8, base + 110], [edge[0, 0] - 8, base + 110]]]).alpha
    fade = smoothstep(base, base - fall, s.Y + s.fog * 20)
    s.D *= 1 + (s.soften(body, 15) * (1 - body) * fade * 0.9)[..., None]
    s.hide(body * smoothstep(base + 70, base - fall * 0.4, s.Y + s.fog * 20))
    inside = ndimage.distance_transform_edt(body > 0.5) / s.k
    fine, contour, dry = s.mask(), s.mask(), s.mask()
    for _ in range(int(n * 0.42 * texture)):
        i = brush.rng.integers(n)
        side = (i / n - 0.45) * 2
        drop = brush.rng.exponential(34)
        p = edge[i] + [-side * drop * 0.6, drop]
        L = uniform(18, 75)
        fine.stroke([p, p + [side * L * 0.2 + uniform(-4, 4), L * 0.45], p + [side * L * 0.27 + uniform(-7, 7), L]],
                    uniform(0.8, 2.4), uniform(0.15, 0.6), jitter=0.35)
        if uniform() < 0.3 + 0.25 * side:
            dry.stroke([p, p + [side * L * 0.25, L * 0.5], p + [side * L * 0.35, L * 1.1]], uniform(7, 20),
                       uniform(0.12, 0.38), peak=0.1, jitter=0.25)
    for _ in range(max(2, int(n // 75 * texture))):
        i = brush.rng.integers(n // 5, n * 4 // 5)
        L = uniform(70, 190)
        crease = brush.spline([edge[i], edge[i] + [(i / n - 0.5) * L * 0.5, L * 0.4], edge[i] + [(i / n - 0.5) * L * 0.7, L]])
        crease[:, 0] += brush.wobble(len(crease), 14, 3) * 3.5
        contour.stroke(crease, uniform(1.8, 3.6), 0.75, sampled=True, jitter=0.45)
        dry.stroke(crease + [8, 4], 20, 0.3, sampled=True, jitter=0.3)
    i = 0
    while i < n - 6:
        step = int(brush.rng.integers(22, 70))
        contour.stroke(edge[i: i + step], uniform(2, 5), uniform(0.6, 1), sampled=True, jitter=0.45)
        i += step - int(brush.rng.integers(0, 7))
    for _ in range(int(n / 30 * dots)):
        p = edge[brush.rng.integers(n // 5, n * 4 // 5)]
        for _ in range(int(brush.rng.integers(3, 12))):
            contour.ellipse(p[0] + uniform(-8, 8), p[1] + uniform(-3, 9), uniform(1.5, 4.2), uniform(1, 2.3), uniform(0.5, 1),
                            uniform(-0.4, 0.4))
    shade = np.clip(body - np.roll(s.soften(body, 14), (int(8 * s.k), int(-26 * s.k)), (0, 1)), 0, 1)
    s.add(fade * ink * (
        body * (0.13 + 0.26 * np.exp(-inside / 26) + 0.42 * shade) * (1 + 0.2 * s.blot + 0.2 * s.streak).clip(0.1)
        + body * fine.alpha * 0.85 * smoothstep(-1.3, 0.4, s.grain)
        + body * dry.alpha * 1.25 * smoothstep(-1.5, 0.7, s.dry)
        + contour.alpha * 1.5 * smoothstep(-2.2, -0.3, s.grain)
    ))
    s.add(body * fade * tint * (1 - np.exp(-inside / 30)) * (1 + 0.35 * s.blot), OCHRE)
    return edge


def peak(s, cx, top, width, base, **kw):
    """A crag built round a summit, its shoulders stepped down either side."""
    h = base - top
    lean = uniform(-0.3, 0.05)
    flip = brush.pick([-1, 1])
    shape = [(-1.5, 1.1), (-1.15, 0.66), (-0.86, 0.56), (-0.74, 0.3), (-0.5, 0.24), (-0.36, 0.04), (-0.05, 0), (0.3, 0.08),
             (0.46, 0.3), (0.72, 0.38), (0.88, 0.62), (1.2, 0.74), (1.5, 1.1)]
    points = [(cx + width * (flip * a + uniform(-0.07, 0.07) + lean * (1 - b)), top + h * (b + uniform(-0.025, 0.025)))
              for a, b in shape]
    return crag(s, points[::flip], base, **kw)


def massif(s, cx, top, width, base, ink=1.0, fall=None, tint=0.14):
    """A crag with lesser crags crowding its foot, each nearer one lower, a little darker, and standing out of
    the mist that hides the foot of the one behind: one mass read as several, as rock stands in the mountains."""
    fall = fall or base - top - 40
    h = base - top
    peak(s, cx, top, width, base, ink=ink * 0.85, fall=fall, tint=tint)
    for side in brush.rng.permutation([-1, 1]):
        x = cx + side * width * uniform(0.55, 0.9)
        lower = top + h * uniform(0.3, 0.45)
        s.mist(lower + h * 0.35, h * 0.12, 0.5, from_x=x - width * 1.2, to_x=x + width * 1.2)
        peak(s, x, lower, width * uniform(0.5, 0.7), base, ink=ink, fall=(base - lower) * 0.8, tint=tint)


def ground(s, points, ink=0.5, colour=EARTH, strokes=1.0):
    """Near earth from a top edge down to the bottom: a warm wash and hundreds of dry, level strokes."""
    edge = brush.spline(points, 3)
    body = s.warp(s.mask().polygon(np.r_[edge, [[s.W + 50, s.H + 50], [-50, s.H + 50]]]).alpha, 1.0)
    s.hide(body)
    columns = np.clip(s.X.astype(int), 0, s.W - 1)
    top = np.interp(np.arange(s.W), edge[:, 0], edge[:, 1])[columns]
    depth = np.clip(s.Y - top, 0, None)
    s.add(body * (0.2 + 0.35 * np.exp(-depth / 50) + 0.25 * smoothstep(200, 600, depth)) * ink * (1 + 0.3 * s.blot), colour)
    s.add(body * (0.06 + 0.12 * np.exp(-depth / 30)) * ink * (1 + 0.4 * s.streak).clip(0))
    s.add(body * smoothstep(0.4, 1.8, s.blot) * 0.09 * ink, colour * 0.6 + INK * 0.4)
    dry = s.mask()
    for _ in range(int(90 * strokes)):
        # Strokes come in little runs, as a dry brush drags them, and lengthen towards the viewer.
        x = uniform(-50, s.W)
        y0 = np.interp(x, edge[:, 0], edge[:, 1])
        y = y0 + brush.rng.exponential(110)
        near = 1 + (y - y0) / 250
        for _ in range(int(brush.rng.integers(1, 4))):
            L = uniform(20, 120) * near
            tilt = uniform(-0.06, 0.06) * L
            dry.stroke([(x, y), (x + L * 0.5, y + tilt * 0.5), (x + L, y + tilt)], uniform(1.5, 5) * near, uniform(0.15, 0.5),
                       peak=0.2, jitter=0.4)
            x += uniform(-30, 30)
            y += uniform(4, 12) * near
    s.add(body * dry.alpha * 0.8 * smoothstep(-1.5, 0.6, s.dry) * ink, INK)
    dots = s.mask()
    for _ in range(int(60 * strokes)):
        x = uniform(-50, s.W)
        y = np.interp(x, edge[:, 0], edge[:, 1]) + brush.rng.exponential(60)
        for _ in range(int(brush.rng.integers(3, 9))):
            dots.ellipse(x + uniform(-14, 14), y + uniform(-4, 6), uniform(1.5, 3.6), uniform(1, 2.2), uniform(0.5, 1),
                         uniform(-0.4, 0.4))
    s.add(body * dots.alpha * 1.1 * ink, INK)
    rim = s.mask().stroke(edge, 3.5, 0.7, jitter=0.5).alpha
    s.add(rim * smoothstep(-2, 0, s.grain) * ink, INK)
    return edge


# --- growing things -----------------------------------------------------------------------------


def fir(m, x, y, h, a=0.8):
    m.stroke([(x, y), (x + uniform(-1, 1), y - h)], 1.8, a, peak=0.05)
    for t in np.arange(0.22, 1, 3.6 / h):
        for side in (-1, 1):
            w = h * 0.27 * (1.08 - t) * uniform(0.6, 1.3)
            m.stroke([(x, y - h * t), (x + side * w * 0.6, y - h * t + 2), (x + side * w, y - h * t + uniform(0, 4))],
                     uniform(1.5, 3), a * uniform(0.5, 1))


def grove(s, places, ink=1.3):
    """Clumps of firs: (x, y, how many, spread, height)."""
    m = s.mask()
    for x, y, count, spread, h in places:
        for _ in range(count):
            fir(m, x + uniform(-spread, spread), y + uniform(-5, 7), h * uniform(0.6, 1.15), uniform(0.4, 1))
    a = m.alpha
    s.add(a * ink + s.soften(a, 4) * 0.5, np.array([1.1, 0.95, 0.92], np.float32))


def bare_tree(s, x, y, h, lean=0.0, ink=1.6, leaves=0.0):
    """A winter tree: a forked trunk and twigs, each branch thinner than its parent."""
    m = s.mask()

    def branch(p, angle, length, width, depth):
        end = p + length * np.array([np.sin(angle), -np.cos(angle)])
        mid = (p + end) / 2 + uniform(-0.12, 0.12) * length * np.array([np.cos(angle), np.sin(angle)])
        m.stroke([p, mid, end], width, 1, peak=0.05, tip=0.55, jitter=0.3 if width < 8 else 0.08)
        if depth == 0 or length < 8:
            if leaves and uniform() < leaves:
                m.ellipse(end[0], end[1], uniform(6, 12), uniform(4, 7), 0.5)
            return
        for turn in (uniform(-0.7, -0.25), uniform(0.2, 0.65)):
            branch(end, angle + turn, length * uniform(0.6, 0.78), width * 0.62, depth - 1)

    branch(np.array([x, y], float), lean, h * 0.38, h * 0.05, 5)
    a = s.warp(m.alpha, 0.5)
    s.hide(a * 0.8)
    s.add(a * ink)


def willow(s, x, y, h, ink=1.2):
    """A willow by water: a leaning trunk and long falling strands."""
    m = s.mask()
    m.stroke([(x, y), (x - h * 0.05, y - h * 0.45), (x + h * 0.08, y - h * 0.8)], h * 0.035, 1, peak=0.05, tip=0.4)
    for turn in (-0.5, 0.4, -0.2):
        start = np.array([x + h * 0.03, y - h * 0.7])
        m.stroke([start, start + h * 0.3 * np.array([np.sin(turn), -np.cos(turn)])], h * 0.012, 1, peak=0.05)
    strands = s.mask()
    for _ in range(140):
        t = uniform(0.55, 1.0)
        top = np.array([x + h * 0.08 * t + uniform(-h * 0.35, h * 0.35), y - h * t])
        L = uniform(0.3, 0.7) * h
        strands.stroke([top, top + [uniform(-6, 6), L * 0.5], top + [uniform(-12, 12), L]], uniform(1, 2.2), uniform(0.4, 0.9))
    s.hide(m.alpha)
    s.add(m.alpha * ink)
    s.add(strands.alpha * ink * 0.6, GREEN * 0.7 + INK * 0.3)


def grass(s, x0, x1, y0, y1, count, ink=0.8):
    m = s.mask()
    for _ in range(count):
        x, y = uniform(x0, x1), uniform(y0, y1)
        h = uniform(8, 26) * (0.6 + 0.6 * (y - y0) / max(1, y1 - y0))
        m.stroke([(x, y), (x + uniform(-6, 6), y - h)], uniform(1, 2.2), uniform(0.4, 1), peak=0.05)
    s.add(m.alpha * ink)


# --- the stockade's own things ------------------------------------------------------------------


def palisade(s, x0, y0, x1, y1, height, ink=1.0, spacing=13.0, broken=()):
    """Split timber palings, sharpened, lashed to two rails; `broken` lists spans (t0, t1) that lie smashed.

    Each paling is cut by hand: its height, lean, bow and point differ from its neighbour's, its ink is loaded
    more or less heavily, and the dry brush leaves the grain broken along it.
    """
    count = int(np.hypot(x1 - x0, y1 - y0) / spacing)
    fill, shade, lines = s.mask(), s.mask(), s.mask()
    # The run's top wanders in long swells as well as paling by paling, as a row set by eye does.
    swell = brush.wobble(count + 1, 7, 2) * 0.06
    for i in range(count):
        t = (i + 0.5) / count
        if any(a <= t <= b for a, b in broken):
            continue
        bx, by = x0 + (x1 - x0) * t + uniform(-0.12, 0.12) * spacing, y0 + (y1 - y0) * t
        h = height * (uniform(0.82, 1.1) + swell[i]) * (uniform(0.68, 0.8) if uniform() < 0.08 else 1)
        lean = uniform(-0.045, 0.045) * h
        bow = uniform(-0.14, 0.14) * spacing
        half = spacing * uniform(0.4, 0.56)
        tip = (bx + lean + uniform(-0.35, 0.35) * half, by - h - half * uniform(0.6, 1.7))
        left = [(bx - half, by + 4), (bx - half + lean * 0.5 + bow, by - h * 0.5), (bx - half * uniform(0.8, 1.05) + lean, by - h)]
        right = [(bx + half + lean, by - h * uniform(0.97, 1.03)), (bx + half + lean * 0.5 + bow, by - h * 0.5), (bx + half, by + 4)]
        fill.polygon(left + [tip] + right, uniform(0.72, 1.0))
        # The round of the log: its far side in shadow.
        shade.polygon([(bx + half * 0.15, by + 4), (bx + half * 0.15 + lean + bow, by - h), tip] + right)
        lines.stroke([right[2], right[1], right[0]], (1.0 + spacing * 0.07) * uniform(0.6, 1.3), uniform(0.55, 0.95), tip=0.4,
                     jitter=0.45)
        lines.stroke([right[0], tip], 0.8 + spacing * 0.05, uniform(0.6, 0.95), tip=0.5, jitter=0.3)
        for _ in range(int(h / 30)):
            y_ = by - h * uniform(0.05, 0.9)
            lines.stroke([(bx + half * uniform(-0.6, 0.2), y_), (bx + half * uniform(-0.2, 0.6) + lean, y_ - h * uniform(0.08, 0.3))],
                         0.5 + spacing * 0.035, uniform(0.25, 0.6), jitter=0.5)
    for frac in (0.3, 0.72):
        sag = uniform(-0.03, 0.05) * height
        rail = [(x0, y0 - height * frac), ((x0 + x1) / 2, (y0 + y1) / 2 - height * frac + sag), (x1, y1 - height * frac)]
        lines.stroke(rail, 2.5 + spacing * 0.18, 0.9, tip=0.6, jitter=0.4)
        for i in range(0, count, 2):
            t = (i + 0.5) / count
            if any(a <= t <= b for a, b in broken):
                continue
            q = np.array([x0 + (x1 - x0) * t, y0 + (y1 - y0) * t - height * frac + sag * 4 * t * (1 - t)])
            lines.stroke([q + [-spacing * 0.3, -spacing * 0.25], q + [spacing * 0.3, spacing * 0.25]], 1 + spacing * 0.06,
                         uniform(0.4, 0.8), jitter=0.4)
    a = s.warp(fill.alpha, 0.5)
    dark = s.warp(shade.alpha, 0.4) * a
    grain = smoothstep(-1.2, 1.4, s.dry)  # the dry brush: ink caught on the paper's tooth, gaps between
    s.hide(np.clip(a * 1.2, 0, 1))
    s.add(a * (0.3 + 0.1 * s.streak).clip(0) * ink, OCHRE)
    s.add(a * (0.06 + 0.22 * grain + 0.16 * smoothstep(-0.5, 1.5, s.streak)).clip(0) * ink + dark * (0.2 + 0.25 * grain) * ink)
    s.add(np.clip(a - s.soften(a, 1.5), 0, 1) * 0.9 * ink + s.warp(lines.alpha, 0.4) * (1.0 + 0.5 * grain) * ink)


def earth_wall(s, x0, y0, x1, y1, height, depth=16.0, ink=1.0):
    """A rammed-earth wall: its face banded by the layers pounded one on another, its top worn and crumbled."""
    n = max(8, int(abs(x1 - x0) / 12))
    t = np.linspace(0, 1, n)
    worn = np.clip(brush.wobble(n, 5, 3), -2.5, 1.0) * height * 0.05
    top_x, top_y = x0 + (x1 - x0) * t, y0 + (y1 - y0) * t - height + worn.clip(0) * 1.6 + np.abs(worn) * 0.3
    face = np.r_[[[x0, y0], [x1, y1]], np.c_[top_x, top_y][::-1]]
    top = np.r_[np.c_[top_x, top_y], np.c_[top_x + depth * 0.6, top_y - depth * 0.5][::-1]]
    a = s.warp(s.mask().polygon(face).alpha, 0.8)
    b = s.warp(s.mask().polygon(top).alpha, 0.8)
    s.hide(np.maximum(a, b))
    layers = s.mask()
    # Each lift of the boards leaves a seam and a row of holes where the ties ran through; between seams the
    # pounded courses show as broken level lines.
    lift = max(40.0, height / 3.2)
    for v in np.arange(lift, height - 8, lift):
        for u in np.arange(uniform(0.02, 0.08), 1, max(0.04, 60 / max(1.0, abs(x1 - x0)))):
            hx, hy = x0 + (x1 - x0) * u, y0 + (y1 - y0) * u - v
            layers.ellipse(hx, hy + 3, max(1.5, height * 0.012), max(1.2, height * 0.009), uniform(0.6, 1.0))
        layers.stroke([(x0, y0 - v), ((x0 + x1) / 2, (y0 + y1) / 2 - v + uniform(-2, 2)), (x1, y1 - v)], max(1.2, height * 0.008),
                      0.8, jitter=0.6, tip=0.6)
    for v in np.arange(7, height, max(9.0, height / 16) * uniform(0.85, 1.2)):
        for _ in range(3):
            u0 = uniform(0, 0.7)
            u1 = min(1, u0 + uniform(0.15, 0.5))
            dip = uniform(-1.5, 1.5)
            layers.stroke([(x0 + (x1 - x0) * u0, y0 + (y1 - y0) * u0 - v), (x0 + (x1 - x0) * (u0 + u1) / 2, y0 + (y1 - y0) * (u0 + u1) / 2 - v + dip),
                           (x0 + (x1 - x0) * u1, y0 + (y1 - y0) * u1 - v)], uniform(0.8, 1.8), uniform(0.2, 0.6), jitter=0.5)
    grain = smoothstep(-1.5, 1.2, s.dry)
    s.add(a * (0.4 + 0.12 * s.blot + 0.06 * s.layers).clip(0) * ink, OCHRE)
    s.add(a * (0.08 + 0.1 * grain + 0.05 * s.layers + 0.1 * smoothstep(y0 - height, y0, s.Y)).clip(0) * ink
          + layers.alpha * a * ink * (0.5 + 0.5 * grain))
    s.add(b * 0.22 * ink, OCHRE)
    s.add(np.clip(a - s.soften(a, 1.5), 0, 1) * 1.2 * ink * smoothstep(-2, 0, s.grain))


def hut(s, x, y, w, h, ink=1.0, door=True, smoke=False, roof=None):
    """A low hut of wattle and daub under a heavy, ragged thatch that reaches nearly to the ground."""
    wall = [(x - w / 2, y), (x - w / 2, y - h), (x + w / 2, y - h), (x + w / 2, y)]
    roof_h = roof or h * 1.05
    eave = y - h * 0.78
    roof = brush.spline([(x - w * 0.68, eave + 4), (x - w * 0.45, eave - roof_h * 0.45), (x - w * 0.12, eave - roof_h)], 2)
    roof = np.r_[roof, brush.spline([(x + w * 0.12, eave - roof_h), (x + w * 0.45, eave - roof_h * 0.45),
                                     (x + w * 0.68, eave + 4)], 2)]
    roof = np.r_[roof, [[x + w * 0.5, eave + 8], [x - w * 0.5, eave + 8]]]
    body = s.warp(s.mask().polygon(wall).alpha, 0.4)
    thatch = s.warp(s.mask().polygon(roof).alpha, 0.8)
    s.hide(np.maximum(body, thatch))
    s.add(body * (1 - thatch) * 0.45 * ink, OCHRE)
    s.add(body * (1 - thatch) * (0.12 + 0.1 * s.blot + 0.5 * smoothstep(eave + h * 0.4, eave, s.Y)).clip(0) * ink)
    wattle = s.mask()
    for wx in np.arange(x - w / 2 + 6, x + w / 2, max(6, w / 14)):
        # Hazel rods woven by hand: each leans and bows its own way, some lost under the daub.
        if uniform() < 0.2:
            continue
        wx += uniform(-0.3, 0.3) * max(6, w / 14)
        wattle.stroke([(wx + uniform(-2, 2), y), (wx + uniform(-3, 3), (y + eave) / 2), (wx + uniform(-3, 3), eave)],
                      uniform(0.8, 1.8), uniform(0.2, 0.65), tip=0.5, jitter=0.5)
    for _ in range(int(w / 20) if y - eave > 20 else 0):
        px, py = uniform(x - w / 2, x + w / 2), uniform(eave + 10, y - 5)
        wattle.ellipse(px, py, uniform(4, 12), uniform(3, 7), 0.35)
    s.add(wattle.alpha * body * (1 - thatch) * 0.6 * ink)
    straw = s.mask()
    for _ in range(int(w * 1.6)):
        u = uniform(-0.62, 0.62)
        top = eave - roof_h * (1 - abs(u) / 0.62) ** 0.9 * uniform(0.7, 1.0)
        L = uniform(10, 28)
        straw.stroke([(x + u * w, top), (x + u * w * 1.05, top + L)], uniform(0.8, 1.8), uniform(0.3, 0.8))
    lines = s.mask()
    lines.stroke([(x - w * 0.68, eave + 4), (x, eave + 9), (x + w * 0.68, eave + 4)], 3.5, 0.9, jitter=0.5)
    lines.stroke([(x - w * 0.14, eave - roof_h + 2), (x + w * 0.14, eave - roof_h + 2)], 4, 0.9)
    for side in (-1, 1):
        lines.stroke([(x + side * w / 2, y), (x + side * w / 2 + uniform(-2, 2), (y + eave) / 2), (x + side * w / 2 + uniform(-2, 2), eave)],
                     uniform(1.4, 2.2), 0.7, tip=0.5, jitter=0.4)
    s.add(thatch * (0.5 + 0.15 * s.streak).clip(0) * ink, OCHRE * 0.8 + INK * 0.15)
    s.add(thatch * (0.22 + 0.6 * smoothstep(eave - roof_h * 0.5, eave + 8, s.Y)) * (1 + 0.2 * s.streak).clip(0.3) * ink)
    s.add(straw.alpha * thatch * 0.9 * ink + lines.alpha * 1.4 * ink)
    if door:
        d = s.mask().polygon([(x - w * 0.1, y), (x - w * 0.1, eave + 10), (x + w * 0.12, eave + 10), (x + w * 0.12, y)]).alpha
        mat = s.mask().polygon([(x - w * 0.1, eave + 10), (x + w * 0.12, eave + 10), (x + w * 0.1, y - h * 0.35),
                                (x - w * 0.02, y - h * 0.3)]).alpha
        s.add(d * (1 - mat) * 1.6 * ink + mat * d * 0.5 * ink)
        s.add(mat * d * 0.4 * ink, OCHRE)
    if smoke:
        smoke_column(s, x + w * 0.3, eave - roof_h * 0.6, 160)


def smoke_column(s, x, y, height, ink=0.35, drift=60.0):
    m = s.mask()
    for k in range(5):
        m.stroke([(x + uniform(-3, 3), y), (x + drift * 0.2 + uniform(-10, 10), y - height * 0.35),
                  (x + drift * 0.6 + uniform(-20, 20), y - height * 0.7), (x + drift + uniform(-30, 30), y - height)],
                 uniform(12, 24), 0.5, peak=0.7)
    a = s.soften(s.warp(m.alpha, 4), 5)
    s.hide(a * 0.5)
    s.add(a * ink * (1 + 0.3 * s.fog), BLUE)


def fire(s, x, y, size, ink=1.0):
    """Flames in the one warm accent the scroll allows."""
    m = s.mask()
    for _ in range(18):
        h = size * uniform(0.5, 1.4)
        lean = uniform(-0.35, 0.35) * size
        base = x + uniform(-size * 0.45, size * 0.45)
        m.stroke([(base, y), (base + lean * 0.3 + uniform(-6, 6), y - h * 0.4), (base + lean * 0.8, y - h * 0.75),
                  (base + lean, y - h)], size * uniform(0.14, 0.28), 0.7, peak=0.25, jitter=0.3)
    core = s.mask()
    for _ in range(8):
        h = size * uniform(0.3, 0.8)
        lean = uniform(-0.25, 0.25) * size
        core.stroke([(x + uniform(-size * 0.25, size * 0.25), y), (x + lean * 0.5, y - h * 0.5), (x + lean, y - h)],
                    size * uniform(0.12, 0.2), 0.8, peak=0.3)
    a = s.soften(s.warp(m.alpha, 1.5), 1.2)
    c = s.soften(s.warp(core.alpha, 1.0), 1.0) * a
    s.hide(a * 0.9)
    s.add(a * (1.1 - 0.7 * c) * ink, FIRE)
    glow = np.exp(-(((s.X - x) / (size * 2.2)) ** 2) - ((s.Y - y + size * 0.4) / (size * 1.6)) ** 2)
    s.add(glow * 0.18 * ink, FIRE)


def cooking_pot(s, x, y, r, ink=1.0, lit=True):
    """The stockade's one iron pot on three stones, a fire under it and steam over it."""
    pot = s.mask().ellipse(x, y - r * 0.55, r, r * 0.72).alpha
    rim = s.mask().ellipse(x, y - r * 1.12, r * 0.9, r * 0.22).alpha
    s.hide(np.maximum(pot, rim))
    s.add(pot * (0.9 + 0.3 * smoothstep(x - r, x + r, s.X)) * ink)
    s.add(rim * 1.4 * ink)
    stones = s.mask()
    for dx in (-0.9, 0.0, 0.85):
        stones.ellipse(x + dx * r, y + r * 0.12, r * 0.3, r * 0.18)
    s.add(stones.alpha * 0.9 * ink)
    if lit:
        for dx in (-0.55, 0.5, 0.0):
            fire(s, x + dx * r, y + r * 0.15, r * 0.45, ink)
    smoke_column(s, x, y - r * 1.2, r * 6, 0.4 * ink, r * 1.5)


def flock(s, birds):
    m = s.mask()
    for x, y, size in birds:
        m.stroke([(x, y), (x - size * 0.5, y - size * 0.55), (x - size * 1.2, y - size * 0.5)], 2.2, peak=0.1)
        m.stroke([(x, y), (x + size * 0.5, y - size * 0.7), (x + size * 1.1, y - size * 0.9)], 2.2, peak=0.1)
    s.add(m.alpha * 1.5)


def sun(s, x, y, radius, strength=0.66):
    """The red disc: the one warm accent of a quiet sky, crossed by thin cloud."""
    disc = s.wet(s.warp(s.mask().ellipse(x, y, radius, radius).alpha, 0.6))
    s.add(disc * strength * smoothstep(1.9, 0.2, s.noise(200, 14) + (s.Y - y) / 55), RED)


def sky(s, horizon, strength=0.3, glow=None):
    """A wash darkening upward from the horizon, and a warm glow where the light is."""
    s.add(smoothstep(horizon, -300, s.Y + s.fog * 45) * strength * (1 + 0.15 * s.blot), BLUE)
    if glow:
        gx, gy, gw, gh, g = glow
        s.add(np.exp(-(((s.X - gx) / gw) ** 2) - ((s.Y - gy) / gh) ** 2) * (g + 0.05 * s.fog),
              np.array([0.02, 0.5, 1.05], np.float32))


def pine(s, x, y, h, lean=0.1, ink=1.0):
    """An old pine: a trunk that zigzags where wind and rock turned it, roots gripping the stone, long level
    boughs reaching out to either side, and pads of needles in dark fans along their outer two thirds."""
    trunk, needles, wash = s.mask(), s.mask(), s.mask()
    turn = brush.pick([-1, 1])
    points = [(x, y)]
    for k, t in enumerate(np.linspace(0.2, 1, 5)):
        points.append((x + lean * h * t + turn * (-1) ** k * h * uniform(0.04, 0.08), y - h * t))
    trunk.stroke(points, h * 0.055, 1, peak=0.03, tip=0.35, jitter=0.15)
    for side in (-1, 1):
        trunk.stroke([(x, y - h * 0.04), (x + side * h * 0.06, y - h * 0.005), (x + side * h * 0.12, y + h * 0.01)], h * 0.03, 1,
                     peak=0.05)
    path = brush.spline(points)
    for k, t in enumerate(np.linspace(0.3, 1.0, 7)):
        base = path[min(len(path) - 1, int(t * (len(path) - 1)))]
        side = (-1) ** k * turn
        reach = h * uniform(0.28, 0.5) * (1.15 - t * 0.45)
        bough = brush.spline([base, base + [side * reach * 0.45, -reach * 0.12 + uniform(-0.04, 0.04) * h],
                              base + [side * reach, -reach * uniform(0.0, 0.2)]])
        bough[:, 1] += brush.wobble(len(bough), 12, 2) * h * 0.006
        trunk.stroke(bough, h * 0.016 * (1.2 - t * 0.5), 1, peak=0.03, jitter=0.25, sampled=True)
        for q in bough[len(bough) // 3:: 7]:
            for _ in range(2):
                cx, cy = q[0] + uniform(-0.025, 0.025) * h, q[1] - uniform(0, 0.035) * h
                wash.ellipse(cx, cy - h * 0.01, h * 0.038, h * 0.017, 0.4)
                trunk.stroke([q, (cx, cy)], max(1.0, h * 0.003), 1)
                alpha = uniform(0.5, 1)
                for angle in np.linspace(-3.05, -0.1, 12):
                    r = h * uniform(0.022, 0.036)
                    needles.stroke([(cx, cy), (cx + r * np.cos(angle), cy + r * 0.72 * np.sin(angle))], max(0.9, h * 0.0022),
                                   alpha, peak=0.1)
    a = s.warp(trunk.alpha, 1.0)
    s.hide(a)
    s.add((a * (1 + 0.4 * s.noise(3, 6, octaves=2)).clip(0.1) + np.clip(a - s.soften(a, 2), 0, 1) * 3) * ink
          + needles.alpha * 1.6 * ink)
    s.add(a * 0.25 * ink, OCHRE)
    s.add(s.soften(s.warp(wash.alpha, 3), 3) * 0.75 * ink, np.array([1.15, 0.82, 0.85], np.float32))


def bank(s, y, ink=0.9, lean=0.0, tufts=120):
    """A nearer step of earth: a rim with grass on it, shaded below, so flat ground reads as lying in depth."""
    x = np.linspace(-60, s.W + 60, 9)
    points = np.c_[x, y + lean * (x - s.W / 2) + brush.wobble(9, 2, 2) * 14]
    edge = ground(s, points, ink, strokes=0.6)
    m = s.mask()
    for _ in range(tufts):
        x0 = uniform(-40, s.W + 40)
        y0 = np.interp(x0, edge[:, 0], edge[:, 1])
        for _ in range(int(brush.rng.integers(3, 8))):
            h = uniform(10, 34)
            m.stroke([(x0, y0 + 2), (x0 + uniform(-10, 10), y0 - h)], uniform(1.2, 2.6), uniform(0.5, 1), peak=0.05)
    s.add(m.alpha * ink * 1.2)
    stones = s.mask()
    for _ in range(tufts // 6):
        x0 = uniform(0, s.W)
        y0 = np.interp(x0, edge[:, 0], edge[:, 1]) + uniform(6, 60)
        r = uniform(6, 18)
        stones.ellipse(x0, y0, r, r * 0.55, 1, uniform(-0.3, 0.3))
    a = stones.alpha
    s.hide(a * 0.8)
    s.add((a * 0.35 + np.clip(a - s.soften(a, 1.5), 0, 1) * 1.2) * ink)
    return edge


def jagged(points, steps=3, size=18.0):
    """Breaks a smooth outline into angular steps, the way rock fractures."""
    points = np.asarray(points, float)
    out = [points[0]]
    for a, b in zip(points[:-1], points[1:]):
        for k in range(1, steps + 1):
            t = k / (steps + 1)
            q = a + (b - a) * t
            out.append(q + [uniform(-size, size) * 0.6, uniform(-size, size)])
        out.append(b)
    return np.array(out)
