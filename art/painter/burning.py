"""The stockade burning: tongues of flame, the smoke they roll up lit red from underneath, and the sparks.

Fire is the one thing on the scroll lighter than the night round it, so it is painted by taking the density away
first and laying back only a thin warm pigment; the hearts of the tongues keep the least of all.
"""

import numpy as np

from . import brush
from .brush import smoothstep, uniform
from .scroll import FIRE, INK, RED

HEART = np.array([0.02, 0.16, 0.75], np.float32)  # the yellow at the root of a flame


def tongue(m, x, y, h, w, alpha=1.0):
    """One tongue of flame from its root at (x, y), `h` tall and `w` wide: it sways as it climbs, licks off to a
    point, and now and then throws a smaller tongue off to one side."""
    sway, curl = uniform(-0.3, 0.3) * h, uniform(-0.2, 0.2) * h
    points = [(x, y), (x + sway * 0.25 - curl * 0.3, y - h * 0.3), (x + sway * 0.6 + curl, y - h * 0.64), (x + sway + curl * 0.4, y - h)]
    m.stroke(points, w, alpha, peak=0.2, jitter=0.4, tip=0.02)
    if uniform() < 0.45:
        fork = np.array(points[2]) * 0.7 + np.array(points[1]) * 0.3
        side = np.sign(uniform(-1, 1)) * w
        m.stroke([fork, fork + [side * 0.6, -h * 0.2], fork + [side * 1.1 + curl * 0.3, -h * 0.42]], w * 0.45, alpha, peak=0.2,
                 jitter=0.3, tip=0.02)


def blaze(s, roots, ink=1.0):
    """Fire standing along the stockade: at each root (x, y, height, spread) a cluster of tongues, tallest at its
    middle, their roots staggered along the broken line of palings and roofs rather than set in a row."""
    outer, inner = s.mask(), s.mask()
    for x, y, h, spread in roots:
        for _ in range(int(spread / 5) + 8):
            off = uniform(-1, 1)
            bx, by = x + off * spread, y + uniform(-0.12, 0.12) * h
            tall = h * uniform(0.35, 1.1) * (1 - 0.55 * abs(off))
            tongue(outer, bx, by, tall, h * uniform(0.12, 0.22))
        for _ in range(int(spread / 10) + 4):
            off = uniform(-0.6, 0.6)
            tongue(inner, x + off * spread, y + uniform(-0.05, 0.12) * h, h * uniform(0.2, 0.5), h * uniform(0.08, 0.14))
    a = s.soften(s.warp(outer.alpha, 1.4), 0.7)
    heart = s.soften(s.warp(inner.alpha, 1.0), 1.2) * a
    s.hide(a * 0.96)
    # Orange through the body of each tongue, red at its edges where it cools, yellow at the root.
    rim = np.clip(a - s.soften(a, 2.5), 0, 1)
    s.add(a * (0.85 - 0.65 * heart) * ink * (1 + 0.2 * s.streak).clip(0.5), FIRE)
    s.add(heart * 0.5 * ink, HEART)
    s.add(rim * 0.5 * ink, RED)
    for x, y, h, spread in roots:
        glow = np.exp(-(((s.X - x) / (spread + h * 1.2)) ** 2) - ((s.Y - y + h * 0.4) / (h * 1.3)) ** 2)
        s.add(glow * 0.12 * ink, FIRE)
    return a


def smoke(s, roots, rise=520.0, drift=700.0, ink=1.0):
    """Smoke rolling up from each root (x, y, width) and away on the wind, in billows that grow as they climb;
    the fire lights each billow red from underneath, and the higher it goes the blacker it is."""
    m = s.mask()
    bottom = max(y for _, y, _ in roots)
    for x, y, width in roots:
        lean = drift * uniform(0.7, 1.2)
        for k in range(40):
            t = (k + uniform(0, 1)) / 40
            cx = x + lean * t ** 1.6 + uniform(-0.4, 0.4) * width * (0.5 + t)
            cy = y - rise * (t ** 0.8) * uniform(0.9, 1.1)
            r = width * (0.5 + 2.4 * t) * uniform(0.7, 1.2)
            m.ellipse(cx, cy, r, r * uniform(0.55, 0.8), uniform(0.35, 0.6), uniform(-0.3, 0.1))
    a = s.soften(s.warp(m.alpha, 10), 10)
    # Where a billow's lower side faces the fire: smoke present, and less of it just below.
    shift = max(1, int(round(26 * s.k)))
    below = np.r_[a[shift:], np.repeat(a[-1:], shift, axis=0)]
    underside = s.soften(np.clip(a - below, 0, 1), 3)
    near = smoothstep(bottom - rise * 0.9, bottom - 40, s.Y)
    s.hide(a * 0.3)
    s.add(a * ink * (1.1 + 0.3 * s.fog) * (1 - 0.5 * near), INK)
    s.add(a * ink * 0.6 * near, FIRE * 0.6 + RED * 0.3)
    s.hide(underside * (0.5 + 0.5 * near))
    s.add(underside * ink * (0.5 + 0.8 * near), FIRE * 0.6 + RED * 0.4)


def sparks(s, roots, count=160, ink=1.0):
    """Embers thrown up from the fire at each root (x, y, spread): thick over the flames, thinning as they climb
    and drift, each a bright point or a short streak of its flight."""
    m = s.mask()
    for _ in range(count):
        x, y, spread = roots[brush.rng.integers(len(roots))]
        t = brush.rng.exponential(0.35)
        ex, ey = x + uniform(-1, 1) * spread + t * uniform(40, 400), y - 40 - t * uniform(250, 520)
        r = uniform(1.2, 3.2) * (1.2 - min(t, 1) * 0.5)
        if uniform() < 0.4:
            m.stroke([(ex, ey), (ex - uniform(2, 8), ey + uniform(8, 20))], r * 1.4, uniform(0.6, 1), tip=0.3)
        else:
            m.ellipse(ex, ey, r, r, uniform(0.6, 1))
    a = m.alpha
    s.hide(a)
    s.add(a * 0.8 * ink, FIRE)
    s.add(s.soften(a, 4) * 0.5 * ink, FIRE)
