"""What the stockade's people have built with their hands: wall runs, the boards they ram earth in, the gate and
its towers, the hall, the lean-to, trestles, stacks of timber.

All of it is poor and home-made: rammed earth, split palings, thatch, rope. Nothing is squared by a carpenter.
"""

import numpy as np

from . import brush, people
from . import scroll as sc
from .brush import smoothstep, uniform
from .scroll import INK, OCHRE


def wall_run(s, x0, y0, h0, x1, y1, h1, pieces=6, palings=True, ink=1.0):
    """A stretch of rammed earth topped by palings, its height shrinking as it runs away from us, its foot in
    the shadow and weeds of the ground it stands on."""
    foot = s.mask().stroke([(x0, y0 + h0 * 0.03), (x1, y1 + h1 * 0.03)], min(36.0, (h0 + h1) * 0.06), 0.8, peak=0.5, tip=0.6).alpha
    s.add(s.soften(s.warp(foot, 3), 6) * 0.5 * ink)
    for k in range(pieces):
        t0, t1 = k / pieces, (k + 1) / pieces
        ax, ay = x0 + (x1 - x0) * t0, y0 + (y1 - y0) * t0
        bx, by = x0 + (x1 - x0) * t1 + 1, y0 + (y1 - y0) * t1
        h = h0 + (h1 - h0) * (t0 + t1) / 2
        sc.earth_wall(s, ax, ay, bx, by, h * 0.55, h * 0.1, ink)
        if palings:
            sc.palisade(s, ax, ay - h * 0.52, bx, by - h * 0.52, h * 0.45, ink, spacing=max(6.0, h * 0.1))
    sc.grass(s, min(x0, x1), max(x0, x1), min(y0, y1), max(y0, y1) + 10, int(abs(x1 - x0) / 8), 0.7 * ink)


def ramming_boards(s, x0, y0, x1, y1, height, ink=1.0):
    """The frame a wall is rammed in: planks on edge held by paired posts and lashed, the loose earth heaped
    on top where the pounders stand."""
    depth = height * 0.22
    earth = s.mask().polygon([(x0, y0 - height), (x1, y1 - height), (x1 + depth, y1 - height - depth * 0.6),
                              (x0 + depth, y0 - height - depth * 0.6)]).alpha
    earth = s.warp(earth, 1.2)
    s.hide(earth)
    s.add(earth * (0.4 + 0.15 * s.blot).clip(0) * ink, OCHRE)
    s.add(earth * (0.1 + 0.1 * s.dry).clip(0) * ink)
    wood = s.mask()
    lines = s.mask()
    rows = 4
    for r in range(rows):
        # Each plank is split by hand: it tapers, bows a little, and its edge line breaks where the brush ran dry.
        v = height * (r + 0.5) / rows
        thick = height / rows * uniform(0.8, 0.92)
        sag = uniform(-0.06, 0.06) * thick
        left, right = np.array([x0, y0 - v]), np.array([x1, y1 - v])
        mid = (left + right) / 2 + [0, sag]
        wood.stroke([left, mid, right], thick * 2, 1.0, peak=0.5, tip=uniform(0.82, 0.95), jitter=0.08)
        edge = brush.spline([left - [0, thick], mid - [0, thick], right - [0, thick]], 3)
        i = 0
        while i < len(edge) - 6:
            step = int(brush.rng.integers(30, 120))
            lines.stroke(edge[i: i + step], uniform(1.0, 2.2), uniform(0.5, 0.9), tip=0.5, jitter=0.5, sampled=True)
            i += step + int(brush.rng.integers(2, 20))
    count = max(2, int(abs(x1 - x0) / 120))
    for k in range(count + 1):
        t = (k + uniform(-0.12, 0.12) * (0 < k < count)) / count
        px, py = x0 + (x1 - x0) * t, y0 + (y1 - y0) * t
        for dx in (-4, 4):
            lean = uniform(-3, 3)
            lines.stroke([(px + dx, py + 6), (px + dx + lean * 0.4 + uniform(-1.5, 1.5), py - height * 0.5),
                          (px + dx + lean, py - height - uniform(10, 24))], uniform(3.8, 5.2), uniform(0.8, 1.0), tip=0.6, jitter=0.3)
        for v in (height * uniform(0.15, 0.25), height * uniform(0.75, 0.85)):
            lines.stroke([(px - 9, py - v - 3), (px, py - v + uniform(-1, 1)), (px + 9, py - v + 3)], 2.2, 0.85, jitter=0.5)
    a = s.warp(wood.alpha, 0.6)
    grain = smoothstep(-1.3, 1.3, s.dry)
    s.hide(a * 0.9)
    s.add(a * (0.34 + 0.1 * s.streak).clip(0) * ink, OCHRE)
    s.add(a * (0.06 + 0.16 * grain + 0.14 * smoothstep(-0.5, 1.5, s.streak)) * ink)
    s.add(s.warp(lines.alpha, 0.4) * (1.0 + 0.5 * grain) * ink)


def ladder(s, foot, top, width, ink=1.0):
    """A ladder of two poles with lashed rungs, leaned from `foot` on the ground to `top`."""
    foot, top = np.asarray(foot, float), np.asarray(top, float)
    along = top - foot
    across = np.array([along[1], -along[0]]) / np.hypot(*along) * width / 2
    m = s.mask()
    for side in (-1, 1):
        bend = across * uniform(-0.15, 0.15)
        m.stroke([foot + side * across, (foot + top) / 2 + side * across + bend, top + side * across * 0.85 + along * 0.04],
                 width * 0.12, tip=0.7, jitter=0.3)
    for t in np.linspace(0.1, 0.92, 8):
        q = foot + along * (t + uniform(-0.015, 0.015))
        m.stroke([q - across * 1.1, q + across * uniform(0.95, 1.15) + along * uniform(-0.01, 0.01)], width * 0.08, tip=0.7,
                 jitter=0.4)
    a = s.warp(m.alpha, 0.4)
    s.hide(a)
    s.add(a * 0.45 * ink, OCHRE)
    s.add(a * (0.7 + 0.5 * smoothstep(-1.5, 1.2, s.dry)) * ink)


def earth_heap(s, x, y, w, h, ink=1.0):
    """A heap of dug earth, a basket's worth at a time."""
    outline = np.c_[np.linspace(x - w / 2, x + w / 2, 12), y - h * np.sin(np.linspace(0, np.pi, 12)) ** 0.8]
    a = s.warp(s.mask().polygon(np.r_[outline, [[x + w / 2, y + 4], [x - w / 2, y + 4]]]).alpha, 1.0)
    s.hide(a)
    s.add(a * (0.45 + 0.2 * s.blot).clip(0) * ink, OCHRE)
    s.add(a * (0.12 + 0.3 * smoothstep(y - h * 0.3, y, s.Y)) * ink)
    dots = s.mask()
    for _ in range(int(w / 5)):
        dots.ellipse(x + uniform(-w / 2, w / 2) * 0.9, y - uniform(0, h) * 0.8, uniform(1, 3), uniform(1, 2), 0.8)
    s.add(dots.alpha * a * 0.9 * ink + np.clip(a - s.soften(a, 1.5), 0, 1) * ink)


def tower(s, x, y, height=270, width=90, ink=1.0):
    """A watch platform on four lashed poles, a breastwork of palings and a scrap of thatch over it."""
    m = s.mask()
    # Four trunks as they were felled, each with its own bow, braced with whatever poles were to hand.
    for side in (-1, 1):
        bow = uniform(-0.05, 0.05) * width
        m.stroke([(x + side * width * 0.5, y), (x + side * width * 0.44 + bow, y - height * 0.5), (x + side * width * 0.38, y - height)],
                 width * uniform(0.06, 0.08), tip=0.6, jitter=0.3)
    for k in range(3):
        y0 = y - height * k / 3
        y1 = y - height * (k + 1) / 3 + uniform(-0.03, 0.03) * height
        m.stroke([(x - width * 0.5 + 5 * k, y0), (x + width * 0.38, y1)], width * uniform(0.025, 0.04), tip=0.6, jitter=0.4)
        m.stroke([(x + width * 0.5 - 5 * k, y0 + uniform(-0.03, 0.03) * height), (x - width * 0.38, y1)], width * uniform(0.025, 0.04),
                 tip=0.6, jitter=0.4)
    m.stroke([(x - width * 0.62, y - height), (x, y - height + uniform(-2, 3)), (x + width * 0.62, y - height - uniform(0, 4))],
             width * 0.09, tip=0.6, jitter=0.3)
    a = s.warp(m.alpha, 0.5)
    s.hide(a)
    s.add(a * (1.1 + 0.5 * smoothstep(-1.3, 1.3, s.dry)) * ink)
    sc.palisade(s, x - width * 0.6, y - height, x + width * 0.6, y - height, width * 0.4, ink, spacing=width * 0.12)
    sc.hut(s, x, y - height - width * 0.55, width * 1.15, width * 0.12, ink, door=False, roof=width * 0.35)


def gate_leaves(s, x, y, width, height, open_=0.35, ink=1.0):
    """Two leaves of lashed palings on a lintel log; the right one swung in, showing the dark within."""
    dark = s.mask().polygon([(x - width / 2, y), (x - width / 2, y - height), (x + width / 2, y - height), (x + width / 2, y)]).alpha
    s.hide(dark)
    s.add(s.warp(dark, 0.5) * (1.1 + 0.2 * s.blot) * ink)
    left = x - width / 2
    leaf = s.mask()
    leaf.polygon([(left, y + 2), (left, y - height), (x, y - height), (x, y + 2)])
    hinge = x + width / 2
    swung = width / 2 * (1 - open_)
    leaf.polygon([(hinge - swung, y + 10), (hinge - swung, y - height - 6), (hinge, y - height), (hinge, y + 2)])
    a = s.warp(leaf.alpha, 0.4)
    s.hide(a)
    s.add(a * (0.38 + 0.12 * s.streak).clip(0) * ink, OCHRE)
    s.add(a * (0.14 + 0.22 * smoothstep(-0.5, 1.5, s.streak)) * ink)
    lines = s.mask()
    for u in np.linspace(left + 8, x - 4, 6):
        lines.stroke([(u, y), (u + uniform(-2, 2), y - height * 0.5), (u + uniform(-2, 2), y - height)], uniform(1.2, 2.4),
                     uniform(0.55, 0.9), tip=0.5, jitter=0.45)
    for u in np.linspace(hinge - swung + 5, hinge - 4, 4):
        lines.stroke([(u, y + 4), (u + uniform(-2, 2), y - height * 0.5), (u, y - height - 2)], uniform(1.2, 2.4), uniform(0.55, 0.9),
                     tip=0.5, jitter=0.45)
    for v in (0.2, 0.78):
        lines.stroke([(left, y - height * v), (x, y - height * v - 2)], 6, 0.95, tip=0.8)
        lines.stroke([(hinge - swung, y - height * v + 4), (hinge, y - height * v)], 6, 0.95, tip=0.8)
    lines.stroke([(left - width * 0.25, y - height - 4), (x, y - height - 10), (hinge + width * 0.25, y - height - 4)], 16,
                 1.0, tip=0.7, jitter=0.2)
    s.add(s.warp(lines.alpha, 0.3) * 1.5 * ink + np.clip(a - s.soften(a, 1.5), 0, 1) * ink)


def hall(s, x, y, w, h, ink=1.0):
    """The council hall: the biggest roof in the stockade, and still only wattle and daub under thatch, its
    front open between rough posts so that everyone can hear."""
    sc.hut(s, x, y - h * 0.05, w * 1.02, h * 0.95, ink, door=False, roof=h * 0.95)
    top = y - h * 0.68
    inside = s.warp(s.mask().polygon([(x - w * 0.34, y), (x - w * 0.34, top), (x + w * 0.34, top), (x + w * 0.34, y)]).alpha, 0.5)
    s.hide(inside)
    s.add(inside * (0.6 + 0.35 * smoothstep(y, top, s.Y) + 0.1 * s.blot) * ink, INK * 0.8 + OCHRE * 0.3)
    mats = s.warp(s.mask().polygon([(x - w * 0.3, y - 4), (x + w * 0.3, y - 4), (x + w * 0.26, y - h * 0.12),
                                    (x - w * 0.26, y - h * 0.12)]).alpha, 0.5)
    s.add(mats * 0.35 * ink, OCHRE)
    posts = s.mask()
    for u in (-0.34, -0.12, 0.12, 0.34):
        posts.stroke([(x + u * w, y + 4), (x + u * w + uniform(-2, 2), top - 6)], w * 0.022, tip=0.8, jitter=0.25)
    posts.stroke([(x - w * 0.37, top), (x + w * 0.37, top - 2)], w * 0.02, tip=0.9, jitter=0.2)
    a = s.warp(posts.alpha, 0.3)
    s.hide(a)
    s.add(a * 0.5 * ink, OCHRE)
    s.add(a * 0.9 * ink)
    step = s.mask().polygon([(x - w * 0.36, y + 4), (x + w * 0.36, y + 4), (x + w * 0.4, y + 16), (x - w * 0.4, y + 16)]).alpha
    s.add(s.warp(step, 0.5) * 0.45 * ink, OCHRE)


def shed(s, x, y, w, h, ink=1.0):
    """An open-sided lean-to: rough posts and a long low thatch, the wattle back wall in its shadow."""
    back = s.warp(s.mask().polygon([(x - w * 0.5, y - 6), (x - w * 0.5, y - h + 30), (x + w * 0.5, y - h + 30),
                                    (x + w * 0.5, y - 6)]).alpha, 0.6)
    s.hide(back)
    s.add(back * (0.45 + 0.35 * smoothstep(y, y - h, s.Y) + 0.1 * s.blot) * ink, INK * 0.6 + OCHRE * 0.4)
    wattle = s.mask()
    for u in np.linspace(x - w * 0.48, x + w * 0.48, int(w / 16)):
        wattle.stroke([(u, y - 6), (u + uniform(-3, 3), y - h + 30)], 1.4, uniform(0.3, 0.6), tip=0.8)
    s.add(wattle.alpha * back * 0.7 * ink)
    m = s.mask()
    for dx in (-0.46, -0.16, 0.16, 0.46):
        m.stroke([(x + dx * w, y + 10), (x + dx * w + uniform(-3, 3), y - h)], w * 0.014, tip=0.8, jitter=0.2)
    a = s.warp(m.alpha, 0.4)
    s.hide(a)
    s.add(a * 0.4 * ink, OCHRE)
    s.add(a * 1.1 * ink)
    sc.hut(s, x, y - h + 40, w * 1.05, 50, ink, door=False, roof=min(170, w * 0.22))


def trestle(s, x, y, w, log=26.0, ink=1.0):
    """A log across two cross-legged trestles, waiting for the saw."""
    m = s.mask()
    people.ground_shadow(s, x, y, w * 0.55, ink)
    for side in (-1, 1):
        cx = x + side * w * 0.36
        m.stroke([(cx - 22, y), (cx + 14, y - 70)], 5, tip=0.8)
        m.stroke([(cx + 22, y), (cx - 14, y - 70)], 5, tip=0.8)
    a = s.warp(m.alpha, 0.3)
    s.hide(a)
    s.add(a * 1.2 * ink)
    timber(s, x - w * 0.55, y - 76, x + w * 0.55, y - 80, log, ink)


def timber(s, x0, y0, x1, y1, r, ink=1.0):
    """A trunk lying from (x0, y0) to (x1, y1): bark streaks, a shadowed underside, a cut end with its rings."""
    shade = s.mask().stroke([(x0, y0 + r * 0.95), (x1 + r * 0.3, y1 + r * 0.95)], r * 0.5, 0.7, peak=0.5, tip=0.6).alpha
    s.add(s.soften(shade, r * 0.2) * 0.5 * ink)
    # A trunk is never a cylinder: it swells and narrows, and its outline knots where branches were lopped.
    mid = ((x0 + x1) / 2 + uniform(-0.1, 0.1) * (x1 - x0), (y0 + y1) / 2 + uniform(-0.12, 0.12) * r)
    body = s.mask().stroke([(x0 - r * 0.2, y0), mid, (x1, y1)], r * 2.05, 1.0, peak=uniform(0.3, 0.7), tip=uniform(0.8, 0.92),
                           jitter=0.07).alpha
    body = s.warp(body, 0.8)
    s.hide(body)
    s.add(body * (0.38 + 0.3 * smoothstep(y0 - r, y0 + r, s.Y)) * ink, OCHRE)
    bark = s.mask()
    for _ in range(int(abs(x1 - x0) / 10)):
        t = uniform(0, 1)
        px, py = x0 + (x1 - x0) * t, y0 + (y1 - y0) * t + uniform(-r, r) * 0.8
        L = uniform(14, 60)
        bark.stroke([(px, py), (px + L * 0.5, py + uniform(-2.5, 2.5)), (px + L, py + uniform(-3, 3))], uniform(0.8, 2.4),
                    uniform(0.25, 0.8), jitter=0.5)
    grain = smoothstep(-1.3, 1.3, s.dry)
    s.add(body * (0.1 + 0.12 * grain + bark.alpha * 0.8) * ink + np.clip(body - s.soften(body, 1.5), 0, 1) * 1.3 * ink)
    end = s.mask().ellipse(x1, y1, r * 0.5, r).alpha
    rings = s.mask()
    t = np.linspace(0, 2 * np.pi, 40)
    for k in (0.3, 0.55, 0.78):
        wobble = 1 + brush.wobble(40, 8, 2) * 0.06
        rings.stroke(np.c_[x1 + k * r * 0.5 * np.cos(t) * wobble, y1 + k * r * np.sin(t) * wobble], uniform(0.7, 1.2),
                     uniform(0.45, 0.8), sampled=True, tip=1, jitter=0.4)
    s.hide(end)
    s.add(end * 0.22 * ink, OCHRE)
    s.add((rings.alpha * 0.8 + np.clip(end - s.soften(end, 1.2), 0, 1) * 1.4) * ink)


def log_pile(s, x, y, length, r=20.0, ink=1.0):
    """Felled trunks stacked three, two, one."""
    for row, count in enumerate((3, 2, 1)):
        for k in range(count):
            size = r * uniform(0.82, 1.15)
            ex = x + length + (k + row * 0.5) * r * 2.0 + uniform(-0.5, 0.5) * r
            ey = y - row * r * 1.75 - k * 4 + uniform(-0.1, 0.1) * r
            timber(s, x + row * 24 + k * 10 + uniform(-20, 20), ey, ex, ey + uniform(-0.15, 0.15) * r, size, ink)


def paling_stack(s, x, y, count, height, ink=1.0):
    """Split palings leaned against a rail, sharpened and waiting to be set."""
    fill, lines = s.mask(), s.mask()
    for k in range(count):
        bx = x + k * height * 0.09 + uniform(-3, 3)
        lean = height * uniform(0.18, 0.28)
        half = height * 0.035
        fill.polygon([(bx - half, y), (bx + lean - half, y - height), (bx + lean, y - height - half * 2.5),
                      (bx + lean + half, y - height), (bx + half, y)])
        lines.stroke([(bx + half, y), (bx + lean + half, y - height)], 1.4, 0.8, tip=0.6)
    lines.stroke([(x - 10, y - height * 0.75), (x + count * height * 0.09 + height * 0.3, y - height * 0.75)], 5, 1, tip=0.8)
    a = s.warp(fill.alpha, 0.3)
    s.hide(a)
    s.add(a * 0.4 * ink, OCHRE)
    s.add(a * (0.15 + 0.2 * smoothstep(-0.5, 1.5, s.streak)) * ink + lines.alpha * 1.3 * ink)


def timber_frame(s, x, y, w, h, ink=1.0):
    """The bare poles of a storehouse going up, lashed where they cross."""
    m = s.mask()
    for dx in (-0.5, -0.17, 0.17, 0.5):
        m.stroke([(x + dx * w, y), (x + dx * w + uniform(-4, 4), y - h * 0.5), (x + dx * w + uniform(-4, 4), y - h)], uniform(6.5, 9),
                 tip=0.6, jitter=0.35)
    m.stroke([(x - w * 0.58, y - h), (x + w * 0.58, y - h)], 9, tip=0.85)
    for side in (-1, 1):
        m.stroke([(x + side * w * 0.6, y - h + 6), (x, y - h - w * 0.25)], 7, tip=0.85)
    m.stroke([(x - w * 0.5, y - h * 0.5), (x + w * 0.5, y - h * 0.5)], 6, tip=0.85)
    a = s.warp(m.alpha, 0.4)
    s.hide(a)
    s.add(a * 0.45 * ink, OCHRE)
    s.add(a * 1.2 * ink)


def forge(s, x, y, size, ink=1.0):
    """A clay hearth with bellows-mouth: the fire is the scene's one red, smoke leaning off with the wind."""
    body = s.mask()
    body.polygon([(x - size, y), (x - size * 0.8, y - size * 0.9), (x - size * 0.3, y - size * 1.2), (x + size * 0.3, y - size * 1.2),
                  (x + size * 0.8, y - size * 0.9), (x + size, y)])
    a = s.warp(body.alpha, 0.8)
    s.hide(a)
    s.add(a * (0.5 + 0.15 * s.blot) * ink, OCHRE)
    s.add(a * (0.2 + 0.3 * smoothstep(x - size, x + size, s.X)) * ink)
    mouth = s.mask().ellipse(x, y - size * 0.45, size * 0.32, size * 0.28).alpha
    s.hide(mouth)
    s.add(mouth * 1.1, sc.FIRE)
    sc.fire(s, x, y - size * 1.15, size * 0.55, ink)
    sc.smoke_column(s, x, y - size * 1.3, size * 5, 0.35 * ink, size * 2.5)
