"""The places of the stockade, seen from close by, and the wide views behind the menus and endings.

The opening puts words over the top centre and the lowest third of the wall, gate and council scenes, so
those stay quiet: open sky above, mist and bare earth below.
"""

import numpy as np

from . import brush, burning, people, terrain, works
from . import scroll as sc
from .brush import smoothstep, uniform
from .scroll import OCHRE, Scroll


def depth(s, horizon, peaks=(), light=(1450, 330), ink=1.0, sun=None, hills=None):
    """Sky, four ranges stepping forward out of the mist, each darker than the one behind it, and the crags.

    `peaks` are the crags (x, top, half width, foot); keep them off the middle of the sky where words go.
    `hills` are the summits (x, height above the horizon, half width) of the nearest, mid-toned range, which
    stands just behind the place with its foot in the valley mist; by default it rises at both sides.
    """
    gx, gy = light
    sc.sky(s, horizon, 0.24, glow=(gx, gy, 620, 190, 0.24))
    if sun:
        sc.sun(s, *sun)
    sc.far_range(s, [(120, horizon - 190, 210), (520, horizon - 150, 170), (1380, horizon - 200, 200),
                     (1820, horizon - 240, 170)], horizon - 20, 0.2 * ink, 80)
    s.mist(horizon - 10, 40, 0.6)
    sc.far_range(s, [(-40, horizon - 110, 190), (360, horizon - 80, 150), (1250, horizon - 100, 170),
                     (1640, horizon - 150, 160), (2000, horizon - 90, 130)], horizon + 60, 0.34 * ink, 110)
    s.mist(horizon + 60, 45, 0.7)
    hills = hills or [(80, 150, 150), (330, 90, 110), (1600, 120, 130), (1880, 170, 120)]
    sc.far_range(s, [(x, horizon + 140 - h, w) for x, h, w in hills], horizon + 140, 0.44 * ink, 70, roughness=12)
    s.mist(horizon + 140, 45, 0.75)
    for x, top, width, foot in peaks:
        sc.massif(s, x, top, width, foot, ink=0.95 * ink)
    if peaks:
        sc.grove(s, [(x + uniform(-0.5, 0.5) * w, top + (foot - top) * 0.45, 4, w * 0.4, 34) for x, top, w, foot in peaks], 0.7 * ink)
        s.mist(max(f for *_, f in peaks) - 40, 50, 0.75)


def ridge_foot(s, lip, drop=220, frame=None, ink=1.0):
    """The ground the place stands on seen from its edge: a rock face falling from `lip` into the valley mist.

    `lip` is the ridge's front edge from left to right. Under a short dark rim the face breaks into narrow
    spurs, standing tallest and darkest towards the picture's sides and sunk deeper in the mist under its
    middle, each lost at its own depth, with empty mist between them. The mist keeps the lowest third's middle
    pale and calm for words; far summits show through it, and `frame` (side, top, reach) stands dark rock with
    a pine in a bottom corner.
    """
    lip = np.array(lip, float)
    x0, x1 = lip[0, 0], lip[-1, 0]
    middle = (x0 + x1) / 2
    level = np.median(lip[:, 1])
    bottom = level + drop
    # Across the valley, summits stand in the mist below the lip: the nearest range of all, and the deepest.
    sc.far_range(s, [(300, bottom - 40, 150), (700, bottom + 10, 120), (1250, bottom - 20, 160), (1700, bottom + 20, 130)],
                 bottom + 120, 0.42, 70, roughness=12)
    s.mist(bottom + 110, 60, 0.85)
    # The lip in three ledges, stepping down into the middle where it is palest, so no dark rule runs across.
    cuts = (x0 + (x1 - x0) * uniform(0.28, 0.36), x0 + (x1 - x0) * uniform(0.64, 0.72))
    for (a, b), strength, sink in (((cuts[0] - 60, cuts[1] + 60), 0.45, 46), ((x0, cuts[0]), 1.05, 0), ((cuts[1], x1), 1.0, 0)):
        xs = np.linspace(a, b, 8)
        ledge = np.c_[xs, np.interp(xs, lip[:, 0], lip[:, 1]) + sink]
        sc.crag(s, sc.jagged(ledge, 2, 12), level + 80 + sink, ink=ink * strength, fall=70, dots=2.2, tint=0.16, texture=1.3)
    # Spurs standing out of the mist before the face, nearer than the lip and lower: towards the sides, where
    # words do not go, never in a row.
    for u, height, width in ((0.07, 1.2, 80), (0.2, 0.85, 62), (0.83, 1.0, 75)):
        cx = x0 + (x1 - x0) * (u + uniform(-0.03, 0.03))
        top = np.interp(cx, lip[:, 0], lip[:, 1]) + drop * (1.2 - height) * 0.6 + uniform(10, 30)
        reach = drop * height * uniform(1.0, 1.2)
        sc.peak(s, cx, top, width * uniform(0.85, 1.15), top + reach, ink=ink * (0.6 + 0.4 * height), fall=reach * 0.8,
                dots=1.4, tint=0.13)
    terrain.valley_mist(s, bottom + 40, 70, 0.8)
    if frame:
        framing_crag(s, *frame)


# Outlines of the near rock, as (distance in from the picture's edge in reaches, drop below the top).
BANK = ((-0.15, 30), (0.18, 0), (0.38, 40), (0.55, 150), (0.8, 330), (1.0, 560))
BOULDER = ((-0.2, 10), (0.2, 0), (0.45, 30), (0.7, 120), (1.0, 300))
LEDGE = ((-0.2, 20), (0.25, 0), (0.55, 30), (0.8, 90), (1.0, 200))


def corner_rock(s, side, top, reach, shape, ink, night=0.0):
    """Wet dark rock rising out of the bottom corner on `side` (-1 left, 1 right); `night` darkens its whole face."""
    edge = s.W if side > 0 else 0
    points = [(edge - side * w * reach, top + h) for w, h in shape]
    points = points[::-1] if side > 0 else points
    outline = sc.crag(s, sc.jagged(points, 2, 16), s.H + 60, ink=ink, fall=90, dots=2.4, tint=0.12, texture=1.4)
    if night:
        in_the_dark(s, outline, night)
    return outline


def in_the_dark(s, outline, amount, fade=None):
    """Darkens the whole face of rock under `outline`, as night does, paling into the mist below `fade`."""
    face = s.mask().polygon(np.r_[outline, [[outline[-1, 0], s.H + 60], [outline[0, 0], s.H + 60]]]).alpha
    below = 1.0 if fade is None else smoothstep(fade + 120, fade, s.Y + s.fog * 20)
    s.add(s.warp(face, 1.0) * below * amount * (1 + 0.25 * s.blot + 0.2 * s.streak).clip(0.2))


def framing_crag(s, side, top, reach=420, other=True, lean=0.34, pine=True):
    """The nearest of all: a bank of dark rock in one bottom corner, with an old pine leaning out over the view
    unless `pine` is false, a blacker boulder at its foot, and a low ledge of the same rock in the other corner."""
    corner_rock(s, side, top, reach, BANK, 1.8)
    corner_rock(s, side, top + 150, reach * 0.75, BOULDER, 2.3)
    edge = s.W if side > 0 else 0
    if pine:
        sc.pine(s, edge - side * reach * 0.2, top + 20, 560, lean=-side * lean, ink=1.1)
    if other:
        corner_rock(s, -side, s.H - 120, 300, LEDGE, 1.9)


def wall():
    """Building the wall: the finished run comes at us along the ridge from the right, its near end high at
    the left; where it stops the pounders stand on the earth in the boards, a ladder leans up to them, and
    carriers bring earth from the heap; below the ridge's edge the rock falls away into the valley mist."""
    s = Scroll(SCALE)
    depth(s, 470, [(1540, 250, 150, 600), (1840, 190, 170, 620)], light=(1480, 320), sun=(1620, 150, 40),
          hills=[(80, 120, 140), (420, 70, 110), (1150, 90, 120)])
    terrain.slope(s, [(-60, 720), (400, 660), (860, 610), (1250, 586), (1600, 590), (1980, 620)], 880, 1.2,
                  fall=260, green=0.15)
    works.wall_run(s, -60, 900, 620, 700, 652, 230, pieces=8)
    # The boards run on where the wall will, smaller as they go; the pounders on them are out of step, one
    # rammer up while the next comes down.
    x0, y0, x1, y1, height = 712, 650, 1320, 584, 104
    works.ramming_boards(s, x0, y0, x1, y1, height)
    for t, h, pose, facing in ((0.07, 150, "pound", 1), (0.27, 144, "ram", -1), (0.44, 138, "pound", 1), (0.68, 130, "ram", 1),
                               (0.88, 124, "pound", -1)):
        people.figure(s, x0 + (x1 - x0) * t, y0 + (y1 - y0) * t - height - 4, h, pose, facing, cloth=0.45)
    works.ladder(s, (1440, 706), (1340, 470), 44)
    works.earth_heap(s, 1640, 726, 260, 90)
    people.figure(s, 1500, 712, 160, "carry", -1, cloth=0.4)
    people.figure(s, 1600, 734, 166, "carry", -1, cloth=0.35)
    people.figure(s, 1720, 720, 162, "hoe", -1, cloth=0.4)
    works.paling_stack(s, 760, 760, 9, 150)
    ridge_foot(s, [(-60, 960), (300, 900), (700, 830), (1100, 790), (1500, 770), (1760, 766), (1900, 790), (1990, 830)],
               frame=(-1, 840, 360, True, 0.2))
    return s.finish(vignette=0.24)


def gate():
    """The gate in the saddle between two crags: its two towers fill the middle, manned, and a file of
    newcomers climbs the path to the guard at the open leaf."""
    s = Scroll(SCALE)
    depth(s, 480, light=(420, 330), sun=(500, 170, 40), hills=[(640, 110, 120), (1300, 90, 130)])
    # The saddle: a crag either side, near enough to show its folds, the wall climbing each flank to the rock.
    sc.massif(s, 230, 160, 230, 760, ink=1.25, fall=520)
    sc.massif(s, 1700, 140, 240, 760, ink=1.3, fall=540)
    s.mist(720, 60, 0.5)
    terrain.slope(s, [(-60, 560), (300, 470), (520, 500), (700, 600), (960, 650), (1220, 600), (1420, 500), (1640, 460),
                      (1980, 540)], 840, 1.2, fall=330, green=0.12)
    sc.grove(s, [(120, 520, 5, 60, 90), (330, 500, 4, 50, 80), (1600, 490, 5, 60, 90), (1800, 520, 4, 50, 100)], 1.2)
    works.wall_run(s, 440, 470, 90, 836, 652, 250, pieces=6)
    works.wall_run(s, 1084, 652, 250, 1480, 470, 90, pieces=6)
    works.gate_leaves(s, 960, 652, 270, 236)
    for x in (770, 1150):
        works.tower(s, x, 660, 330, 124)
    people.figure(s, 856, 664, 156, "spear", 1, cloth=0.3)
    people.figure(s, 770, 332, 84, "point", -1, cloth=0.3)
    people.figure(s, 1150, 332, 84, "spear", 1, cloth=0.3)
    flag = s.mask().stroke([(1150, 250), (1118, 244), (1090, 254), (1058, 246)], 20, peak=0.02).alpha
    s.add(s.mask().stroke([(1150, 330), (1150, 240)], 3, tip=0.8).alpha * 1.6)
    s.hide(flag)
    s.add(flag * 1.2, sc.RED)
    ridge_foot(s, [(-60, 660), (300, 700), (650, 764), (960, 792), (1270, 764), (1620, 700), (1990, 660)],
               frame=(1, 740, 400))
    terrain.path(s, [(960, 660), (990, 710), (975, 760), (990, 800)], 110, 0.6)
    # Steps cut up the face climb out of the mist and over the lip to the open leaf.
    stair(s, [(990, 790), (1040, 830), (960, 880), (900, 930), (980, 990), (1030, 1060)], 54, 0.6)
    for x, y, h, pose, facing in ((1012, 698, 124, "walk", -1), (950, 720, 134, "walk", -1), (996, 736, 92, "walk", -1),
                                  (1070, 750, 146, "carry", -1), (1160, 738, 140, "stand", -1), (1010, 838, 112, "walk", -1),
                                  (930, 916, 100, "carry", 1)):
        people.figure(s, x, y, h, pose, facing, cloth=0.35)
    return s.finish(vignette=0.24)


def stair(s, points, width, ink=0.8):
    """Steps cut up a rock face: a worn pale band, a tread across it every few paces, its sides broken."""
    line = brush.spline(points, 2)
    heading = np.gradient(line, axis=0)
    heading /= np.hypot(*heading.T)[:, None] + 1e-9
    side = heading[:, ::-1] * [1, -1] * width / 2
    band = s.warp(s.mask().polygon(np.r_[line + side, (line - side)[::-1]]).alpha, 1.0)
    s.hide(band * 0.75)
    s.add(band * ink * (0.1 + 0.08 * s.dry).clip(0), OCHRE)
    marks = s.mask()
    for i in range(0, len(line), 7):  # treads lie level, whichever way the flight turns
        half = np.hypot(*side[i]) * 0.85
        marks.stroke([line[i] - [half, 0], line[i] + [half, uniform(-1, 1)]], uniform(1.2, 2.2), uniform(0.5, 0.9), jitter=0.4)
    for sign in (1, -1):
        rim = line + sign * side
        for i in range(0, len(rim) - 8, 16):
            marks.stroke(rim[i: i + int(brush.rng.integers(8, 15))], uniform(1.5, 3), uniform(0.5, 0.9), sampled=True, jitter=0.5)
    s.add(marks.alpha * ink * 1.2 * smoothstep(-2, 0, s.grain) * smoothstep(line[-1, 1], line[0, 1], s.Y + s.fog * 30))


def council():
    """The council: everyone sits on the ground before the hall's open front, round the one pot, and one
    stands to speak."""
    s = Scroll(SCALE)
    depth(s, 440, [(230, 120, 240, 540), (1770, 260, 150, 520)], light=(960, 340), ink=0.9)
    terrain.slope(s, [(-60, 540), (400, 506), (960, 496), (1500, 510), (1980, 550)], 840, 1.0, fall=300, strokes=1.1)
    # The stockade's wall comes round from both sides and climbs away behind the hall's roof.
    works.wall_run(s, -60, 640, 230, 640, 500, 80, pieces=6)
    works.wall_run(s, 1300, 494, 76, 1980, 650, 240, pieces=6)
    sc.hut(s, 170, 690, 300, 130, ink=0.95)
    sc.hut(s, 1640, 676, 190, 92, ink=0.95, smoke=True)
    works.hall(s, 960, 604, 860, 206)
    ground = s.mask().ellipse(960, 712, 560, 92).alpha
    s.add(s.warp(ground, 3) * 0.28 * (1 + 0.4 * s.dry).clip(0), OCHRE)
    # They sit in a ring round the pot: those beyond it smaller, those on our side larger and turned in, a gap
    # left in front so that the pot shows. Painted from the far side of the ring to the near.
    ring = [(a, "sit") for a in (-160, -128, -100, -62, -32, -4, 28, 142, 168)] + [(56, "point"), (118, "stand")]
    places = [(960 + 390 * np.cos(np.radians(a)), 706 + 74 * np.sin(np.radians(a)), pose) for a, pose in ring]
    places.sort(key=lambda p: p[1])
    for k, (x, y, pose) in enumerate(places):
        if y > 716 >= places[k - 1][1]:
            sc.cooking_pot(s, 960, 716, 48)
        size = (168 if pose == "sit" else 150) * (1 + 0.0032 * (y - 706))
        people.figure(s, x, y, size, pose, 1 if x < 960 else -1, cloth=0.45 * uniform(0.8, 1.2),
                      head=brush.pick(["knot", "cloth"]))
    people.figure(s, 470, 716, 154, "stand", 1, cloth=0.4)
    ridge_foot(s, [(-60, 806), (400, 800), (960, 826), (1500, 840), (1990, 870)], frame=(1, 780, 340))
    return s.finish(vignette=0.24)


def hunting():
    """The hunting ground: a forested ravine under the crags. A deer stands listening on the far slope, a
    hunter draws on it from the near one, and two more bring one home slung on a pole along the ledge in
    front; the ravine's bottom is lost in mist."""
    s = Scroll(SCALE)
    depth(s, 420, light=(1400, 260), hills=[(700, 100, 130), (1150, 70, 110)])
    sc.massif(s, 1500, 90, 220, 640, ink=1.0, fall=320)
    sc.peak(s, 1120, 220, 140, 620, ink=0.75, fall=260, tint=0.12)
    sc.massif(s, 360, 150, 190, 620, ink=0.9, fall=300)
    s.mist(620, 50, 0.75)
    # The far side of the ravine falls from the right to the stream; firs stand thick on it in clumps.
    far_side = [(700, 840), (900, 760), (1150, 650), (1450, 560), (1700, 520), (1990, 500)]
    terrain.slope(s, far_side, 980, 0.95, fall=300, green=0.25)
    forest_on(s, far_side, 26, (70, 130), 1.15, depth_=(10, 200))
    deer(s, 1180, 684, 96, -1)
    terrain.valley_mist(s, 860, 60, 0.8)
    # The near side comes down from the left, its firs bigger and darker.
    near_side = [(-60, 560), (250, 600), (520, 690), (760, 800), (900, 900)]
    terrain.slope(s, near_side, 1100, 1.05, fall=380, green=0.2)
    forest_on(s, near_side[:3], 12, (110, 190), 1.35, depth_=(0, 160))
    people.figure(s, 640, 790, 118, "bow", 1, cloth=0.35)
    # The ledge in front, where the path runs home.
    ledge = [(1000, 1000), (1200, 930), (1500, 900), (1750, 880), (1990, 870)]
    terrain.slope(s, ledge, 1140, 1.15, fall=240, strokes=1.3)
    carry_game(s, 1480, 960, 130)
    framing_crag(s, -1, 800, 380, other=False)
    return s.finish(vignette=0.3)


def forest_on(s, side, count, heights, ink, depth_=(0, 120)):
    """Firs in clumps on a slope whose top edge is `side`, standing from just below the edge down into it."""
    line = brush.spline(side, 4)
    places = []
    for _ in range(count):
        x, y = line[brush.rng.integers(len(line))]
        places.append((x + uniform(-30, 30), y + uniform(*depth_), int(brush.rng.integers(2, 6)), uniform(20, 60),
                       uniform(*heights)))
    sc.grove(s, sorted(places, key=lambda p: p[1]), ink)


def carry_game(s, x, y, h):
    """Two hunters walking home, a deer hung by its feet from the pole on their shoulders."""
    front, back = np.array([x + h * 0.55, y]), np.array([x - h * 0.55, y + h * 0.04])
    people.figure(s, back[0], back[1], h, "shoulder", 1, cloth=0.4)
    people.figure(s, front[0], front[1], h * 0.98, "shoulder", 1, cloth=0.35)
    a, b = back + [h * 0.06, -h * 0.78], front + [-h * 0.06, -h * 0.77]
    pole = s.mask().stroke([a - [h * 0.1, 0], b + [h * 0.12, 0]], h * 0.03, tip=0.9).alpha
    s.add(pole * 1.5)
    mid = (a + b) / 2
    m = s.mask()
    m.ellipse(mid[0], mid[1] + h * 0.27, h * 0.3, h * 0.13, 1, 0.05)
    for dx in (-0.12, -0.04, 0.05, 0.13):
        m.stroke([mid + [dx * h, h * 0.2], mid + [dx * h * 0.5, h * 0.05], mid + [dx * h * 0.3, 0]], h * 0.025, tip=0.6)
    m.stroke([mid + [h * 0.26, h * 0.28], mid + [h * 0.36, h * 0.44], mid + [h * 0.33, h * 0.56]], h * 0.06, tip=0.5)
    deer_ = s.warp(m.alpha, 0.3)
    s.hide(deer_)
    s.add(deer_ * 0.6, OCHRE)
    s.add(deer_ * 0.5 + np.clip(deer_ - s.soften(deer_, 1.5), 0, 1) * 1.4)


def deer(s, x, y, h, facing=1):
    """A deer in a few strokes, head up, listening."""
    m = s.mask()
    body = np.array([x, y - h * 0.62])
    f = facing
    m.polygon(np.r_[brush.spline([body + [-f * h * 0.42, -h * 0.02], body + [-f * h * 0.2, -h * 0.16], body + [f * h * 0.15, -h * 0.14],
                                  body + [f * h * 0.36, -h * 0.12]], 2),
                    brush.spline([body + [f * h * 0.4, h * 0.02], body + [f * h * 0.2, h * 0.16], body + [-f * h * 0.2, h * 0.12],
                                  body + [-f * h * 0.44, h * 0.06]], 2)])
    m.stroke([body + [-f * h * 0.42, -h * 0.02], body + [-f * h * 0.5, -h * 0.08]], h * 0.05, tip=0.4)
    neck = body + [facing * h * 0.32, -h * 0.1]
    head = neck + [facing * h * 0.12, -h * 0.32]
    m.stroke([neck, head], h * 0.12, tip=0.5)
    m.ellipse(head[0] + facing * h * 0.05, head[1], h * 0.09, h * 0.055, 1, 0.3 * facing)
    for dx in (-0.3, -0.2, 0.22, 0.32):
        m.stroke([body + [dx * h, h * 0.05], (x + dx * h * 1.05, y - h * 0.2), (x + dx * h * 1.1, y)], h * 0.04, tip=0.5)
    for side in (-1, 1):
        beam = [head + [0, -h * 0.05], head + [side * h * 0.1, -h * 0.25], head + [side * h * 0.16, -h * 0.4]]
        m.stroke(beam, h * 0.03, tip=0.4)
        m.stroke([beam[1], beam[1] + [side * h * 0.12, -h * 0.08]], h * 0.022, tip=0.4)
    a = s.warp(m.alpha, 0.3)
    s.hide(a)
    back = smoothstep(y - h * 0.45, y - h * 0.75, s.Y)  # dark along the back, pale at the belly
    s.add(a * (0.35 + 0.35 * back), OCHRE)
    s.add(a * (0.3 + 0.6 * back) * (1 + 0.3 * s.dry).clip(0.3) + np.clip(a - s.soften(a, 1.5), 0, 1) * 1.4)


def field():
    """The fields: terraces cut into the hillside that climbs from the valley to the stockade's ridge, each
    family's plot worked its own way, a footpath zigzagging up between the banks, people hoeing and a woman
    bringing water; the hill's flanks run on out of the picture and its foot into the valley mist."""
    s = Scroll(SCALE)
    depth(s, 460, light=(560, 300), sun=(480, 190, 42), hills=[(120, 130, 140), (760, 60, 120), (1500, 110, 140)])
    stockade_on_ridge(s, 250, 390, 0.34, 0.85)
    s.mist(560, 40, 0.6)
    # The hillside itself, from the ridge under the stockade up over the crown and away down past the right edge:
    # the fields are cut into it, so it shows only round them.
    terrain.slope(s, sc.jagged([(300, 560), (430, 440), (600, 330), (800, 250), (930, 196), (1060, 214), (1200, 250),
                                       (1420, 330), (1700, 420), (1990, 500)], 2, 14), 1140, 1.1, fall=340, strokes=1.6, green=0.35)
    # Scrub and a few firs on the crown above the highest field, where nobody has cleared.
    sc.grove(s, [(880, 240, 5, 120, 40), (1180, 262, 4, 90, 34), (1520, 360, 3, 100, 40)], 0.9)
    kinds = ["crop", "crop", "crop", "thin", "wet", "stubble", "stubble", "shoots", "shoots", "fallow"]
    edges = terrain.terraces(s, 960, 340, 1010, 6, reach=1180, ink=1.0, bare=(1,), kinds=kinds, bow=0.13)
    top = edges[0]
    sc.hut(s, 1040, np.interp(1040, top[:, 0], top[:, 1]) - 6, 130, 50, ink=0.85)
    # The footpath: along each level a little way, then up its bank at a slant to the next, from the valley to the hut.
    def on(edge, x):
        return [x, np.interp(x, edge[:, 0], edge[:, 1]) + 10]

    steps = [[700, 1100]]
    for edge, x in zip(edges[::-1], (760, 900, 820, 950, 880, 1000)):
        steps += [on(edge, x - 40), on(edge, x)] if steps[-1][0] < x else [on(edge, x + 40), on(edge, x)]
    terrain.path(s, (steps + [on(top, 1030)])[::-1], 20, ink=1.15, fade_below=1060)
    places = [(0, 0.36, 90, "hoe", 1), (1, 0.66, 100, "hoe", -1), (2, 0.3, 114, "hoe", 1), (3, 0.7, 128, "carry", -1),
              (3, 0.36, 128, "hoe", 1), (4, 0.22, 146, "hoe", 1), (2, 0.8, 114, "stand", -1)]
    for row, t, h, pose, facing in places:
        edge = edges[row]
        x = edge[0, 0] + (edge[-1, 0] - edge[0, 0]) * t
        y = np.interp(x, edge[:, 0], edge[:, 1]) + h * 0.85
        people.figure(s, x, y, h * 1.25, pose, facing, cloth=0.4)
    # The valley under the hill's foot, lost in mist, and dark wet rock in the near corner.
    terrain.valley_mist(s, 1070, 90, 0.8)
    framing_crag(s, -1, 860, 340, other=False, pine=False)
    corner_rock(s, 1, 960, 320, LEDGE, 1.7)
    return s.finish(vignette=0.26)


def workshop():
    """The workyard on a ledge under the crag: the hearth under its lean-to, two men sawing, one splitting,
    one weaving baskets, and the frame of a storehouse going up, the stockade's wall climbing the rise behind."""
    s = Scroll(SCALE)
    depth(s, 450, [(1180, 230, 150, 580)], light=(1500, 320), hills=[(760, 110, 120), (1560, 80, 140), (1900, 140, 110)])
    # The crag the ledge lies under, near and dark; the stockade's wall climbs the rise at the other side.
    sc.massif(s, 330, 110, 250, 700, ink=1.3, fall=480)
    terrain.slope(s, [(-60, 610), (500, 580), (1000, 566), (1400, 520), (1700, 450), (1980, 400)], 760, 1.05, fall=220,
                  strokes=1.6)
    works.wall_run(s, 1000, 575, 90, 1990, 420, 210, pieces=7)
    # The yard itself: earth trodden hard, darkening towards the ledge's edge, heaped here and there with what was dug.
    sc.ground(s, [(-60, 626), (500, 616), (1000, 630), (1500, 622), (1980, 640)], ink=0.8, strokes=2.4)
    for x, y, w, h in ((1180, 690, 150, 36), (700, 684, 110, 28)):
        works.earth_heap(s, x, y, w, h, ink=0.7)
    works.timber_frame(s, 1500, 730, 300, 196)
    people.figure(s, 1560, 548, 70, "ram", 1, cloth=0.3)
    works.shed(s, 300, 770, 520, 236)
    works.forge(s, 214, 760, 60)
    people.figure(s, 320, 774, 116, "stand", -1, cloth=0.4)
    works.paling_stack(s, 500, 774, 10, 156)
    works.log_pile(s, 20, 860, 200, 22)
    works.log_pile(s, 1230, 830, 260, 22)
    works.trestle(s, 930, 814, 330, 26)
    people.figure(s, 800, 834, 132, "saw", 1, cloth=0.4)
    people.figure(s, 1060, 834, 128, "saw", -1, cloth=0.35)
    saw = s.mask().stroke([(845, 734), (1015, 734)], 3.5, tip=1).alpha
    s.add(saw * 1.4)
    people.figure(s, 580, 872, 108, "sit", 1, cloth=0.45)
    basket(s, 660, 876, 32)
    basket(s, 500, 880, 26)
    # Nearest of the work, and so the largest: splitting on the block, chips flying round it.
    people.ground_shadow(s, 1450, 980, 90)
    block = s.mask().ellipse(1450, 968, 58, 20).alpha
    s.hide(block)
    s.add(block * 0.9, OCHRE)
    s.add(block * 0.5 + np.clip(block - s.soften(block, 1.5), 0, 1))
    works.timber(s, 1412, 940, 1488, 940, 30)
    people.figure(s, 1580, 1000, 200, "chop", -1, cloth=0.4)
    chips = s.mask()
    for _ in range(90):
        chips.ellipse(uniform(1330, 1640), uniform(960, 1030), uniform(3, 7), uniform(1.5, 3), 0.8, uniform(-1, 1))
    s.add(chips.alpha * 0.7, OCHRE)
    s.add(chips.alpha * 0.4)
    # The yard runs on towards us, trodden bare, to dark rock at the corners.
    framing_crag(s, 1, 900, 260, pine=False)
    return s.finish(vignette=0.28)


def basket(s, x, y, r, ink=1.0):
    """A round basket of split bamboo, its weave crossing."""
    a = s.warp(s.mask().ellipse(x, y - r * 0.6, r, r * 0.7).alpha, 0.3)
    s.hide(a)
    s.add(a * 0.5 * ink, OCHRE)
    weave = s.mask()
    for k in np.linspace(-0.8, 0.8, 7):
        weave.stroke([(x + k * r, y - r * 1.2), (x + k * r * 0.8, y)], 1.2, 0.8)
    for k in np.linspace(0.2, 1.1, 4):
        weave.stroke([(x - r, y - r * k), (x + r, y - r * k)], 1.2, 0.7)
    s.add(a * weave.alpha * 0.9 * ink + np.clip(a - s.soften(a, 1.2), 0, 1) * 1.3 * ink)


def stockade_on_ridge(s, x, y, scale=1.0, ink=1.0, fire=None):
    """The whole stockade seen from afar: palings round a knot of thatched roofs, high on a fractured crag.

    `fire`, if given, sets it burning: it is called once the huts stand, so the palisade still shows black
    against the flames, broken through where the raiders came in.
    """
    burning = fire is not None
    w = 420 * scale
    outline = sc.jagged([(x - w * 1.4, y + 420 * scale), (x - w * 1.05, y + 180 * scale), (x - w * 0.8, y + 40 * scale),
                         (x - w * 0.6, y + 6 * scale), (x + w * 0.6, y + 6 * scale), (x + w * 0.85, y + 60 * scale),
                         (x + w * 1.1, y + 210 * scale), (x + w * 1.5, y + 440 * scale)], 3, 16 * scale)
    outline[4:-4, 1] = np.where(np.abs(outline[4:-4, 0] - x) < w * 0.6, y + 6 * scale, outline[4:-4, 1])
    edge = sc.crag(s, outline, y + 520 * scale, ink=1.0 * ink, fall=420 * scale, dots=1.6, texture=1.5)
    if burning:
        # Lit from above by the fire and from nowhere else: the face goes down into the dark.
        face = s.mask().polygon(np.r_[edge, [[edge[-1, 0], y + 600 * scale], [edge[0, 0], y + 600 * scale]]]).alpha
        s.add(s.warp(face, 1.0) * smoothstep(y, y + 360 * scale, s.Y + s.fog * 30) * 0.8 * (1 + 0.12 * s.streak + 0.2 * s.blot).clip(0.2))
    sc.grove(s, [(x - w * 0.85, y + 70 * scale, 3, 20 * scale, 60 * scale), (x + w * 0.95, y + 110 * scale, 3, 20 * scale,
                                                                           64 * scale)], 1.1 * ink)
    sc.earth_wall(s, x - w * 0.62, y + 14 * scale, x + w * 0.62, y + 14 * scale, 22 * scale, 8 * scale, ink)
    # Long low huts of unequal size, their thatch ridged rather than domed, the hall the largest.
    for k, (dx, dy, ww, roof) in enumerate(((-0.42, -34, 150, 26), (-0.02, -48, 190, 34), (0.38, -30, 140, 24),
                                            (-0.2, -14, 120, 20), (0.2, -12, 110, 20))):
        sc.hut(s, x + dx * w, y + dy * scale, ww * scale, 34 * scale, ink=ink, smoke=(k == 1 and not burning),
               roof=roof * scale)
    if not burning:  # the banner comes down with the gate
        flag_x = x + w * 0.5
        pole = s.mask().stroke([(flag_x, y), (flag_x, y - 150 * scale)], 3 * scale, tip=0.7).alpha
        s.add(pole * 1.6 * ink)
        cloth = s.mask().stroke([(flag_x, y - 140 * scale), (flag_x - 20 * scale, y - 144 * scale), (flag_x - 44 * scale, y - 134 * scale),
                                 (flag_x - 70 * scale, y - 140 * scale)], 18 * scale, peak=0.02).alpha
        s.hide(cloth)
        s.add(cloth * 1.2, sc.RED)
    if burning:
        fire(s)
    broken = ((0.12, 0.18), (0.35, 0.55), (0.76, 0.83)) if burning else ()
    sc.palisade(s, x - w * 0.62, y - 6 * scale, x + w * 0.62, y - 6 * scale, 34 * scale, ink=ink * (1.5 if burning else 1), spacing=10 * scale,
                broken=broken)
    for a, b in broken:
        leaning_palings(s, x - w * 0.62 + w * 1.24 * a, x - w * 0.62 + w * 1.24 * b, y - 4 * scale, 34 * scale, 10 * scale)


def leaning_palings(s, x0, x1, y, height, spacing):
    """The breach: palings battered over and snapped, leaning every way or broken off short, burnt black."""
    m = s.mask()
    for x in np.arange(x0, x1, spacing * 1.3):
        bx = x + uniform(-0.3, 0.3) * spacing
        if uniform() < 0.35:  # snapped off near the ground, a splintered stub
            h = height * uniform(0.2, 0.45)
            top = [(bx - spacing * 0.45, y - h), (bx - spacing * 0.1, y - h - uniform(3, 8)), (bx + spacing * 0.15, y - h + 2),
                   (bx + spacing * 0.45, y - h - uniform(2, 6))]
            m.polygon([(bx - spacing * 0.45, y + 3)] + top + [(bx + spacing * 0.45, y + 3)])
            continue
        angle = brush.pick((-1, 1)) * uniform(0.35, 1.2)
        along = np.array([np.sin(angle), -np.cos(angle)])
        across = np.array([-along[1], along[0]]) * spacing * 0.45
        foot, head = np.array([bx, y + 2]), np.array([bx, y + 2]) + along * height * uniform(0.8, 1.1)
        m.polygon([foot + across, head + across, head + along * spacing, head - across, foot - across])
    a = s.warp(m.alpha, 0.4)
    s.hide(a)
    s.add(a * 2.2)


def backdrop():
    """Behind the main page: the middle left as mist and paper for the panels, the stockade on its crag at the
    left with the nearer spurs below it, four ranges stepping back behind, dark wet rock and a pine closing the
    right and the bottom corners."""
    s = Scroll(SCALE)
    sc.sky(s, 480, 0.2, glow=(1300, 360, 700, 200, 0.16))
    sc.far_range(s, [(200, 380, 200), (700, 340, 200), (1250, 300, 220), (1800, 360, 200)], 520, 0.18, 90)
    s.mist(520, 40, 0.6)
    sc.far_range(s, [(0, 470, 220), (500, 430, 180), (1100, 460, 200), (1700, 420, 200)], 600, 0.3, 110)
    s.mist(600, 60, 0.75)
    sc.far_range(s, [(820, 560, 130), (1000, 600, 100), (1420, 580, 120)], 720, 0.4, 70, roughness=12)
    s.mist(720, 60, 0.8)
    sc.massif(s, 110, 400, 150, 900, ink=0.8, fall=320)
    sc.peak(s, 1640, 420, 120, 900, ink=0.62, fall=300, tint=0.12)
    stockade_on_ridge(s, 360, 600, 0.7, 1.0)
    for x, top, w, foot in ((640, 760, 80, 1000), (170, 800, 90, 1040), (1500, 790, 85, 1040)):
        sc.peak(s, x, top, w, foot, ink=1.05, fall=180, dots=1.5, tint=0.13)
    s.mist(900, 70, 0.75)
    corner_rock(s, -1, 890, 560, BANK, 1.8)
    corner_rock(s, -1, 980, 380, BOULDER, 2.3)
    corner_rock(s, 1, 620, 420, BANK, 1.75)
    sc.pine(s, 1790, 660, 520, lean=-0.32, ink=1.1)
    sc.flock(s, [(1400, 240, 9), (1440, 220, 8), (1470, 250, 7), (1505, 215, 6)])
    return s.finish(vignette=0.24)


def victory():
    """After the last raid: a clear dawn, the sun up, the stockade's smoke rising straight; pale all over, the
    ranges stepping back in light mist, and only the near rock in the corners dark."""
    s = Scroll(SCALE)
    sc.sky(s, 520, 0.08, glow=(1250, 420, 800, 260, 0.26))
    sc.sun(s, 1250, 320, 70, 0.55)
    sc.far_range(s, [(200, 400, 200), (700, 360, 200), (1250, 380, 220), (1800, 340, 200)], 540, 0.12, 90)
    s.mist(540, 40, 0.6)
    sc.far_range(s, [(0, 480, 220), (600, 450, 180), (1100, 480, 200), (1700, 440, 200)], 620, 0.2, 110)
    s.mist(620, 60, 0.75)
    sc.far_range(s, [(1000, 600, 110), (1340, 640, 130), (1900, 590, 120)], 740, 0.28, 70, roughness=12)
    s.mist(740, 60, 0.8)
    sc.peak(s, 1650, 520, 150, 920, ink=0.55, fall=300, tint=0.12)
    sc.peak(s, 150, 560, 130, 920, ink=0.5, fall=260, tint=0.1)
    stockade_on_ridge(s, 560, 660, 0.9, 0.85)
    for x, top, w, foot in ((1080, 800, 80, 1020), (1420, 830, 70, 1040)):
        sc.peak(s, x, top, w, foot, ink=0.7, fall=170, dots=1.2, tint=0.12)
    s.mist(940, 100, 0.8)
    corner_rock(s, 1, 900, 420, BOULDER, 1.4)
    corner_rock(s, -1, 1000, 300, LEDGE, 1.2)
    sc.pine(s, 1810, 940, 460, lean=-0.28, ink=0.8)
    sc.flock(s, [(1380, 250, 10), (1420, 230, 9), (1460, 262, 8), (1500, 222, 7), (1530, 245, 6)])
    return s.finish(warmth=1.0, vignette=0.1)


def fall():
    """The fall, as every defeat ends: the stockade burning on its crag at night, its palisade broken through,
    tongues of flame standing along it and smoke rolling off into a sky that stays darkest at the upper right,
    lit red underneath; on the near rock, palings torn out and thrown down and the banner torn on its snapped
    pole."""
    s = Scroll(SCALE)
    sc.sky(s, 800, 0.9)
    sc.far_range(s, [(200, 430, 200), (800, 380, 200), (1400, 420, 220), (1850, 400, 180)], 600, 0.45, 90)
    s.mist(620, 50, 0.45)
    sc.far_range(s, [(120, 560, 150), (1300, 580, 140), (1700, 540, 130)], 720, 0.55, 70, roughness=12)
    s.mist(730, 50, 0.5)
    glow = np.exp(-(((s.X - 760) / 620) ** 2) - ((s.Y - 600) / 260) ** 2)
    s.add(glow * 0.5 * (1 + 0.2 * s.fog), sc.FIRE)
    fire = [(480, 596, 120, 30), (570, 560, 190, 44), (720, 610, 280, 76), (840, 536, 230, 50), (950, 580, 160, 40), (1050, 598, 90, 24)]

    def alight(s):
        burning.smoke(s, [(560, 470, 50), (730, 440, 70), (850, 400, 60), (960, 470, 45)], rise=560, drift=760)
        burning.blaze(s, fire)
        burnt_frames(s, [(560, 560, 70), (840, 532, 90), (950, 580, 60)])

    stockade_on_ridge(s, 760, 620, 1.2, 1.0, fire=alight)
    burning.sparks(s, [(x, y - h * 0.6, spread) for x, y, h, spread in fire])
    # Mist across the face, and spurs standing out of it before the crag, so the crag is not one wall of rock.
    s.mist(900, 70, 0.55)
    for x, top, w, foot in ((560, 770, 70, 1080), (1010, 930, 130, 1080), (1330, 840, 80, 1060), (1580, 740, 110, 1060)):
        in_the_dark(s, sc.peak(s, x, top, w, foot, ink=1.3, fall=200, dots=1.5, tint=0.1), 0.6, fade=foot - 160)
    s.mist(1000, 60, 0.5)
    corner_rock(s, -1, 760, 760, BANK, 2.2, night=0.7)
    corner_rock(s, -1, 900, 480, BOULDER, 2.6, night=1.0)
    corner_rock(s, 1, 900, 360, LEDGE, 2.0, night=0.8)
    torn_banner(s, (200, 806), (212, 758), (420, 910))
    thrown_palings(s, ((80, 940, 340, -0.14), (250, 968, 300, 0.32), (30, 1018, 280, -0.3), (340, 900, 230, -0.6)))
    return s.finish(dark_corner=(1700, 120, 700, 1.6), vignette=0.55)


def burnt_frames(s, roofs):
    """What stands of a burning hut, black in its own flames: the ridge pole sagging between its posts, a few
    rafters left at angles where the thatch has gone. Each roof is (x, ridge height, half width)."""
    m = s.mask()
    for x, y, half in roofs:
        sag = uniform(4, 14)
        m.stroke([(x - half, y + 6), (x, y + sag), (x + half * 0.8, y + uniform(-4, 10))], 4, tip=0.5, jitter=0.4)
        for u in np.linspace(-0.9, 0.7, 5):
            foot = np.array([x + u * half, y + sag * (1 - abs(u)) + 2])
            lean = uniform(-0.5, 0.5)
            m.stroke([foot, foot + [lean * 18 + np.sign(u) * 14, uniform(28, 44)]], 3, tip=0.4, jitter=0.3)
        for side in (-1, 1):
            m.stroke([(x + side * half * 0.95, y + 4), (x + side * half * uniform(0.9, 1.05), y + 50)], 4.5, tip=0.6)
    a = s.warp(m.alpha, 0.3)
    s.hide(a)
    s.add(a * 2.0)


def thrown_palings(s, palings):
    """Palings torn out of the wall and thrown down across each other on the rock, each (x, y, length, angle) from
    its snapped foot: a round split log, sharpened to a point at the far end, splintered where it broke, charred
    along its underside and lit by the fire along its top, still with a turn of rope where the rail was lashed."""
    fill, lines, shadow, lit, charred = s.mask(), s.mask(), s.mask(), s.mask(), s.mask()
    for x, y, length, angle in palings:
        along = np.array([np.cos(angle), np.sin(angle)])
        across = np.array([-along[1], along[0]]) * 12
        foot, point = np.array([x, y]), np.array([x, y]) + along * length
        neck = point - along * 34  # where the sharpening starts
        # The broken end: splinters of unequal length, as a paling snaps rather than saws.
        splinters = [foot + across * v + along * uniform(-4, 22) * (1 - abs(v)) ** 0.5 for v in np.linspace(-1, 1, 7)]
        outline = [foot - across, *splinters[1:-1], foot + across, neck + across, point + across * 0.15, neck - across * 0.6]
        fill.polygon(outline)
        shadow.polygon([p + across * 1.8 + [0, 6] for p in outline], 0.85)
        lit.stroke([foot - across * 0.7, neck - across * 0.7, point], 6, 0.9, tip=0.3, jitter=0.4)
        charred.stroke([foot + across * 0.6, neck + across * 0.6], 12, 0.9, peak=0.2, tip=0.3, jitter=0.6)
        lines.stroke([foot + across, neck + across, point + across * 0.15], 2.4, 0.9, tip=0.5, jitter=0.4)
        lines.stroke([neck - across, point], 1.6, 0.8, tip=0.4, jitter=0.3)  # the cut facet
        for _ in range(6):  # split grain along the length
            u0, v = uniform(0.05, 0.6), uniform(-0.6, 0.6)
            lines.stroke([foot + along * length * u0 + across * v, foot + along * length * (u0 + uniform(0.15, 0.35)) + across * v],
                         1.1, uniform(0.4, 0.8), jitter=0.5)
        rope = foot + along * length * uniform(0.45, 0.6)
        for d in (0, 7, 14):
            lines.stroke([rope + along * d - across * 1.1, rope + along * (d + 4) + across * 1.1], 2.6, 0.9, tip=0.6)
    a = s.warp(fill.alpha, 0.5)
    s.add(s.soften(s.warp(shadow.alpha, 1.0), 5) * (1 - a) * 1.0)
    s.hide(a)
    s.add(a * 0.55, OCHRE)
    s.add(a * (0.55 + 0.45 * smoothstep(-1.2, 1.4, s.dry)) + s.warp(charred.alpha, 0.8) * a * 1.3 + s.warp(lines.alpha, 0.3) * 1.6)
    shine = s.warp(lit.alpha, 0.4) * a
    s.hide(shine * 0.5)
    s.add(shine * 0.6, sc.FIRE)


def torn_banner(s, stub, snap, end):
    """The stockade's banner brought down: the pole snapped, its stump standing from a crack at `stub` up to
    the break at `snap`, the upper length thrown down across the rock to `end`; the red cloth hangs from it
    torn, its fly ripped into tails and holed, its edge burnt dark, its folds in shadow."""
    stub, snap, end = (np.array(p, float) for p in (stub, snap, end))
    pole = s.mask()
    pole.stroke([stub, snap], 8, tip=0.8, jitter=0.3)
    pole.polygon([snap + [-4, 0], snap + [-1, -14], snap + [1, -4], snap + [4, -10], snap + [4, 2]])  # the splintered break
    lying = snap + [26, 8]
    pole.stroke([lying, end], 7, tip=0.7, jitter=0.3)
    pole.polygon([lying + [0, -4], lying + [-14, -2], lying + [-4, 1], lying + [-12, 5], lying + [0, 4]])
    p = s.warp(pole.alpha, 0.3)
    s.hide(p)
    s.add(p * 1.8)
    # The cloth hangs from the lying pole down over the rock's edge, and its fly is torn into tails of unequal length.
    hoist = [lying + (end - lying) * t + [0, 3] for t in (0.15, 0.85)]
    drop = 140
    tails = []
    for k, u in enumerate(np.linspace(1, 0, 6)):
        q = hoist[0] + (hoist[1] - hoist[0]) * u
        tails.append(q + [uniform(-8, 8) + 14, drop * uniform(0.55, 1.05) + 10 * np.sin(u * 5)])
        if k < 5:
            tails.append(q + [(hoist[0][0] - hoist[1][0]) / 10 + 14, drop * uniform(0.3, 0.55)])
    cloth = s.mask().polygon([hoist[0], hoist[1], *tails]).alpha
    holes = s.mask()
    for _ in range(3):
        c = hoist[0] + (hoist[1] - hoist[0]) * uniform(0.2, 0.8) + [10, uniform(25, 60)]
        holes.polygon(sc.jagged([c + [-7, 0], c + [0, -5], c + [6, 1], c + [1, 6]], 1, 3))
    cloth = s.warp(np.clip(cloth - holes.alpha, 0, 1), 0.8)
    s.add(s.soften(cloth, 5) * 0.7)
    s.hide(cloth)
    folds = smoothstep(0.2, 1.0, np.sin((s.X - s.Y * 0.15) / 9 + 1.5 * s.warp_x))
    s.add(cloth * (0.95 + 0.4 * folds + 0.2 * smoothstep(-0.5, 1.5, s.streak)), sc.RED)
    s.add(cloth * (0.15 + 0.35 * folds))
    burnt = np.clip(cloth - s.soften(cloth, 2.5), 0, 1)
    s.add(burnt * 1.6)


SCALE = 1.0

SCENES = {
    "Scenes/workscene_wall": wall,
    "Scenes/workscene_gate": gate,
    "Scenes/workscene_council": council,
    "Scenes/workscene_hunting": hunting,
    "Scenes/workscene_field": field,
    "Scenes/workscene_workshop": workshop,
    "Backdrops/backdrop_main": backdrop,
    "Backdrops/backdrop_victory": victory,
    "Endings/ending_forbidden_first_press": fall,
}
