"""The one thing each person holds, which says who they are.

A prop rises from a sleeve. Where it has a shaft or a stem, the hand shows round it, closed, knuckles to
us; bowls and cups are still cradled inside the long sleeves, as they were.
"""

import numpy as np

from .brush import smoothstep, uniform
from .canvas import INK, darker
from .figure import SHADE

WOOD = (150, 112, 74)
PALE_WOOD = (196, 170, 128)
IRON = (96, 98, 100)
BAMBOO = (186, 170, 112)


def sleeve(canvas, f, x, y):
    """A forearm raised from the side of the body, its wide sleeve hiding the hand that holds the prop at (x, y).

    The sleeve's mouth faces us and its slack hangs below the wrist, as a wide hemp sleeve does.
    """
    colour = f.p.robe
    side = 1 if x > 0 else -1
    elbow = np.array([side * (abs(x) + 1.1) * f.p.build, y + 1.5])
    wrist = np.array([x, y])
    d = (wrist - elbow) / np.linalg.norm(wrist - elbow)
    n = np.array([-d[1], d[0]]) * side
    w0, w1 = 0.72, 0.6
    hang = wrist + np.array([side * 0.3, 0.95])
    arm = canvas.shape(
        [f.at(*(elbow + n * w0), *((elbow + wrist) / 2 + n * (w0 + w1) / 2 * 1.05), *(wrist + n * w1)),
         f.at(*(wrist + n * w1), *(wrist + d * 0.18), *(wrist - n * w1)),
         f.at(*(wrist - n * w1), *(wrist - n * w1 * 1.3 + [0, 0.6]), *hang),
         f.at(*hang, *((hang + elbow) / 2 + [0, 0.35]), *(elbow - n * w0)),
         f.at(*(elbow - n * w0), *(elbow + n * w0))],
        colour, 3.0, 0.08, 0.5,
    )
    canvas.wash([f.at(*(elbow + n * 0.3), *((elbow + wrist) / 2 - n * 0.2), *(wrist - n * 0.3)),
                 f.at(*(wrist - n * 0.4 + [0, 0.3]), *(hang + [-side * 0.2, -0.2]))], 16, arm, darker(colour, 0.86), 0.6, 5)
    canvas.lines([f.at(*(wrist - n * 0.2 + [0, 0.35]), *(wrist - n * 0.1 + [side * 0.1, 0.9]), *(hang + [-side * 0.15, -0.05])),
                  f.at(*((elbow + wrist) / 2 + n * 0.2), *((elbow + wrist) / 2 + n * 0.05 + [0, 0.4]))], 2.2)
    # The cuff: a turned-back hem round the sleeve's mouth, and the dark inside where the hand is.
    centre = f.at(*(wrist + d * 0.05))[0]
    angle = np.arctan2(n[1], n[0])
    cuff = canvas.mask().ellipse(centre[0], centre[1], w1 * f.u * 1.0, 0.24 * f.u, 1, angle).alpha
    canvas.put(cuff, darker(colour, 0.8))
    hole = canvas.mask().ellipse(centre[0], centre[1], w1 * f.u * 0.72, 0.13 * f.u, 1, angle).alpha
    canvas.put(hole, darker(colour, 0.35))
    t = np.linspace(0, 2 * np.pi, 60)
    ring = np.c_[np.cos(t) * w1 * f.u, np.sin(t) * 0.24 * f.u] @ np.array([[np.cos(angle), np.sin(angle)],
                                                                           [-np.sin(angle), np.cos(angle)]])
    canvas.lines([ring + centre], 2.2, sampled=True, tip=0.9)
    return arm


def fist(canvas, f, x, y):
    """The hand closed round a shaft just out of the sleeve whose wrist is at (x, y): four fingers stacked
    round it towards us, the thumb laid over them, and the shaft showing above and below."""
    side = 1 if x > 0 else -1
    skin = f.p.skin
    line = darker(SHADE, 0.6)
    big = 1.08 if f.p.build > 1.1 else (0.9 if f.p.sex == "woman" or f.p.age < 16 else 1.0)

    def at(*points):
        q = np.asarray(points, float).reshape(-1, 2) * big * [side, 1] + [x, y - 0.3]
        return f.at(*q.ravel())

    hand = canvas.shape([at(-0.36, -0.2, -0.1, -0.36, 0.24, -0.34, 0.42, -0.1), at(0.42, -0.1, 0.44, 0.16, 0.22, 0.34),
                         at(0.22, 0.34, -0.16, 0.34, -0.38, 0.12, -0.36, -0.2)], skin, 2.0, 0.02, 0.3)
    canvas.wash([at(0.36, -0.22, 0.38, 0.1, 0.1, 0.32)], 12, hand, SHADE, 0.7, 5)
    canvas.wash([at(-0.3, 0.3, 0.2, 0.34)], 10, hand, SHADE, 0.5, 4)
    # The fingers' joints, and the folds between them where the knuckles turn.
    canvas.lines([at(0.0, -0.17, 0.22, -0.15, 0.4, -0.1), at(0.02, 0.0, 0.22, 0.03, 0.42, 0.06), at(0.02, 0.16, 0.2, 0.19, 0.36, 0.24)],
                 1.4, line, 0.9)
    canvas.lines([at(0.0, -0.17, -0.04, -0.08, 0.02, 0.0), at(0.02, 0.0, -0.02, 0.08, 0.02, 0.16)], 1.1, line, 0.7)
    thumb = canvas.shape([at(-0.36, -0.18, -0.18, -0.34, 0.1, -0.32, 0.2, -0.22), at(0.2, -0.22, 0.02, -0.14, -0.3, -0.02)],
                         skin, 1.7, 0.02, 0.25)
    canvas.wash([at(-0.3, -0.06, 0.05, -0.16)], 8, thumb, SHADE, 0.5, 3)
    canvas.lines([at(0.1, -0.3, 0.19, -0.22, 0.1, -0.18)], 1.1, line, 0.8)


def pole(canvas, f, start, end, width, colour, line=2.2):
    """A straight shaft with inked edges: spear, ladle handle, oar."""
    p0, p1 = f.at(*start)[0], f.at(*end)[0]
    d = (p1 - p0) / np.linalg.norm(p1 - p0)
    n = np.array([-d[1], d[0]]) * width * f.u / 2
    outline = [np.array([p0 + n, p1 + n]), np.array([p1 + n, p1 - n]), np.array([p1 - n, p0 - n]), np.array([p0 - n, p0 + n])]
    shaft = canvas.shape([np.r_[s[0], (s[0] + s[1]) / 2, s[1]] for s in outline], colour, line, 0.06, 0.3)
    canvas.tint(shaft * 0.3 * smoothstep(-0.5, 1.5, canvas.noise(2, 40, octaves=2)), darker(colour, 0.8))
    return shaft


def rotate(points, angle):
    c, s = np.cos(angle), np.sin(angle)
    return np.asarray(points, float).reshape(-1, 2) @ np.array([[c, -s], [s, c]]).T


def ladle(canvas, f, x, y):
    """The cook's gourd ladle, its bowl up by her shoulder, the last of the gruel in it."""
    pole(canvas, f, (x, y + 0.1), (x - 0.55, y - 3.45), 0.19, WOOD)
    top = y - 3.75
    bowl = canvas.shape([f.at(x - 1.5, top, x - 1.35, top + 0.75, x - 0.7, top + 1.1, x, top + 0.8, x + 0.15, top + 0.05),
                         f.at(x + 0.15, top + 0.05, x - 0.65, top - 0.15, x - 1.5, top)], (178, 142, 92), 2.6, 0.06)
    canvas.put(canvas.mask().outline([f.at(x - 1.45, top + 0.02, x - 0.65, top - 0.18, x + 0.1, top + 0.07),
                                      f.at(x + 0.1, top + 0.07, x - 0.65, top + 0.25, x - 1.45, top + 0.02)]).alpha,
               (92, 66, 44))
    canvas.put(canvas.mask().outline([f.at(x - 1.25, top + 0.08, x - 0.65, top, x - 0.1, top + 0.1),
                                      f.at(x - 0.1, top + 0.1, x - 0.65, top + 0.2, x - 1.25, top + 0.08)]).alpha * 0.7,
               (196, 184, 150))
    canvas.wash([f.at(x - 0.1, top + 0.2, x - 0.3, top + 0.8, x - 0.8, top + 1.0)], 16, bowl, (120, 90, 60), 0.7, 5)
    canvas.lines([f.at(x - 1.1, top + 0.4, x - 0.7, top + 0.7, x - 0.2, top + 0.65)], 1.2, (110, 80, 50), 0.6)
    sleeve(canvas, f, x, y)
    pole(canvas, f, (x, y + 0.06), (x - 0.1, y - 0.6), 0.19, WOOD)  # the handle going into the fist


def feather_fan(canvas, f, x, y, missing=()):
    """A strategist's feather fan; his has lost a third of its feathers, and the bare quills show."""
    origin = f.at(x - 0.05, y - 0.9)[0]
    # The feathers spread wide from the handle, as a fan does, so the gaps where some are lost show.
    spread = f.swing_about[2] if f.swing_about else 0.0
    angles = np.linspace(-2.3, -0.75, 13) + spread
    middle = -1.525 + spread
    kept = [a for k, a in enumerate(angles) if k not in missing]
    for angle in sorted(kept, key=lambda a: -abs(a - middle)):
        length = f.u * (2.4 - abs(angle - middle) ** 2 * 0.9) * uniform(0.85, 1.0)
        d = np.array([np.cos(angle), np.sin(angle)])
        n = np.array([d[1], -d[0]])
        k = f.u / 66

        def point(t, s):
            return origin + d * length * t + n * s * k

        feather = canvas.shape(
            [np.array([point(0, 2), point(0.4, 10), point(0.8, 15), point(0.95, 8), point(1, 0)]),
             np.array([point(1, 0), point(0.95, -8), point(0.8, -15), point(0.4, -10), point(0, -2)])],
            (226, 219, 200), 1.5, 0.025, 0.25,
        )
        canvas.tint(feather * smoothstep(0.7, 1.0, np.hypot(canvas.X - origin[0], canvas.Y - origin[1]) / length) * 0.8,
                    (84, 80, 78))
        canvas.lines([np.array([point(0, 0), point(0.5, 0), point(0.96, 0)])], 1.5, (70, 60, 52), peak=0.1)
        barbs = [np.array([point(t, 0), point(t + 0.07, g * 14)]) for t in np.arange(0.25, 0.9, 0.05) for g in (-1, 1)]
        canvas.lines(barbs, 0.7, (90, 82, 74), 0.55, feather)
    for k in missing:
        d = np.array([np.cos(angles[k]), np.sin(angles[k])])
        canvas.lines([np.array([origin, origin + d * f.u * 0.8, origin + d * f.u * 1.15 + [3, 2]])], 1.6, (70, 60, 52))
    canvas.shape([f.at(x - 0.3, y - 1.1, x, y - 1.15, x + 0.25, y - 0.9), f.at(x + 0.25, y - 0.9, x + 0.07, y + 0.2),
                  f.at(x + 0.07, y + 0.2, x - 0.13, y + 0.2), f.at(x - 0.13, y + 0.2, x - 0.3, y - 1.1)], (96, 46, 36), 2.2)
    sleeve(canvas, f, x, y + 0.3)
    pole(canvas, f, (x - 0.03, y + 0.34), (x - 0.05, y - 0.3), 0.19, (96, 46, 36))  # the handle going into the fist


def broken_fan(canvas, f, x, y):
    feather_fan(canvas, f, x, y, missing=(2, 3, 8, 11))


def oar(canvas, f, x, y):
    """An oar, struck on the gunwale mid-river when he swore to take the north back."""
    pole(canvas, f, (x + 0.3, y + 0.6), (x - 0.45, y - 4.6), 0.2, WOOD)
    tip = np.array([x - 0.45, y - 4.6])
    blade = f.at(*(rotate([[-0.32, 0.0], [-0.38, -1.2], [0.0, -1.55], [0.38, -1.2], [0.32, 0.0]], -0.16) + tip).ravel())
    area = canvas.shape([blade, blade[:1]], (166, 128, 84), 2.6, 0.07)
    canvas.wash([blade[2:4]], 10, area, (120, 90, 60), 0.5, 4)
    sleeve(canvas, f, x, y)


def halberd(canvas, f, x, y):
    """A two-bladed halberd, the weapon of a man who fights in front."""
    pole(canvas, f, (x + 0.25, y + 0.6), (x - 0.55, y - 4.2), 0.16, (90, 70, 52))
    top = np.array([x - 0.6, y - 4.3])
    head = f.at(*(rotate([[-0.14, 0.1], [-0.2, -0.55], [0.0, -1.2], [0.2, -0.55], [0.14, 0.1]], -0.16) + top).ravel())
    canvas.shape([head, head[:1]], (150, 150, 148), 2.4, 0.05)
    hook = f.at(*(rotate([[0.1, 0.35], [0.7, 0.2], [1.05, -0.25], [0.85, 0.2], [0.15, 0.6]], -0.16) + top).ravel())
    canvas.shape([hook, hook[:1]], (140, 140, 138), 2.4, 0.05)
    canvas.lines([f.at(*(top + [-0.1, 0.5]), *(top + [-0.5, 1.1]), *(top + [-0.35, 1.6]))], 5, (150, 50, 40), tip=0.3)
    sleeve(canvas, f, x, y)


def flute(canvas, f, x, y):
    """A reed pipe of the steppe; he played it on the wall until the besiegers wept and went home."""
    shaft = pole(canvas, f, (x, y), (x - 0.35, y - 3.4), 0.18, BAMBOO)
    canvas.shape([f.at(x - 0.26, y - 3.3, x - 0.55, y - 3.65, x - 0.62, y - 3.9), f.at(x - 0.62, y - 3.9, x - 0.1, y - 3.9),
                  f.at(x - 0.1, y - 3.9, x - 0.13, y - 3.62, x - 0.42, y - 3.3)], BAMBOO, 2.0)
    holes = canvas.mask()
    for t in np.linspace(0.25, 0.7, 5):
        q = f.at(x - 0.35 * t * 1.0, y - 3.4 * t)[0]
        holes.ellipse(q[0], q[1], 0.045 * f.u, 0.03 * f.u)
    canvas.put(holes.alpha * shaft, (60, 44, 32))
    for t in (0.15, 0.85):
        canvas.lines([f.at(x - 0.35 * t - 0.1, y - 3.4 * t, x - 0.35 * t + 0.1, y - 3.4 * t + 0.02)], 1.8, (110, 86, 50))
    sleeve(canvas, f, x, y + 0.3)


def bamboo_slips(canvas, f, x, y):
    """A bundle of bamboo slips, the book he talks from while picking at his collar."""
    slips = []
    for k in range(7):
        dx = -0.4 + k * 0.12
        slips.append(f.at(x + dx, y - 2.5 + 0.03 * k, x + dx + 0.11, y - 2.48 + 0.03 * k, x + dx + 0.11, y - 0.6,
                          x + dx, y - 0.6))
    area = np.zeros(canvas.pixels, np.float32)
    for s in slips:
        area = np.maximum(area, canvas.shape([s, s[:1]], BAMBOO, 1.2, 0.05, 0.2))
    cord = [f.at(x - 0.6, y - 2.0, x, y - 1.92, x + 0.7, y - 2.0), f.at(x - 0.6, y - 0.7, x, y - 0.62, x + 0.7, y - 0.7)]
    canvas.lines(cord, 2.4, (96, 60, 40), tip=0.7)
    canvas.lines([f.at(x - 0.35 + 0.13 * k, y - 2.3, x - 0.35 + 0.13 * k, y - 1.0) for k in range(0, 5)], 0.9,
                 (60, 50, 40), 0.55, area)
    sleeve(canvas, f, x + 0.1, y + 0.5)


def whip(canvas, f, x, y):
    """A horse whip: boast of an army so large its whips would dam a river."""
    pole(canvas, f, (x, y), (x - 0.25, y - 1.6), 0.16, (70, 46, 34))
    lash = f.at(x - 0.25, y - 1.6, x - 0.6, y - 2.8, x - 0.2, y - 3.6, x + 0.6, y - 3.9, x + 1.1, y - 3.4)
    canvas.lines([lash], 3.0, (60, 40, 30), peak=0.05, tip=0.1)
    canvas.lines([f.at(x - 0.25, y - 1.55, x - 0.5, y - 1.2, x - 0.55, y - 0.9)], 3, (160, 60, 44))
    sleeve(canvas, f, x, y + 0.3)


def whisk(canvas, f, x, y):
    """A deer-tail whisk, held lightly, as one does in easy talk."""
    pole(canvas, f, (x, y), (x - 0.2, y - 1.8), 0.13, (120, 84, 54))
    base = np.array([x - 0.2, y - 1.8])
    leaf = f.at(*(np.array([[0, 0], [-0.55, -0.6], [-0.6, -1.6], [0, -2.35], [0.6, -1.6], [0.55, -0.6]]) + base).ravel())
    tuft = canvas.shape([np.r_[leaf, leaf[:1]]], (210, 202, 186), 1.2, 0.05, 0.3)
    canvas.hair(f.at(*(base + [-0.1, -0.1]), *(base + [-0.5, -0.9]), *(base + [-0.4, -1.9])).ravel(),
                f.at(*(base + [0.1, -0.1]), *(base + [0.5, -0.9]), *(base + [0.3, -1.9])).ravel(), 130, 0.9,
                (150, 140, 126), 0.5, clip=tuft)
    canvas.lines([f.at(*(base + [-0.12, 0.02]), *(base + [0.12, 0.02]))], 3.0, (150, 120, 60))
    sleeve(canvas, f, x, y + 0.3)


def willow(canvas, f, x, y):
    """A willow sprig in catkin: snow, she said once, is catkins on the wind."""
    stem = f.at(x, y, x - 0.3, y - 1.8, x - 0.2, y - 3.2, x + 0.4, y - 3.9)
    canvas.lines([stem], 2.4, (90, 70, 50), tip=0.3)
    path = np.array(stem)
    leaves = canvas.mask()
    for t in np.linspace(0.3, 1.0, 14):
        q = np.array([np.interp(t, [0, 0.33, 0.66, 1], path[:, 0]), np.interp(t, [0, 0.33, 0.66, 1], path[:, 1])])
        for side in (-1, 1):
            tip = q + f.u * np.array([side * uniform(0.25, 0.55), uniform(0.5, 1.1)])
            leaves.stroke([q, (q + tip) / 2 + [side * 4, 0], tip], uniform(4, 6), peak=0.4)
    canvas.put(leaves.alpha, (128, 146, 96))
    canvas.tint(leaves.alpha * 0.4 * smoothstep(-1, 1, canvas.grain), (110, 120, 90))
    puffs = canvas.mask()
    for _ in range(10):
        q = f.at(x + uniform(-1.6, 1.2), y - uniform(2.2, 5.0))[0]
        puffs.ellipse(q[0], q[1], uniform(3, 6), uniform(3, 5), 0.8)
    canvas.put(canvas.soften(puffs.alpha, 1.5), (240, 236, 224))
    sleeve(canvas, f, x, y + 0.3)


def bowl(canvas, f, x, y):
    """A bowl of meat gruel, held up in wonder that anyone should lack one."""
    top = y - 1.4
    body = canvas.shape([f.at(x - 1.0, top, x - 0.85, top + 0.6, x, top + 0.9, x + 0.85, top + 0.6, x + 1.0, top),
                         f.at(x + 1.0, top, x, top + 0.12, x - 1.0, top)], (176, 150, 120), 2.4, 0.05)
    canvas.put(canvas.mask().outline([f.at(x - 0.95, top, x, top - 0.2, x + 0.95, top), f.at(x + 0.95, top, x, top + 0.15,
                                                                                       x - 0.95, top)]).alpha, (200, 176, 140))
    for dx in (-0.35, 0.1, 0.4):
        q = f.at(x + dx, top - 0.03)[0]
        canvas.put(canvas.mask().ellipse(q[0], q[1], 0.12 * f.u, 0.05 * f.u).alpha, (150, 92, 70))
    canvas.wash([f.at(x + 0.7, top + 0.1, x + 0.5, top + 0.55, x, top + 0.75)], 14, body, (120, 96, 80), 0.6, 5)
    canvas.lines([f.at(x + 0.2, top - 0.1, x + 1.1, top - 1.4), f.at(x + 0.35, top - 0.08, x + 1.35, top - 1.25)], 2.2,
                 (120, 90, 60), tip=0.6)
    steam = canvas.mask()
    for dx in (-0.4, 0.0, 0.35):
        steam.stroke(f.at(x + dx, top - 0.2, x + dx - 0.15, top - 0.7, x + dx + 0.1, top - 1.2, x + dx - 0.05, top - 1.6),
                     5, 0.5)
    canvas.put(canvas.soften(steam.alpha, 2) * 0.6, (236, 232, 222))
    sleeve(canvas, f, x - 0.7, y + 0.2)
    sleeve(canvas, f, x + 0.9, y + 0.3)


def peaches(canvas, f, x, y):
    """A twig of peaches: women threw fruit into his cart till it was full."""
    canvas.lines([f.at(x, y, x - 0.2, y - 1.4, x - 0.1, y - 2.6)], 2.6, (96, 70, 50), tip=0.3)
    for dx, dy, r in ((-0.55, -1.5, 0.42), (0.25, -2.1, 0.38), (-0.25, -2.75, 0.34)):
        q = f.at(x + dx, y + dy)[0]
        fruit = canvas.mask().ellipse(q[0], q[1], r * f.u, r * f.u * 1.05).alpha
        canvas.put(fruit, (226, 170, 120))
        canvas.tint(fruit * smoothstep(q[0] - r * f.u, q[0] + r * f.u, canvas.X) * 0.6, (220, 120, 110))
        canvas.lines([f.at(x + dx - 0.05, y + dy - r, x + dx + 0.1, y + dy, x + dx + 0.02, y + dy + r * 0.9)], 1.2,
                     (160, 100, 80), 0.7)
        canvas.lines([np.array([q + [-r * f.u * 0.9, 0], q + [0, -r * f.u * 1.05], q + [r * f.u * 0.9, 0],
                                q + [0, r * f.u * 1.05], q + [-r * f.u * 0.9, 0]])], 1.8)
    leaves = canvas.mask()
    for dx, dy, a in ((-0.1, -1.9, -0.6), (0.0, -2.4, 0.7), (-0.3, -3.1, -0.2)):
        q = f.at(x + dx, y + dy)[0]
        tip = q + f.u * 0.8 * np.array([np.sin(a), -np.cos(a)])
        leaves.stroke([q, (q + tip) / 2 + [3, 0], tip], 9, peak=0.4)
    canvas.put(leaves.alpha, (112, 136, 90))
    sleeve(canvas, f, x, y + 0.3)


def bow(canvas, f, x, y):
    """A hunting bow held upright, its string a hair of shadow."""
    limb = f.at(x + 0.1, y - 4.8, x - 0.55, y - 3.6, x - 0.45, y - 2.2, x, y - 1.3, x - 0.45, y - 0.4, x - 0.55, y + 1.0)
    canvas.lines([limb], 6.0, (110, 72, 44), tip=0.35, peak=0.5)
    canvas.lines([f.at(x + 0.1, y - 4.8, x + 0.4, y - 2.0, x + 0.6, y + 0.9)], 1.0, (60, 50, 40), 0.8, tip=1.0)
    canvas.lines([f.at(x - 0.05, y - 1.6, x + 0.05, y - 1.0)], 7, (150, 60, 44), tip=0.8)
    sleeve(canvas, f, x + 0.05, y - 0.9)


def white_spear(canvas, f, x, y):
    """A spear whose shaft he whitewashes; they call him by it."""
    pole(canvas, f, (x + 0.3, y + 0.6), (x - 0.6, y - 4.3), 0.15, (222, 214, 196))
    top = np.array([x - 0.62, y - 4.35])
    head = f.at(*(rotate([[-0.15, 0.1], [-0.2, -0.5], [0.0, -1.25], [0.2, -0.5], [0.15, 0.1]], -0.18) + top).ravel())
    canvas.shape([head, head[:1]], (150, 150, 150), 2.4, 0.05)
    tassel = canvas.mask()
    for _ in range(40):
        q0 = f.at(*(top + [0.05, 0.2]))[0]
        q1 = q0 + f.u * np.array([uniform(-0.45, 0.35), uniform(0.5, 0.95)])
        tassel.stroke([q0, (q0 + q1) / 2 + [uniform(-3, 3), 0], q1], uniform(1.5, 3))
    canvas.put(tassel.alpha, (168, 48, 40))
    sleeve(canvas, f, x, y)


def curved_knife(canvas, f, x, y):
    """A curved knife in a leather sheath, the kind horsemen of the north wear."""
    sheath = canvas.shape([f.at(x + 0.05, y - 1.1, x + 0.25, y - 2.4, x + 0.0, y - 3.5, x - 0.3, y - 3.75),
                           f.at(x - 0.3, y - 3.75, x - 0.18, y - 3.35, x - 0.18, y - 2.4, x - 0.3, y - 1.1)],
                          (98, 68, 48), 2.4, 0.07)
    canvas.wash([f.at(x + 0.1, y - 1.3, x + 0.1, y - 2.6, x - 0.1, y - 3.4)], 6, sheath, (70, 50, 40), 0.5, 3)
    for t in (1.5, 2.6):
        canvas.lines([f.at(x - 0.32, y - t, x + 0.25, y - t - 0.05)], 3.0, (180, 150, 80))
    canvas.shape([f.at(x - 0.3, y - 1.1, x - 0.35, y - 0.6, x - 0.3, y + 0.1), f.at(x - 0.3, y + 0.1, x + 0.05, y + 0.1),
                  f.at(x + 0.05, y + 0.1, x + 0.1, y - 0.6, x + 0.05, y - 1.1), f.at(x + 0.05, y - 1.1, x - 0.3, y - 1.1)],
                 (200, 190, 170), 2.2)
    sleeve(canvas, f, x - 0.1, y + 0.4)


def jade_pendant(canvas, f, x, y):
    """A jade disc on a silk cord, the last fine thing of a rich house."""
    canvas.lines([f.at(x, y, x - 0.05, y - 1.2)], 1.6, (150, 40, 40))
    q = f.at(x - 0.05, y - 1.75)[0]
    outer = canvas.mask().ellipse(q[0], q[1], 0.55 * f.u, 0.55 * f.u).alpha
    hole = canvas.mask().ellipse(q[0], q[1], 0.2 * f.u, 0.2 * f.u).alpha
    disc = outer * (1 - hole)
    canvas.put(disc, (150, 184, 150))
    canvas.tint(disc * smoothstep(q[0] - 30, q[0] + 40, canvas.X) * 0.4, (110, 140, 120))
    canvas.tint(disc * 0.3 * smoothstep(0.5, 2.0, canvas.noise(8, octaves=2)), (120, 150, 120))
    r = 0.55 * f.u
    for radius in (r, 0.2 * f.u):
        t = np.linspace(0, 2 * np.pi, 60)
        canvas.lines([np.c_[q[0] + radius * np.cos(t), q[1] + radius * np.sin(t)]], 1.8, sampled=True, tip=0.8)
    tassel = canvas.mask()
    for _ in range(30):
        q0 = q + [0, r]
        q1 = q0 + f.u * np.array([uniform(-0.2, 0.2), uniform(0.6, 1.0)])
        tassel.stroke([q0, q1], uniform(1.4, 2.6))
    canvas.put(tassel.alpha, (170, 50, 44))
    sleeve(canvas, f, x, y + 0.4)


def chrysanthemums(canvas, f, x, y):
    """Chrysanthemums picked by the east hedge."""
    stems = [f.at(x, y, x - 0.3, y - 1.5, x - 0.7, y - 2.6), f.at(x, y, x + 0.1, y - 1.8, x + 0.2, y - 3.1),
             f.at(x, y, x + 0.3, y - 1.2, x + 0.8, y - 2.2)]
    canvas.lines(stems, 2.0, (80, 96, 60), tip=0.5)
    leaves = canvas.mask()
    for s in stems:
        for q in s[1:2]:
            for side in (-1, 1):
                leaves.stroke([q, q + [side * 0.35 * f.u, -0.1 * f.u], q + [side * 0.55 * f.u, 0.1 * f.u]], 10, peak=0.4)
    canvas.put(leaves.alpha, (96, 120, 74))
    for s in stems:
        q = s[-1]
        petals = canvas.mask()
        for a in np.linspace(0, 2 * np.pi, 22, endpoint=False):
            r = f.u * uniform(0.33, 0.45)
            petals.stroke([q, q + r * 0.6 * np.array([np.cos(a), np.sin(a) * 0.8]),
                           q + r * np.array([np.cos(a), np.sin(a) * 0.8])], uniform(4.5, 6.5), peak=0.7)
        canvas.put(petals.alpha, (226, 184, 70))
        canvas.tint(canvas.soften(petals.alpha, 2) * 0.4, (200, 140, 60))
        canvas.lines([np.array([q + f.u * 0.35 * np.array([np.cos(a), np.sin(a) * 0.8]) * 0.2, q + f.u * 0.4 *
                                np.array([np.cos(a), np.sin(a) * 0.8])]) for a in np.linspace(0, 6.28, 11)], 0.8,
                     (150, 100, 40), 0.5)
    sleeve(canvas, f, x, y + 0.3)


def broken_chain(canvas, f, x, y):
    """An iron ring still on the wrist, two links of chain hanging: he was sold once as a field slave."""
    y -= 1.9  # the fist raised to the chest, so the links hang in sight
    sleeve(canvas, f, x, y)
    links = canvas.mask()
    for dx, dy, a in ((0.2, 0.55, 0.1), (0.25, 1.05, 1.5), (0.12, 1.55, 0.2)):
        q = f.at(x + dx, y + dy)[0]
        t = np.linspace(0, 2 * np.pi, 50)
        ring = rotate(np.c_[0.2 * np.cos(t), 0.3 * np.sin(t)] * f.u, a) + q
        links.stroke(ring, 0.09 * f.u, sampled=True, tip=1.0, jitter=0.05)
    canvas.tint(canvas.drop(canvas.soften(links.alpha, 3), 3) * 0.4, (90, 70, 65))
    canvas.put(links.alpha, (90, 88, 86))
    cuff = canvas.mask().outline([f.at(x - 0.6, y - 0.1, x, y - 0.25, x + 0.6, y - 0.1), f.at(x + 0.6, y - 0.1, x + 0.6, y + 0.25),
                                  f.at(x + 0.6, y + 0.25, x, y + 0.1, x - 0.6, y + 0.25),
                                  f.at(x - 0.6, y + 0.25, x - 0.6, y - 0.1)]).alpha
    canvas.put(cuff, (80, 78, 76))
    canvas.tint(cuff * 0.4 * smoothstep(-0.5, 1.5, canvas.grain), (150, 90, 60))
    canvas.lines([f.at(x - 0.6, y - 0.1, x, y - 0.25, x + 0.6, y - 0.1), f.at(x - 0.6, y + 0.25, x, y + 0.1, x + 0.6, y + 0.25)],
                 1.8)


def gourd(canvas, f, x, y):
    """A medicine gourd on a cord, pills of the elixir-maker inside."""
    canvas.lines([f.at(x, y, x - 0.1, y - 0.8)], 2.0, (150, 50, 40))
    top = y - 3.2
    body = canvas.shape([f.at(x - 0.05, top, x - 0.35, top + 0.35, x - 0.3, top + 0.8, x - 0.7, top + 1.3, x - 0.65,
                              top + 2.1, x - 0.1, top + 2.45),
                         f.at(x - 0.1, top + 2.45, x + 0.5, top + 2.1, x + 0.55, top + 1.3, x + 0.15, top + 0.8, x + 0.2,
                              top + 0.35, x - 0.05, top)], (200, 164, 96), 2.6, 0.07)
    canvas.wash([f.at(x + 0.35, top + 1.1, x + 0.4, top + 1.8, x + 0.1, top + 2.3)], 18, body, (150, 110, 70), 0.7, 6)
    canvas.lines([f.at(x - 0.3, top + 0.85, x - 0.05, top + 0.95, x + 0.2, top + 0.85)], 3.0, (150, 50, 40))
    canvas.shape([f.at(x - 0.15, top + 0.02, x - 0.1, top - 0.3, x + 0.05, top - 0.3, x + 0.1, top + 0.02)], (96, 70, 50),
                 1.6)
    sleeve(canvas, f, x + 0.05, y + 0.2)


def prayer_beads(canvas, f, x, y):
    """A loop of wooden prayer beads, worn smooth."""
    beads = canvas.mask()
    t = np.linspace(0, 2 * np.pi, 27, endpoint=False)
    centre = f.at(x, y - 1.3)[0]
    for a in t:
        q = centre + f.u * np.array([0.55 * np.cos(a), 1.05 * np.sin(a)])
        beads.ellipse(q[0], q[1], 0.11 * f.u, 0.11 * f.u)
    a = beads.alpha
    canvas.tint(canvas.drop(canvas.soften(a, 3), 3) * 0.4, (90, 70, 65))
    canvas.put(a, (110, 66, 40))
    canvas.tint(a * smoothstep(centre[1] - 100, centre[1] + 80, canvas.Y) * 0.4, (90, 60, 50))
    canvas.put(canvas.mask().outline([f.at(x - 0.1, y - 0.15, x, y + 0.5, x + 0.12, y - 0.15)]).alpha, (168, 60, 44))
    sleeve(canvas, f, x, y + 0.1)


def short_sword(canvas, f, x, y):
    """A short sword, too big for her: she cut her way out with it to fetch help."""
    blade = f.at(x - 0.12, y - 1.0, x - 0.14, y - 3.6, x, y - 4.0, x + 0.14, y - 3.6, x + 0.12, y - 1.0)
    area = canvas.shape([blade, blade[:1]], (176, 178, 178), 2.2, 0.04)
    canvas.lines([f.at(x, y - 1.0, x, y - 3.8)], 1.0, (120, 120, 120), 0.7, area)
    canvas.shape([f.at(x - 0.45, y - 1.05, x, y - 1.15, x + 0.45, y - 1.05), f.at(x + 0.45, y - 1.05, x + 0.45, y - 0.85),
                  f.at(x + 0.45, y - 0.85, x - 0.45, y - 0.85), f.at(x - 0.45, y - 0.85, x - 0.45, y - 1.05)],
                 (150, 120, 60), 2.0)
    pole(canvas, f, (x, y + 0.2), (x, y - 0.85), 0.16, (70, 50, 40))
    sleeve(canvas, f, x, y + 0.1)


def writing_brush(canvas, f, x, y):
    """A brush and a wooden tablet: the registrar who writes down who said what."""
    tablet = canvas.shape([f.at(x - 0.9, y - 2.9, x - 0.2, y - 3.1), f.at(x - 0.2, y - 3.1, x + 0.05, y - 0.4),
                           f.at(x + 0.05, y - 0.4, x - 0.65, y - 0.25), f.at(x - 0.65, y - 0.25, x - 0.9, y - 2.9)],
                          (204, 180, 136), 2.0, 0.05)
    for k in range(6):
        canvas.lines([f.at(x - 0.7 + 0.12 * k, y - 2.7, x - 0.68 + 0.12 * k, y - 0.7)], 1.3, (60, 50, 44), 0.5, tablet,
                     jitter=0.8)
    pole(canvas, f, (x + 0.3, y - 0.2), (x + 0.9, y - 2.8), 0.09, (120, 90, 50), line=1.6)
    tip = f.at(x + 0.9, y - 2.8, x + 1.05, y - 3.3)
    canvas.lines([tip], 7, INK, peak=0.2, tip=0.05)
    sleeve(canvas, f, x, y + 0.2)


def wine_cup(canvas, f, x, y):
    """An eared wine cup, lifted to whoever stands highest."""
    top = y - 2.0
    body = canvas.shape([f.at(x - 0.85, top, x - 0.7, top + 0.4, x, top + 0.55, x + 0.7, top + 0.4, x + 0.85, top),
                         f.at(x + 0.85, top, x, top + 0.1, x - 0.85, top)], (130, 40, 34), 2.2, 0.05)
    canvas.put(canvas.mask().outline([f.at(x - 0.82, top, x, top - 0.18, x + 0.82, top), f.at(x + 0.82, top, x, top + 0.12,
                                                                                        x - 0.82, top)]).alpha, (60, 26, 22))
    for side in (-1, 1):
        canvas.shape([f.at(x + side * 0.8, top - 0.02, x + side * 1.1, top - 0.05, x + side * 1.05, top + 0.12),
                      f.at(x + side * 1.05, top + 0.12, x + side * 0.75, top + 0.15)], (130, 40, 34), 1.6)
    canvas.lines([f.at(x - 0.5, top + 0.25, x, top + 0.35, x + 0.5, top + 0.25)], 1.2, (200, 150, 80), 0.7, body)
    sleeve(canvas, f, x - 0.55, y - 0.4)
    sleeve(canvas, f, x + 0.6, y - 0.3)


def map_scroll(canvas, f, x, y):
    """A map half unrolled: ridges, a river, the passes he has walked."""
    sheet = canvas.shape([f.at(x - 1.6, y - 2.9, x - 0.4, y - 3.05, x + 0.7, y - 2.9),
                          f.at(x + 0.7, y - 2.9, x + 0.75, y - 1.1), f.at(x + 0.75, y - 1.1, x - 0.4, y - 1.0, x - 1.55, y - 1.1),
                          f.at(x - 1.55, y - 1.1, x - 1.6, y - 2.9)], (224, 210, 176), 2.0, 0.05)
    marks = [f.at(x - 1.4, y - 1.4, x - 1.1, y - 1.9, x - 0.9, y - 1.5, x - 0.6, y - 2.3, x - 0.3, y - 1.6),
             f.at(x - 1.3, y - 2.6, x - 0.6, y - 2.2, x + 0.1, y - 2.5, x + 0.5, y - 1.5)]
    canvas.lines(marks, 1.8, (70, 60, 56), 0.75, sheet)
    canvas.lines([f.at(x - 1.2, y - 2.75, x - 0.4, y - 2.55, x + 0.4, y - 2.7)], 2.2, (90, 110, 130), 0.7, sheet)
    q = f.at(x + 0.2, y - 1.35)[0]
    canvas.put(canvas.mask().ellipse(q[0], q[1], 5, 5).alpha * sheet, (168, 50, 40))
    canvas.shape([f.at(x + 0.7, y - 3.1, x + 0.95, y - 3.05), f.at(x + 0.95, y - 3.05, x + 0.95, y - 0.95),
                  f.at(x + 0.95, y - 0.95, x + 0.65, y - 0.95), f.at(x + 0.65, y - 0.95, x + 0.7, y - 3.1)], (150, 112, 74),
                 2.2)
    sleeve(canvas, f, x + 0.8, y - 0.3)


def tool(canvas, f, x, y, head):
    """A work tool on a plain handle: hoe, axe, sickle or torch, for the people of the stockade."""
    pole(canvas, f, (x + 0.2, y + 0.5), (x - 0.4, y - 3.0), 0.15, WOOD)
    top = np.array([x - 0.4, y - 3.0])
    if head == "hoe":
        blade = f.at(*(np.array([[0, -0.1], [-0.9, 0.1], [-1.1, 0.6], [-0.85, 0.7], [-0.1, 0.25]]) + top).ravel())
        canvas.shape([blade, blade[:1]], IRON, 2.2, 0.05)
    elif head == "axe":
        blade = f.at(*(np.array([[0.05, -0.3], [0.8, -0.6], [0.95, 0.0], [0.8, 0.55], [0.05, 0.3]]) + top + [0, 0.4]).ravel())
        canvas.shape([blade, blade[:1]], IRON, 2.2, 0.05)
    elif head == "sickle":
        canvas.lines([f.at(*(top + [0, 0.1]), *(top + [0.6, -0.5]), *(top + [1.2, -0.2]), *(top + [1.3, 0.3]))], 9,
                     IRON, peak=0.4, tip=0.1)
    elif head == "torch":
        q = f.at(*top)[0]
        flame = canvas.mask()
        for _ in range(12):
            h = f.u * uniform(0.6, 1.2)
            flame.stroke([q + [uniform(-8, 8), 4], q + [uniform(-10, 10), -h * 0.5], q + [uniform(-6, 6), -h]], uniform(8, 14),
                         0.6, peak=0.3)
        canvas.put(canvas.soften(flame.alpha, 1), (230, 150, 70))
        canvas.put(canvas.soften(flame.alpha, 3) * 0.5, (240, 210, 150))
        canvas.lines([f.at(*(top + [-0.2, 0.2]), *(top + [0.2, 0.25])), f.at(*(top + [-0.2, 0.4]), *(top + [0.2, 0.45]))],
                     2.5, (90, 60, 40))
    sleeve(canvas, f, x, y)


def basket(canvas, f, x, y):
    """A shallow basket of gathered greens held at the hip."""
    top = y - 1.0
    body = canvas.shape([f.at(x - 1.1, top, x - 0.9, top + 0.8, x, top + 1.0, x + 0.9, top + 0.8, x + 1.1, top),
                         f.at(x + 1.1, top, x, top + 0.2, x - 1.1, top)], (176, 150, 100), 2.4, 0.06)
    weave = [f.at(x - 1.0 + 0.2 * k, top + 0.1, x - 0.9 + 0.18 * k, top + 0.8) for k in range(11)]
    canvas.lines(weave, 1.2, (120, 96, 60), 0.7, body)
    greens = canvas.mask()
    for _ in range(25):
        q = f.at(x + uniform(-0.9, 0.9), top + uniform(-0.05, 0.1))[0]
        a = uniform(-2.6, -0.5)
        greens.stroke([q, q + f.u * 0.4 * np.array([np.cos(a), np.sin(a)])], uniform(5, 8), peak=0.4)
    canvas.put(greens.alpha, (110, 134, 86))
    sleeve(canvas, f, x - 0.9, y + 0.2)


def staff(canvas, f, x, y):
    """A knotted walking staff, taller than its owner's shoulder."""
    pole(canvas, f, (x + 0.1, y + 0.8), (x - 0.2, y - 4.0), 0.2, (120, 92, 64))
    for t in (0.3, 0.6, 0.85):
        canvas.lines([f.at(x + 0.1 - 0.3 * t - 0.12, y + 0.8 - 4.8 * t, x + 0.1 - 0.3 * t + 0.12, y + 0.8 - 4.8 * t)], 3,
                     (80, 60, 44))
    sleeve(canvas, f, x, y)


def steamed_bun(canvas, f, x, y):
    """A child's bun, half eaten, held in both hands."""
    q = f.at(x, y - 0.9)[0]
    bun = canvas.mask().ellipse(q[0], q[1], 0.5 * f.u, 0.38 * f.u).alpha
    bite = canvas.mask().ellipse(q[0] + 0.4 * f.u, q[1] - 0.25 * f.u, 0.2 * f.u, 0.2 * f.u).alpha
    body = bun * (1 - bite)
    canvas.tint(canvas.drop(canvas.soften(body, 4), 4) * 0.4, (90, 70, 65))
    canvas.put(body, (236, 228, 208))
    canvas.tint(body * smoothstep(q[1] - 20, q[1] + 30, canvas.Y) * 0.35, (180, 160, 140))
    canvas.lines([np.array([q + [-0.5 * f.u, 0], q + [-0.3 * f.u, -0.35 * f.u], q + [0.2 * f.u, -0.38 * f.u]])], 1.6)
    sleeve(canvas, f, x - 0.55, y + 0.2)
    sleeve(canvas, f, x + 0.6, y + 0.3)


def herbs(canvas, f, x, y):
    """A bunch of wild herbs tied with grass."""
    stems = canvas.mask()
    for _ in range(14):
        top = f.at(x + uniform(-0.7, 0.5), y - uniform(1.8, 2.8))[0]
        base = f.at(x + uniform(-0.1, 0.1), y)[0]
        stems.stroke([base, (base + top) / 2 + [uniform(-5, 5), 0], top], 1.6)
        for _ in range(3):
            q = base + (top - base) * uniform(0.4, 1.0)
            a = uniform(-2.8, -0.3)
            stems.stroke([q, q + f.u * 0.3 * np.array([np.cos(a), np.sin(a)])], uniform(4, 6), peak=0.4)
    canvas.put(stems.alpha, (104, 126, 80))
    canvas.lines([f.at(x - 0.2, y - 0.7, x + 0.2, y - 0.75)], 3, (170, 150, 90))
    sleeve(canvas, f, x, y + 0.1)


# Each prop's side (-1 left of the face, +1 right) and how it is painted.
PROPS = {
    "ladle": (-1, ladle),
    "broken_fan": (1, broken_fan),
    "oar": (-1, oar),
    "halberd": (-1, halberd),
    "flute": (1, flute),
    "bamboo_slips": (-1, bamboo_slips),
    "whip": (1, whip),
    "whisk": (1, whisk),
    "willow": (-1, willow),
    "bowl": (-1, bowl),
    "peaches": (1, peaches),
    "bow": (-1, bow),
    "white_spear": (-1, white_spear),
    "curved_knife": (1, curved_knife),
    "jade_pendant": (1, jade_pendant),
    "chrysanthemums": (-1, chrysanthemums),
    "broken_chain": (1, broken_chain),
    "gourd": (1, gourd),
    "prayer_beads": (1, prayer_beads),
    "short_sword": (-1, short_sword),
    "writing_brush": (1, writing_brush),
    "wine_cup": (-1, wine_cup),
    "map_scroll": (1, map_scroll),
    "hoe": (-1, lambda c, f, x, y: tool(c, f, x, y, "hoe")),
    "axe": (1, lambda c, f, x, y: tool(c, f, x, y, "axe")),
    "sickle": (1, lambda c, f, x, y: tool(c, f, x, y, "sickle")),
    "torch": (-1, lambda c, f, x, y: tool(c, f, x, y, "torch")),
    "basket": (-1, basket),
    "staff": (-1, staff),
    "steamed_bun": (-1, steamed_bun),
    "herbs": (1, herbs),
}


# Held in a closed hand, and where its sleeve's wrist lies from the prop's point (x, y).
GRIPPED = {"ladle": (0, 0), "broken_fan": (0, 0.3), "oar": (0, 0), "halberd": (0, 0), "whip": (0, 0.3), "whisk": (0, 0.3),
           "willow": (0, 0.3), "white_spear": (0, 0), "curved_knife": (-0.1, 0.4), "short_sword": (0, 0.1),
           "writing_brush": (0.15, 0.1), "chrysanthemums": (0, 0.3), "hoe": (0, 0), "axe": (0, 0), "sickle": (0, 0),
           "torch": (0, 0), "staff": (0, 0), "herbs": (0, 0.1)}


def paint_prop(canvas, f, name):
    side, paint = PROPS[name]
    # Each holds it in their own way: out at arm's length, up by the chin, low at the waist.
    reach, rise = f.p.hold
    x, y = side * (1.95 + reach) + f.p.lean * f.bu / f.u0, f.hand_y + rise
    # The forearm and all it holds swing about the hand: a tool sloped over the shoulder, a cup tipped forward.
    f.swing_about = (x, y, f.p.prop_angle * side)
    paint(canvas, f, x, y)
    if name in GRIPPED:
        dx, dy = GRIPPED[name]
        fist(canvas, f, x + dx, y + dy)
    f.swing_about = None
