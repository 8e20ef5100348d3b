"""The one thing each person holds, which says who they are.

A prop rises from a sleeve: long sleeves hide the hand, as they did, and spare us drawing fingers.
"""

import numpy as np

from .brush import smoothstep, uniform
from .canvas import INK
from .figure import darker

WOOD = (150, 112, 74)
PALE_WOOD = (196, 170, 128)
IRON = (96, 98, 100)
BAMBOO = (186, 170, 112)


def sleeve(canvas, f, x, y, lean=0.0):
    """A forearm raised from the side of the body, its sleeve hiding the hand that holds the prop at (x, y)."""
    colour = f.p.robe
    side = 1 if x > 0 else -1
    elbow = np.array([side * 2.5 * f.p.build, y + 2.3])
    wrist = np.array([x, y])
    d = (wrist - elbow) / np.linalg.norm(wrist - elbow)
    n = np.array([-d[1], d[0]])
    w0, w1 = 0.75, 0.62
    arm = canvas.shape(
        [f.at(*(elbow + n * w0), *((elbow + wrist) / 2 + n * (w0 + w1) / 2 * 1.05), *(wrist + n * w1)),
         f.at(*(wrist + n * w1), *(wrist + d * 0.18), *(wrist - n * w1)),
         f.at(*(wrist - n * w1), *((elbow + wrist) / 2 - n * (w0 + w1) / 2), *(elbow - n * w0)),
         f.at(*(elbow - n * w0), *(elbow + n * w0))],
        colour, 3.0, 0.08, 0.5,
    )
    canvas.wash([f.at(*(elbow + n * 0.3), *((elbow + wrist) / 2 - n * 0.2), *(wrist - n * 0.3))], 16, arm,
                darker(colour, 0.88), 0.6, 5)
    canvas.lines([f.at(*(elbow + n * 0.2 + d * 0.5), *((elbow + wrist) / 2 + n * 0.1)),
                  f.at(*(wrist - d * 0.5 + n * 0.35), *(wrist - d * 0.35 - n * 0.3))], 2.0)
    mouth = f.at(*(wrist + n * w1 * 0.85), *(wrist + d * 0.22), *(wrist - n * w1 * 0.85), *(wrist - d * 0.05),
                 *(wrist + n * w1 * 0.85))
    canvas.put(canvas.mask().outline([mouth]).alpha * 0.85, darker(colour, 0.45))
    return arm


def pole(canvas, f, start, end, width, colour, line=2.2):
    """A straight shaft with inked edges: spear, ladle handle, oar."""
    p0, p1 = f.at(*start)[0], f.at(*end)[0]
    d = (p1 - p0) / np.linalg.norm(p1 - p0)
    n = np.array([-d[1], d[0]]) * width * f.u / 2
    outline = [np.array([p0 + n, p1 + n]), np.array([p1 + n, p1 - n]), np.array([p1 - n, p0 - n]), np.array([p0 - n, p0 + n])]
    shaft = canvas.shape([np.r_[s[0], (s[0] + s[1]) / 2, s[1]] for s in outline], colour, line, 0.06, 0.3)
    canvas.tint(shaft * 0.3 * smoothstep(-0.5, 1.5, canvas.noise(2, 40, octaves=2)), darker(colour, 0.8))
    return shaft


def ladle(canvas, f):
    """The cook's gourd ladle, its bowl up by her shoulder, still wet."""
    pole(canvas, f, (-1.95, 5.3), (-2.5, 1.75), 0.19, WOOD)
    bowl = canvas.shape([f.at(-3.45, 1.2, -3.3, 1.95, -2.65, 2.3, -1.95, 2.0, -1.8, 1.25),
                         f.at(-1.8, 1.25, -2.6, 1.05, -3.45, 1.2)], (178, 142, 92), 2.6, 0.06)
    rim = canvas.mask().outline([f.at(-3.4, 1.22, -2.6, 1.02, -1.85, 1.27), f.at(-1.85, 1.27, -2.6, 1.45, -3.4, 1.22)]).alpha
    canvas.put(rim, (92, 66, 44))
    canvas.put(canvas.mask().outline([f.at(-3.2, 1.28, -2.6, 1.2, -2.05, 1.3), f.at(-2.05, 1.3, -2.6, 1.4, -3.2, 1.28)])
               .alpha * 0.7, (196, 184, 150))  # the last of the millet gruel
    canvas.wash([f.at(-2.1, 1.4, -2.3, 2.0, -2.8, 2.2)], 16, bowl, (120, 90, 60), 0.7, 5)
    canvas.lines([f.at(-3.1, 1.6, -2.7, 1.9, -2.2, 1.85)], 1.2, (110, 80, 50), 0.6)
    sleeve(canvas, f, -1.95, 5.2)


def broken_fan(canvas, f):
    """A strategist's feather fan, but bald in patches: half the feathers gone."""
    origin = f.at(1.9, 4.7)[0]
    kept = [a for k, a in enumerate(np.linspace(-1.95, -0.95, 10)) if k not in (2, 5, 6)]
    for angle in sorted(kept, key=lambda a: -abs(a + 1.45)):
        length = f.u * (2.5 - abs(angle + 1.45) ** 2 * 1.6) * uniform(0.82, 1.0)
        d = np.array([np.cos(angle), np.sin(angle)])
        n = np.array([d[1], -d[0]])

        def point(t, s):
            return origin + d * length * t + n * s * f.u / 66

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
    for angle in (-1.72, -1.28):  # the bare quills of the lost feathers
        d = np.array([np.cos(angle), np.sin(angle)])
        canvas.lines([np.array([origin, origin + d * f.u * 0.9, origin + d * f.u * 1.3 + [3, 2]])], 1.6, (70, 60, 52))
    canvas.shape([f.at(1.65, 4.5, 1.95, 4.45, 2.2, 4.7), f.at(2.2, 4.7, 2.02, 5.8), f.at(2.02, 5.8, 1.82, 5.8),
                  f.at(1.82, 5.8, 1.65, 4.5)], (96, 46, 36), 2.2)
    sleeve(canvas, f, 1.95, 5.6)


PROPS = {
    "ladle": ladle,
    "broken_fan": broken_fan,
}


def paint_prop(canvas, f, name):
    PROPS[name](canvas, f)
