"""Small people at work in the scenes: a jointed figure in patched hemp, a head cloth or a topknot, and the
tool of the job in their hands.

A pose is a table of joints in body heights, for someone facing right with their feet at the origin and y
rising upward; the painter mirrors it for those facing left. Each figure is cut as a few masks (cloth, skin,
hair, ink) so that it can erase what lies behind it and then lay its own pigment.
"""

import numpy as np

from . import brush
from .brush import smoothstep, spline, uniform
from .scroll import BLUE, EARTH, INK, OCHRE

STAND_LEGS = {"knees": [(-0.03, 0.26), (0.03, 0.26)], "feet": [(-0.06, 0.0), (0.05, 0.0)]}
STRIDE = {"knees": [(0.09, 0.27), (-0.05, 0.26)], "feet": [(0.15, 0.0), (-0.12, 0.0)]}
BRACED = {"knees": [(0.1, 0.24), (-0.08, 0.25)], "feet": [(0.16, 0.0), (-0.13, 0.0)]}

POSES = {
    # hip, neck, the two elbows and hands (near arm first), the legs, and what is held.
    "stand": dict(hip=(0, 0.5), neck=(0, 0.84), elbows=[(0.08, 0.64), (-0.08, 0.64)], hands=[(0.09, 0.47), (-0.09, 0.47)],
                  **STAND_LEGS),
    "walk": dict(hip=(0.02, 0.5), neck=(0.06, 0.84), elbows=[(0.11, 0.64), (-0.03, 0.65)], hands=[(0.17, 0.52), (-0.06, 0.5)],
                 tool="bundle", **STRIDE),
    "carry": dict(hip=(0.01, 0.5), neck=(0.04, 0.84), elbows=[(0.1, 0.72), (-0.06, 0.72)], hands=[(0.12, 0.84), (-0.06, 0.84)],
                  tool="yoke", **STRIDE),
    "hoe": dict(hip=(-0.02, 0.46), neck=(0.16, 0.76), elbows=[(0.2, 0.56), (0.1, 0.6)], hands=[(0.28, 0.5), (0.2, 0.62)],
                tool="hoe", **BRACED),
    "ram": dict(hip=(0, 0.5), neck=(0.01, 0.84), elbows=[(0.12, 0.86), (-0.04, 0.87)], hands=[(0.09, 0.98), (0.05, 0.95)],
                tool="rammer", **STAND_LEGS),
    # The rammer driven down: arms bent, the head of it out of sight in the loose earth.
    "pound": dict(hip=(0, 0.49), neck=(0.03, 0.82), elbows=[(0.15, 0.66), (0.0, 0.64)], hands=[(0.08, 0.72), (0.06, 0.62)],
                  tool="rammer_down", **STAND_LEGS),
    "bow": dict(hip=(0, 0.5), neck=(0.01, 0.84), elbows=[(0.2, 0.79), (-0.12, 0.82)], hands=[(0.32, 0.8), (-0.02, 0.81)],
                tool="bow", **BRACED),
    "spear": dict(hip=(0, 0.5), neck=(0, 0.84), elbows=[(0.1, 0.66), (-0.07, 0.64)], hands=[(0.13, 0.62), (-0.08, 0.47)],
                  tool="spear", **STAND_LEGS),
    "saw": dict(hip=(-0.02, 0.47), neck=(0.13, 0.79), elbows=[(0.2, 0.6), (0.14, 0.62)], hands=[(0.32, 0.55), (0.27, 0.6)],
                **BRACED),
    "chop": dict(hip=(0, 0.5), neck=(0.04, 0.84), elbows=[(0.1, 0.95), (-0.02, 0.93)], hands=[(0.04, 1.06), (0.02, 1.01)],
                 tool="axe", **BRACED),
    "point": dict(hip=(0, 0.5), neck=(0.01, 0.84), elbows=[(0.16, 0.76), (-0.08, 0.64)], hands=[(0.3, 0.82), (-0.08, 0.47)],
                  **STAND_LEGS),
    "shoulder": dict(hip=(0.02, 0.5), neck=(0.05, 0.84), elbows=[(0.1, 0.7), (0.02, 0.7)], hands=[(0.08, 0.84), (0.02, 0.85)],
                     **STRIDE),
    # Sitting on the ground with the knees drawn up, forearms resting on them, the back a little bowed.
    "sit": dict(hip=(-0.05, 0.08), neck=(0.08, 0.44), elbows=[(0.17, 0.3), (0.13, 0.3)], hands=[(0.24, 0.21), (0.2, 0.22)],
                knees=[(0.21, 0.32), (0.16, 0.3)], feet=[(0.23, 0.0), (0.17, 0.0)]),
}

# The seated body as one rounded mass: a bowed back down to the seat, the jacket draped over the drawn-up
# thighs to the knees. Points run from the seat up the back, over the shoulders and down the front.
SEATED_COAT = [(-0.12, 0.02), (-0.15, 0.13), (-0.12, 0.28), (-0.04, 0.41), (0.05, 0.465), (0.12, 0.43), (0.16, 0.37),
               (0.22, 0.355), (0.245, 0.315), (0.21, 0.275), (0.1, 0.16), (0.02, 0.03)]

# Densities of the cloth they wear: undyed hemp, indigo gone grey, bark brown; a red head cloth is the old soldiers'.
CLOTHS = [OCHRE * 0.8 + INK * 0.15, BLUE * 0.55 + INK * 0.2, EARTH * 0.7 + INK * 0.25, OCHRE * 0.5 + BLUE * 0.3]


def figure(s, x, y, h, pose="stand", facing=1, ink=1.0, cloth=0.4, head="knot"):
    """A small person with feet at (x, y), h tall, facing right (1) or left (-1)."""
    joints = POSES[pose]

    def at(p):
        return np.array([x + facing * p[0] * h, y - p[1] * h])

    ground_shadow(s, x, y, h * (0.3 if pose == "sit" else 0.2), ink)
    hip, neck = at(joints["hip"]), at(joints["neck"])
    up = (neck - hip) / (np.hypot(*(neck - hip)) + 1e-9)
    across = np.array([-up[1], up[0]])
    skull = neck + up * h * 0.095
    coat, skin, hair, lines, tool = s.mask(), s.mask(), s.mask(), s.mask(), s.mask()
    legs, sleeves = s.mask(), s.mask()
    if pose == "sit":
        # Thigh up to the knee, shin down to a foot flat on the ground; the seat rests on the earth behind.
        seat = at((-0.06, 0.03))
        legs.ellipse(seat[0], seat[1], h * 0.09, h * 0.05)
        for knee, foot in zip(joints["knees"], joints["feet"]):
            k, f = at(knee), at(foot)
            legs.stroke([hip, k, f], h * 0.07, tip=0.6, peak=0.25)
            lines.stroke([hip + (k - hip) * 0.3, k, f], max(1.0, h * 0.011), 0.8, tip=0.7)
            lines.stroke([f, f + [facing * h * 0.05, 0]], h * 0.028, tip=0.6)
    else:
        for knee, foot in zip(joints["knees"], joints["feet"]):
            k, f = at(knee), at(foot)
            legs.stroke([hip + [0, h * 0.02], k, f], h * 0.062, tip=0.55, peak=0.2)
            lines.stroke([k + (f - k) * 0.4, f], h * 0.045, 0.5, tip=0.8)  # the wrapped shin
            lines.stroke([f, f + [facing * h * 0.05, 0]], h * 0.028, tip=0.6)
    shoulders = [neck + across * h * 0.07, neck - across * h * 0.07]
    waist = hip + up * h * 0.06
    if pose == "sit":
        jacket = spline([at(p) for p in SEATED_COAT + SEATED_COAT[:1]], max(1.0, h * 0.01))
        lines.stroke(jacket, max(1.0, h * 0.011), 0.85, tip=0.9, sampled=True)
        lines.stroke(spline([at((0.0, 0.06)), at((0.1, 0.17)), at((0.2, 0.27))]), max(0.9, h * 0.009), 0.5, tip=0.5)
    else:
        # The jacket: shoulders to a hem at mid-thigh, flaring a little, belted at the waist.
        # Sloping shoulders, and the hemp hanging a little fuller towards the hem.
        hem = hip - up * h * 0.12
        corners = [shoulders[0], neck + up * h * 0.02, shoulders[1], shoulders[1] - up * h * 0.06 - across * h * 0.012,
                   hem - across * h * 0.105, hem + across * h * 0.105, shoulders[0] - up * h * 0.06 + across * h * 0.012]
        jacket = closed(corners)
        lines.stroke(jacket, max(1.0, h * 0.011), 0.85, tip=0.9, sampled=True)
        lines.stroke([waist + across * h * 0.1, waist - across * h * 0.1], h * 0.02, tip=0.8)
    coat.polygon(jacket)
    collar = s.mask().stroke([neck + across * h * 0.05, neck + up * h * -0.1 - across * h * 0.02, waist - across * h * 0.06],
                             h * 0.018, tip=0.7).alpha
    for k, (elbow, hand) in enumerate(zip(joints["elbows"], joints["hands"])):
        shoulder = shoulders[1 - k] if facing > 0 else shoulders[k]
        e, hnd = at(elbow), at(hand)
        sleeves.stroke([shoulder, e, hnd], h * 0.05, tip=0.7, peak=0.3)
        lines.stroke([shoulder + (e - shoulder) * 0.3, e, hnd], max(0.9, h * 0.01), 0.8, tip=0.6)
        skin.ellipse(hnd[0], hnd[1], h * 0.022, h * 0.022)
    skin.ellipse(skull[0], skull[1], h * 0.064, h * 0.074)
    # A face turned our way: the near eye under a brow, so nobody stares out blank.
    eye = skull + [facing * h * 0.03, h * 0.016]
    lines.ellipse(eye[0], eye[1], h * 0.009, h * 0.006, 0.9)
    lines.stroke([eye + [-facing * h * 0.012, -h * 0.013], eye + [facing * h * 0.014, -h * 0.014]], max(0.8, h * 0.007), 0.6)
    lines.stroke([eye + [facing * h * 0.002, h * 0.036], eye + [facing * h * 0.018, h * 0.034]], max(0.7, h * 0.006), 0.5)
    paint_head(hair, skull, h, facing, head)
    hands = [at(p) for p in joints["hands"]]
    paint_tool(s, tool, joints.get("tool"), hands, neck, hip, at, h, facing)
    dress = brush.pick(CLOTHS)
    arms = s.warp(sleeves.alpha, 0.25)
    body = np.maximum.reduce([s.warp(coat.alpha, 0.25), s.warp(legs.alpha, 0.25), arms])
    every = np.maximum.reduce([body, skin.alpha, hair.alpha, tool.alpha])
    s.hide(every)
    lit = smoothstep(hip[0] - facing * h * 0.1, hip[0] + facing * h * 0.1, s.X) if facing > 0 else \
        smoothstep(hip[0] + h * 0.1, hip[0] - h * 0.1, s.X)
    s.add(s.warp(coat.alpha, 0.25) * ink * (0.35 + cloth * 1.1 * (0.7 + 0.3 * lit)) * (1 + 0.15 * s.blot), dress)
    s.add(s.warp(coat.alpha, 0.25) * ink * (0.12 + 0.25 * (1 - lit)))
    s.add(s.warp(legs.alpha, 0.25) * ink * 0.9 * (1 - s.warp(coat.alpha, 0.25)), dress * 0.6 + INK * 0.5)
    s.add(arms * ink * (0.45 + cloth * 0.9), dress * 0.8 + INK * 0.25)
    s.add(skin.alpha * (1 - hair.alpha) * 0.34 * ink, OCHRE)
    s.hide(collar * 0.55)
    s.add(hair.alpha * 1.7 * ink + s.warp(lines.alpha, 0.2) * 1.4 * ink + tool.alpha * 1.5 * ink)


def ground_shadow(s, x, y, reach, ink=1.0):
    """A soft pool of shade on the ground under someone or something, so that it stands rather than floats."""
    pool = s.mask().ellipse(x, y + reach * 0.05, reach, reach * 0.18).alpha
    s.add(s.soften(pool, max(2.0, reach * 0.25)) * 0.4 * ink)


def closed(points, step=1.5):
    """The outline round the corners, straight from one to the next, sampled every `step` units."""
    ring = np.array(list(points) + [points[0]], float)
    out = []
    for a, b in zip(ring[:-1], ring[1:]):
        count = max(2, int(np.hypot(*(b - a)) / step))
        out.append(a + (b - a) * np.linspace(0, 1, count, endpoint=False)[:, None])
    return np.concatenate(out + [ring[-1:]])


def paint_head(m, skull, h, facing, kind):
    """Hair in a knot on the crown, or a wrapped head cloth with its tail."""
    back = skull - [facing * h * 0.012, 0]
    m.polygon(spline([back + [-facing * h * 0.066, h * 0.012], back + [-facing * h * 0.06, -h * 0.055], back + [0, -h * 0.078],
                      back + [facing * h * 0.058, -h * 0.04], back + [facing * h * 0.062, -h * 0.012]], 1))
    if kind == "knot":
        m.ellipse(back[0] - facing * h * 0.012, back[1] - h * 0.09, h * 0.03, h * 0.028)
    else:
        m.stroke([back + [-facing * h * 0.04, -h * 0.02], back + [-facing * h * 0.09, h * 0.04]], h * 0.03, tip=0.5)


def paint_tool(s, m, kind, hands, neck, hip, at, h, facing):
    """What the job puts in their hands, in dark ink."""
    near, far = hands
    if kind == "hoe":
        end = at((0.52, 0.02))
        m.stroke([far + (far - end) * 0.15, end], h * 0.02, tip=0.9)
        m.stroke([end, end + [-facing * h * 0.09, -h * 0.015]], h * 0.045, tip=0.6)
    elif kind == "rammer":
        top, foot = at((0.07, 1.12)), at((0.07, 0.08))
        m.stroke([top, foot], h * 0.022, tip=0.9)
        m.stroke([foot + [0, -h * 0.04], foot + [0, h * 0.06]], h * 0.09, tip=0.9, peak=0.5)
    elif kind == "rammer_down":
        m.stroke([at((0.07, 0.86)), at((0.07, -0.04))], h * 0.022, tip=0.9)
    elif kind == "spear":
        butt, point = at((0.14, 0.0)), at((0.16, 1.28))
        m.stroke([butt, point], h * 0.018, tip=0.9)
        m.stroke([point, point + (point - butt) * 0.08], h * 0.035, tip=0.05, peak=0.1)
    elif kind == "axe":
        head = at((0.22, 1.2))
        m.stroke([far - (head - far) * 0.1, head], h * 0.022, tip=0.9)
        m.stroke([head + [-facing * h * 0.01, h * 0.005], head + [facing * h * 0.04, h * 0.06]], h * 0.06, tip=0.5)
    elif kind == "bow":
        grip = near
        m.stroke(spline([grip + [-facing * h * 0.04, -h * 0.3], grip + [facing * h * 0.05, 0], grip + [-facing * h * 0.04, h * 0.3]]),
                 h * 0.018, tip=0.5, sampled=True)
        m.stroke([grip + [-facing * h * 0.04, -h * 0.3], far, grip + [-facing * h * 0.04, h * 0.3]], max(0.7, h * 0.005), tip=1)
        m.stroke([far, grip + [facing * h * 0.08, 0]], max(0.8, h * 0.007), tip=1)
    elif kind == "yoke":
        bar = [neck + [-h * 0.3, h * 0.02], neck + [h * 0.3, h * 0.01]]
        m.stroke(bar, h * 0.02, tip=0.8)
        for end in bar:
            m.stroke([end, end + [0, h * 0.32]], max(0.7, h * 0.006), tip=1)
            m.polygon([end + [-h * 0.07, h * 0.32], end + [h * 0.07, h * 0.32], end + [h * 0.055, h * 0.45],
                       end + [-h * 0.055, h * 0.45]], 0.55)
    elif kind == "bundle":
        back = neck + [-facing * h * 0.1, h * 0.12]
        m.ellipse(back[0], back[1], h * 0.1, h * 0.12, 0.5)
        m.stroke([back + [facing * h * 0.04, -h * 0.1], neck + [facing * h * 0.04, h * 0.08]], max(0.8, h * 0.01), tip=1)


def crowd(s, places, pose="sit", cloth=0.45):
    """Several people at once, each with their own cloth and a small turn of the head."""
    for x, y, h, facing in places:
        figure(s, x, y, h, pose, facing, cloth=cloth * uniform(0.8, 1.2), head=brush.pick(["knot", "cloth"]))
